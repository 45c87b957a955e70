// The command line and the window ids on any text: the input is the
// command line, and after a zero byte, if there is one, the value of
// XSCREENSAVER_WINDOW. The dispatch runs with roads that only record which
// one was taken: one road at the most, the status of one of the answers
// otherwise, and a template only for a line that names one.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "host/HostProtocol.h"
#include "host/StartupDispatch.h"
#include "platform/AsciiText.h"

namespace {

using ruvo::fuzz::Require;

constexpr int kRoadStatus = 7;

struct RecordingRoads {
  std::vector<std::string> taken;
  ruvo::StartupRoads roads;

  RecordingRoads() {
    const auto take = [this](std::string road) {
      taken.push_back(std::move(road));
      return kRoadStatus;
    };
    roads.showProperties = [take] { return take("properties"); };
    roads.runSaver = [take] { return take("saver"); };
    roads.runHostPreview = [take] { return take("preview"); };
    roads.runInHostWindow = [take](const ruvo::HostWindowRequest& request) {
      Require(request.error.empty() && (request.root || request.window != 0),
              "the host road gets a window");
      return take("host");
    };
    roads.applyTemplateAndRunSaver = [take](const std::string& path) {
      return take("template " + path);
    };
    roads.windowExists = [](std::string_view) { return false; };
    roads.bringToFront = [](std::string_view) {};
    roads.claimFullScreen = [] { return true; };
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  const std::string_view line = input.substr(0, zero);
  const std::string variable(zero == std::string_view::npos ? "" : input.substr(zero + 1));
  const std::string variableText = variable.substr(0, variable.find('\0'));

  ruvo::ParseWindowHandle(line);
  if (const auto id = ruvo::ParseWindowId(line)) {
    Require(*id != 0, "a window id is never 0");
    Require(ruvo::ParseWindowId(std::to_string(*id)) == id, "a window id reads back");
  }
  if (const auto request = ruvo::ReadHostProtocol(
          line, zero == std::string_view::npos ? nullptr : variableText.c_str())) {
    Require(!request->error.empty() || request->root || request->window != 0,
            "a host request names a window or says why not");
  }

  if (zero == std::string_view::npos) {
    unsetenv(ruvo::kHostWindowVariable);
  } else {
    setenv(ruvo::kHostWindowVariable, variableText.c_str(), 1);
  }
  RecordingRoads recorded;
  const int status = ruvo::DispatchCommandLine(line, recorded.roads);
  Require(recorded.taken.size() <= 1, "one road at the most");
  if (recorded.taken.empty()) {
    Require(status == 0 || status == 1 || status == 2, "a line without a road ends with 0, 1 or 2");
  } else {
    Require(status == kRoadStatus, "a road's status is the program's");
    const std::string& road = recorded.taken.front();
    if (road.rfind("template ", 0) == 0) {
      Require(road.substr(9) == line, "the template is the whole line");
      Require(line.size() >= 4 && ruvo::AsciiUpper(line.substr(line.size() - 4)) == ".FWX",
              "a template's path ends in .fwx");
    }
  }
  return 0;
}
