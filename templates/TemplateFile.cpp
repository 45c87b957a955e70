#include "templates/TemplateFile.h"

#include "platform/AsciiText.h"
#include "platform/FileReading.h"

namespace ruvo {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A template the program writes holds 127 entries, none longer than a few
// hundred characters: some 40 KB at the most. A file a hundred times larger
// is no template, and reading it (the theme cycle reads its templates at
// every turn) would only cost memory.
constexpr std::int64_t kLargestTemplateFile = 4 * 1024 * 1024;

// The section name of a header line "[name]" (blanks around it allowed).
std::optional<std::string_view> HeaderName(std::string_view line) {
  const std::string_view trimmed = TrimSpacesAndTabs(line);
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return std::nullopt;
  return trimmed.substr(1, trimmed.size() - 2);
}

}  // namespace

TemplateFile::TemplateFile(std::string_view text) {
  Section* section = nullptr;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) break;  // an unended last line does not count
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const auto name = HeaderName(line)) {
      sections_.push_back({std::string(*name), {}});
      section = &sections_.back();
    } else if (section) {
      section->lines.emplace_back(line);
    }
  }
}

std::optional<TemplateFile> TemplateFile::Load(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const FileRead read = ReadRegularFile(path, kLargestTemplateFile);
  if (read.status != FileRead::Status::Read) return std::nullopt;
  return TemplateFile(read.bytes);
}

bool TemplateFile::HasSection(std::string_view section) const {
  for (const Section& s : sections_) {
    if (s.name == section) return true;
  }
  return false;
}

std::optional<std::string> TemplateFile::Find(std::string_view section,
                                              std::string_view key) const {
  for (const Section& s : sections_) {
    if (s.name != section) continue;
    for (const std::string& line : s.lines) {
      if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
          line[key.size()] == '=') {
        return line.substr(key.size() + 1);
      }
    }
    return std::nullopt;  // only the first section of that name counts
  }
  return std::nullopt;
}

std::string TemplateFile::Value(std::string_view section, std::string_view key,
                                std::string_view defaultText) const {
  if (auto value = Find(section, key)) return *value;
  return std::string(defaultText);
}

void TemplateWriter::Add(std::string_view section, std::string_view key, std::string_view value) {
  if (section != lastSection_) {
    text_ += kLineEnd;
    text_ += '[';
    text_ += section;
    text_ += ']';
    text_ += kLineEnd;
    lastSection_ = section;
  }
  text_ += key;
  text_ += '=';
  // A value is one line of the file: a line break of it (a message typed on
  // two lines) would cut it and make its other lines entries or headers.
  for (const char c : value) text_ += c == '\r' || c == '\n' ? ' ' : c;
  text_ += kLineEnd;
}

void TemplateWriter::Add(std::string_view section, std::string_view key, int32_t value) {
  Add(section, key, std::to_string(value));
}

}  // namespace ruvo
