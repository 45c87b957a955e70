/*
 * Turns a command line and the value of an environment variable into the window a show should draw
 * in. The first word alone decides whether a line that is not blank belongs to the protocol; after
 * that a window switch, then the variable, then the root fills the request. A bad or missing id
 * still yields a request, with error set and window left at 0, so callers must look at error
 * before using window.
 */
#include "host/HostProtocol.h"

#include <charconv>
#include <vector>

namespace ruvo {
namespace {

constexpr std::string_view kBlanks = " \t";

bool IsRootSwitch(std::string_view word) { return word == "-root" || word == "--root"; }
bool IsWindowSwitch(std::string_view word) { return word == "-window-id" || word == "--window-id"; }

std::string NotAWindowId(std::string_view text, std::string_view where) {
  return "zarurovev: \"" + std::string(text) + "\" " + std::string(where) +
         " is not a window id (a decimal number, or 0x and hexadecimal digits).";
}

}  // namespace

// The words are views into line, so they hold only as long as its characters do. A blank line
// gives an empty list.
std::vector<std::string_view> CommandLineWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t start = line.find_first_not_of(kBlanks);
  while (start != std::string_view::npos) {
    const size_t end = line.find_first_of(kBlanks, start);
    words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? end : line.find_first_not_of(kBlanks, end);
  }
  return words;
}

bool IsHostProtocolSwitch(std::string_view word) {
  return IsRootSwitch(word) || IsWindowSwitch(word);
}

std::optional<uint32_t> ParseWindowId(std::string_view text) {
  int base = 10;
  // A bare "0x" is too short for the prefix and is read as decimal, which stops at the x and is
  // refused.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  uint32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
  // The end test refuses "12ab", which reads as 12 and stops early; 4294967296 fails with a range
  // error. "0x1F" gives 31.
  if (error != std::errc() || end != text.data() + text.size() || id == 0) return std::nullopt;
  return id;
}

std::optional<HostWindowRequest> ReadHostProtocol(std::string_view line,
                                                  const char* environmentWindow) {
  const std::vector<std::string_view> words = CommandLineWords(line);
  const bool variableSet = environmentWindow && *environmentWindow;
  if (words.empty() ? !variableSet : !IsHostProtocolSwitch(words[0])) {
    return std::nullopt;
  }
  HostWindowRequest request;
  bool windowSwitch = false;
  std::optional<std::string_view> windowText;
  for (size_t i = 0; i < words.size(); ++i) {
    if (IsWindowSwitch(words[i])) {
      windowSwitch = true;
      // Taking the id moves i past it, so it is not read as a switch itself. The last switch
      // counts: "--window-id 5 --window-id" drops the 5 and ends as a missing id.
      windowText = i + 1 < words.size() ? std::optional(words[++i]) : std::nullopt;
    }
  }
  if (windowSwitch) {
    if (!windowText) {
      request.error = "zarurovev: --window-id needs a window id after it.";
    } else if (const auto id = ParseWindowId(*windowText)) {
      request.window = *id;
    } else {
      request.error = NotAWindowId(*windowText, "after --window-id");
    }
  } else if (variableSet) {
    if (const auto id = ParseWindowId(environmentWindow)) {
      request.window = *id;
    } else {
      request.error = NotAWindowId(environmentWindow, std::string("in ") + kHostWindowVariable);
    }
  } else {
    request.root = true;  // the line begins with "--root"
  }
  return request;
}

}  // namespace ruvo
