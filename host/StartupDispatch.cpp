#include "host/StartupDispatch.h"

#include <cstdio>
#include <cstdlib>

#include "host/TerminalOptions.h"
#include "platform/AsciiText.h"
#include "services/NumberText.h"
#include "services/RunState.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

bool IsBlankLine(std::string_view line) { return TrimSpacesAndTabs(line).empty(); }

// The switch that begins the line: its first two characters in upper case
// when the third is the end of the line, ":", a blank or a digit (the forms
// a screen-saver host passes: "/s", "/p 1234", "/c:1234"); empty otherwise.
// Every absolute path begins with "/" here, and "/proc/...", "/srv/..." or
// "/cdrom/..." are paths, not switches.
std::string SwitchOf(std::string_view line) {
  if (line.size() > 2) {
    const char next = line[2];
    if (next != ':' && !IsBlank(next) && (next < '0' || next > '9')) return {};
  }
  return AsciiUpper(line.substr(0, 2));
}

int PropertiesRoad(const StartupRoads& roads) {
  if (roads.windowExists(PropertiesWindowCaption())) {
    roads.bringToFront(PropertiesWindowCaption());
    return 0;
  }
  return roads.showProperties();
}

// One full-screen show at a time: a second one would open on top of the
// running one, so the road ends at once and changes nothing.
int FullScreenRoad(const StartupRoads& roads, const std::function<int()>& road) {
  if (roads.windowExists(SaverWindowCaption()) || !roads.claimFullScreen()) return 0;
  return road();
}

}  // namespace

uint32_t ParseWindowHandle(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    uint64_t id = 0;
    for (char c : text.substr(2)) {
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        break;
      id = id * 16 + static_cast<uint64_t>(digit);
      if (id > UINT32_MAX) return 0;
    }
    return static_cast<uint32_t>(id);
  }
  const double id = RoundHalfEven(LeadingNumber(text));
  return id >= 0 && id <= UINT32_MAX ? static_cast<uint32_t>(id) : 0;
}

int DispatchCommandLine(std::string_view line, const StartupRoads& roads) {
  if (const auto status = AnswerTerminalOption(line)) return *status;
  // The host protocol's switches begin with "-", which no other road does.
  if (const auto host = ReadHostProtocol(line, std::getenv(kHostWindowVariable))) {
    if (!host->error.empty()) {
      std::fprintf(stderr, "%s\n", host->error.c_str());
      return 1;
    }
    return roads.runInHostWindow(*host);
  }
  if (IsBlankLine(line)) return PropertiesRoad(roads);
  const std::string command = SwitchOf(line);
  if (command == "/C") return PropertiesRoad(roads);
  if (command == "/S") return FullScreenRoad(roads, roads.runSaver);
  if (command == "/P") {
    PreviewParentHwnd() = ParseWindowHandle(line.substr(2));
    DisplayMode() = kDisplayModeHostPreview;
    return roads.runHostPreview();
  }
  if (command == "/A") {
    // The screen-saver password belongs to the desktop's screen locker here:
    // there is no password of the saver's own to change.
    std::fprintf(stderr, "zarurovev: /A: the screen saver keeps no password of its own.\n");
    return 0;
  }
  const std::string templateEnding = std::string(1, '.').append(AsciiUpper(TemplateExtension()));
  if (line.size() >= templateEnding.size() &&
      AsciiUpper(line.substr(line.size() - templateEnding.size())) == templateEnding) {
    return FullScreenRoad(roads, [&] { return roads.applyTemplateAndRunSaver(std::string(line)); });
  }
  return FullScreenRoad(roads, roads.runSaver);
}

}  // namespace ruvo
