/*
 * Holds a registry file as a list of lines and changes entries without disturbing the rest. Parse
 * splits the bytes, classifies the lines in order, since a value line belongs to the header above
 * it, and builds an index from key and name to line number, which Find uses. SetText rewrites or
 * adds one entry and must keep that index true. Serialize writes the raw lines back, so comments,
 * order and values of unread types survive.
 */
#include "platform/RegistryFile.h"

#include "platform/AsciiText.h"

namespace ruvo {
namespace {

constexpr std::string_view kFileHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Both parts must already be in lower case. A key read from a file holds no line feed, so the
// first one divides key from name even when the name contains another.
std::string IndexKey(std::string_view lowerKey, std::string_view lowerName) {
  std::string key(lowerKey);
  key += '\n';
  key += lowerName;
  return key;
}

// A line without its CR of a CR LF ending.
std::string_view WithoutCr(std::string_view raw) {
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  return raw;
}

bool IsBlankLine(std::string_view raw) { return TrimSpacesAndTabs(WithoutCr(raw)).empty(); }

// Reads a quoted text starting at text[pos] == '"'; pos ends after the
// closing quote. False when the quote is not closed.
bool ReadQuoted(std::string_view text, size_t& pos, std::string& out) {
  ++pos;
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c == '"') return true;
    if (c == '\\' && pos < text.size()) {
      const char next = text[pos++];
      switch (next) {
        case '\\':
          out += '\\';
          break;
        case '"':
          out += '"';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        default:  // not an escape of ours: keep it as it stands
          out += '\\';
          out += next;
      }
    } else {
      out += c;
    }
  }
  return false;
}

// The inverse of ReadQuoted, apart from the cut at a zero: C:\dir becomes "C:\\dir". Line breaks
// are escaped because a raw one would split the entry into two lines.
std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    switch (c) {
      case '\0':
        return quoted + '"';  // a registry text ends at its first zero
      case '\\':
        quoted += "\\\\";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + '"';
}

// dword:XXXXXXXX, one to eight hexadecimal digits.
std::optional<RegistryValue> ReadDword(std::string_view data) {
  constexpr std::string_view prefix = "dword:";
  // The length bounds require at least one digit and allow at most eight, so number cannot
  // overflow 32 bits. "dword:1F" gives 1 * 16 + 15 = 31.
  if (data.size() <= prefix.size() || data.size() > prefix.size() + 8 ||
      AsciiLower(data.substr(0, prefix.size())) != prefix) {
    return std::nullopt;
  }
  uint32_t number = 0;
  for (char c : data.substr(prefix.size())) {
    uint32_t digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<uint32_t>(c - 'A' + 10);
    else
      return std::nullopt;
    number = number * 16 + digit;
  }
  RegistryValue value;
  value.kind = RegistryValue::Kind::Dword;
  value.dword = number;
  return value;
}

}  // namespace

RegistryDocument::Line RegistryDocument::UnparsedLine(std::string raw) {
  Line line;
  line.raw = std::move(raw);
  return line;
}

// Works out a line's kind, key, name and value from its raw text. sectionKey is the lower-case key
// of the section the line stands in, empty before the first header. The line must be an element of
// lines_, because its address tells whether it is the first, where a byte order mark may stand.
void RegistryDocument::Classify(Line& line, const std::string& sectionKey) const {
  std::string_view content = WithoutCr(line.raw);
  if (&line == &lines_.front() && content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    content.remove_prefix(kByteOrderMark.size());
  }
  content = TrimSpacesAndTabs(content);
  line.kind = Line::Kind::Other;
  line.value.reset();
  if (content.size() >= 2 && content.front() == '[' && content.back() == ']') {
    line.kind = Line::Kind::Header;
    line.key = AsciiLower(content.substr(1, content.size() - 2));
    return;
  }
  if (sectionKey.empty() || content.empty()) return;
  // A value line: "name"=data or @=data for the key's default value.
  std::string name;
  size_t pos = 0;
  if (content.front() == '@') {
    pos = 1;
  } else if (content.front() != '"' || !ReadQuoted(content, pos, name)) {
    return;
  }
  std::string_view rest = TrimSpacesAndTabs(content.substr(pos));
  if (rest.empty() || rest.front() != '=') return;
  // Set before the data is examined: an entry with data of another type, such as hex:, stays a
  // Value line without a value. Find then gives nullopt, but the entry is still indexed, so
  // SetText replaces it instead of adding a second one.
  line.kind = Line::Kind::Value;
  line.key = sectionKey;
  line.name = AsciiLower(name);
  const std::string_view data = TrimSpacesAndTabs(rest.substr(1));
  if (!data.empty() && data.front() == '"') {
    size_t dataPos = 0;
    std::string text;
    if (ReadQuoted(data, dataPos, text) && dataPos == data.size()) {
      line.value = RegistryValue{RegistryValue::Kind::Text, std::move(text), 0};
    }
  } else {
    line.value = ReadDword(data);
  }
}

void RegistryDocument::ClassifyAll() {
  std::string sectionKey;
  for (Line& line : lines_) {
    Classify(line, sectionKey);
    if (line.kind == Line::Kind::Header) sectionKey = line.key;
  }
  RebuildIndex();
}

void RegistryDocument::RebuildIndex() {
  index_.clear();
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::Kind::Value) {
      // A repeated entry overwrites the earlier line number, so the last one in the file counts.
      index_[IndexKey(lines_[i].key, lines_[i].name)] = i;
    }
  }
}

RegistryDocument RegistryDocument::Parse(std::string_view bytes) {
  RegistryDocument document;
  size_t start = 0;
  // A final line feed starts no further line: "a\nb\n" gives two. Serialize ends every line with
  // one, so a file that lacked the last gains it.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    document.lines_.push_back(UnparsedLine(std::string(bytes.substr(start, end - start))));
    start = end + 1;
  }
  // The first line alone decides the ending of lines added later; existing lines keep their own CR
  // in raw.
  document.crlf_ = !document.lines_.empty() && !document.lines_.front().raw.empty() &&
                   document.lines_.front().raw.back() == '\r';
  document.ClassifyAll();
  return document;
}

std::string RegistryDocument::Serialize() const {
  std::string bytes;
  for (const Line& line : lines_) {
    bytes += line.raw;
    bytes += '\n';
  }
  return bytes;
}

std::optional<RegistryValue> RegistryDocument::Find(std::string_view key,
                                                    std::string_view name) const {
  const auto found = index_.find(IndexKey(AsciiLower(key), AsciiLower(name)));
  if (found == index_.end()) return std::nullopt;
  return lines_[found->second].value;
}

void RegistryDocument::SetText(std::string_view key, std::string_view name, std::string_view text) {
  const std::string ending = crlf_ ? "\r" : "";
  const std::string lowerKey = AsciiLower(key);
  const auto found = index_.find(IndexKey(lowerKey, AsciiLower(name)));
  if (found != index_.end()) {
    // Replace the entry in place, keeping the spelling of the stored name.
    Line& line = lines_[found->second];
    const bool hadCr = line.raw.size() != WithoutCr(line.raw).size();
    const std::string_view raw = TrimSpacesAndTabs(WithoutCr(line.raw));
    std::string storedName;
    size_t pos = 0;
    const bool quotedName = !raw.empty() && raw.front() == '"' && ReadQuoted(raw, pos, storedName);
    line.raw = (quotedName ? Quote(storedName) : std::string("@")) + "=" + Quote(text) +
               (hadCr ? "\r" : "");
    const std::string sectionKey = line.key;
    // Key, name and position stay the same, so the index needs no update.
    Classify(line, sectionKey);
    return;
  }
  const std::string entry =
      (name.empty() ? std::string("@") : Quote(name)) + "=" + Quote(text) + ending;
  // The last header of the key: its section runs to the next header.
  size_t header = lines_.size();
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::Kind::Header && lines_[i].key == lowerKey) header = i;
  }
  // The new entry's line. Only the lines after it move, so the index is
  // moved along instead of rebuilt: a batch adding thousands of values would
  // otherwise rebuild it once for each.
  size_t at = lines_.size();
  if (header < lines_.size()) {
    size_t insertAfter = header;
    // Finds the section's last line with content, so blank lines before the next header stay below
    // the new entry. With the header at 3, values at 4 and 5 and a blank line at 6, at becomes 6
    // and the blank line moves to 7.
    for (size_t i = header + 1; i < lines_.size() && lines_[i].kind != Line::Kind::Header; ++i) {
      if (!IsBlankLine(lines_[i].raw)) insertAfter = i;
    }
    at = insertAfter + 1;
    for (auto& [indexKey, line] : index_) {
      if (line >= at) ++line;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), UnparsedLine(entry));
  } else {
    // An empty document first gets the file header and a blank line; otherwise a blank line is
    // added only when the last line is not one already.
    if (lines_.empty()) {
      lines_.push_back(UnparsedLine(std::string(kFileHeader) + ending));
      lines_.push_back(UnparsedLine(ending));
    } else if (!IsBlankLine(lines_.back().raw)) {
      lines_.push_back(UnparsedLine(ending));
    }
    std::string headerLine(1, '[');
    headerLine.append(key).append("]").append(ending);
    lines_.push_back(UnparsedLine(std::move(headerLine)));
    // Classified at once so that the next SetText for this key finds the header.
    Classify(lines_.back(), std::string());
    at = lines_.size();
    lines_.push_back(UnparsedLine(entry));
  }
  // Taken only after the insertions, which can move the elements of lines_.
  Line& added = lines_[at];
  Classify(added, lowerKey);
  if (added.kind == Line::Kind::Value) index_[IndexKey(added.key, added.name)] = at;
}

}  // namespace ruvo
