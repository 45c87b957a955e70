#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/StartupDispatch.h"
#include "services/RunState.h"

namespace ruvo {
namespace {

// Roads that only record which one was taken.
struct RecordedRoads {
  std::vector<std::string> taken;
  std::vector<std::string> existingWindows;
  StartupRoads roads;

  RecordedRoads() {
    roads.showProperties = [this] { return Take("properties"); };
    roads.runSaver = [this] { return Take("saver"); };
    roads.runHostPreview = [this] { return Take("preview"); };
    roads.runInHostWindow = [this](const HostWindowRequest& request) {
      return Take(request.root ? "host root" : "host " + std::to_string(request.window));
    };
    roads.applyTemplateAndRunSaver = [this](const std::string& path) {
      return Take("template " + path);
    };
    roads.windowExists = [this](std::string_view caption) {
      for (const std::string& window : existingWindows) {
        if (window == caption) return true;
      }
      return false;
    };
    roads.bringToFront = [this](std::string_view caption) {
      taken.push_back("front " + std::string(caption));
    };
  }
  int Take(const std::string& road) {
    taken.push_back(road);
    return 7;
  }
};

TEST(StartupDispatch, ChoosesTheRoadByTheSwitch) {
  const struct {
    const char* line;
    const char* road;  // nullptr: ends at once
  } cases[] = {
      {"", "properties"},
      {"   ", "properties"},
      {"\t ", "properties"},
      {"/C", "properties"},
      {"/c", "properties"},
      {"/c:1234", "properties"},
      {"/S", "saver"},
      {"/s", "saver"},
      {"/screen", "saver"},
      {"/p 4242", "preview"},
      {"/A 1234", nullptr},
      {"/a", nullptr},
      {"-x", "saver"},
      {"x", "saver"},
      {" /s", "saver"},
      {"/home/me/Night Sky.fwx", "template /home/me/Night Sky.fwx"},
      {"/HOME/ME/SKY.FWX", "template /HOME/ME/SKY.FWX"},
      {"sky.FwX", "template sky.FwX"},
      {".fwx", "template .fwx"},
      {"\"/home/me/sky.fwx\"", "saver"},
      {"sky.fwx ", "saver"},
      {"fwx", "saver"},
  };
  for (const auto& c : cases) {
    RecordedRoads recorded;
    const int status = DispatchCommandLine(c.line, recorded.roads);
    if (c.road) {
      EXPECT_EQ(status, 7) << c.line;
      EXPECT_EQ(recorded.taken, std::vector<std::string>{c.road}) << '"' << c.line << '"';
    } else {
      EXPECT_EQ(status, 0) << c.line;
      EXPECT_TRUE(recorded.taken.empty()) << c.line;
    }
  }
}

TEST(StartupDispatch, TheSwitchesAreTestedInOrder) {
  // "/C" before "/S", and only a line no switch begins is a template.
  for (const char* line : {"/CS", "/c.fwx"}) {
    RecordedRoads recorded;
    DispatchCommandLine(line, recorded.roads);
    EXPECT_EQ(recorded.taken, std::vector<std::string>{"properties"}) << line;
  }
  for (const auto& [line, road] : {std::pair{"/s.fwx", "saver"}, std::pair{"/p.fwx", "preview"}}) {
    RecordedRoads recorded;
    DispatchCommandLine(line, recorded.roads);
    EXPECT_EQ(recorded.taken, std::vector<std::string>{road}) << line;
  }
  RecordedRoads recorded;
  EXPECT_EQ(DispatchCommandLine("/a.fwx", recorded.roads), 0);
  EXPECT_TRUE(recorded.taken.empty());
}

TEST(StartupDispatch, AnOpenDialogIsBroughtToTheFrontInsteadOfASecond) {
  for (const char* line : {"", "/C", "/c:99"}) {
    RecordedRoads recorded;
    recorded.existingWindows = {"Ruvo Zarurovev Properties"};
    EXPECT_EQ(DispatchCommandLine(line, recorded.roads), 0);
    EXPECT_EQ(recorded.taken, std::vector<std::string>{"front Ruvo Zarurovev Properties"});
  }
}

TEST(StartupDispatch, ASecondSaverEndsAtOnceButPreviewsDoNotCheck) {
  RecordedRoads recorded;
  recorded.existingWindows = {"RADU:Ruvo Zarurovev 3.2", "Ruvo Zarurovev Properties"};
  EXPECT_EQ(DispatchCommandLine("/s", recorded.roads), 0);
  EXPECT_TRUE(recorded.taken.empty());
  EXPECT_EQ(DispatchCommandLine("/p 5", recorded.roads), 7);
  EXPECT_EQ(DispatchCommandLine("-x", recorded.roads), 7);
  EXPECT_EQ(recorded.taken, (std::vector<std::string>{"preview", "saver"}));
}

TEST(StartupDispatch, ThePreviewGetsItsHostWindowAndRunMode) {
  for (const char* line : {"/p 4242", "/P4242", "/p   4242", "/P 0x1092", "/p 4241.5"}) {
    RecordedRoads recorded;
    PreviewParentHwnd() = 0;
    DisplayMode() = kDisplayModeDialog;
    DispatchCommandLine(line, recorded.roads);
    EXPECT_EQ(PreviewParentHwnd(), 4242u) << line;
    EXPECT_EQ(DisplayMode(), kDisplayModeHostPreview) << line;
  }
  RecordedRoads recorded;
  DispatchCommandLine("/p", recorded.roads);
  EXPECT_EQ(PreviewParentHwnd(), 0u);
}

TEST(StartupDispatch, WindowHandles) {
  const struct {
    const char* text;
    uint32_t id;
  } cases[] = {
      {"4242", 4242},
      {"  4242", 4242},
      {":4242", 0},
      {"4242abc", 4242},
      {"0x1a00004", 0x1a00004},
      {"0X1A00004", 0x1a00004},
      {"0xffffffff", 0xffffffff},
      {"0x100000000", 0},
      {"0x", 0},
      {"2.5", 2},
      {"3.5", 4},
      {"4294967295", 4294967295u},
      {"4294967296", 0},
      {"-5", 0},
      {"", 0},
      {"abc", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWindowHandle(c.text), c.id) << '"' << c.text << '"';
}

// XSCREENSAVER_WINDOW set (or not) for one test case.
class HostVariable {
 public:
  explicit HostVariable(const char* value) {
    if (value) {
      setenv("XSCREENSAVER_WINDOW", value, 1);
    } else {
      unsetenv("XSCREENSAVER_WINDOW");
    }
  }
  ~HostVariable() { unsetenv("XSCREENSAVER_WINDOW"); }
};

TEST(StartupDispatch, TheDesktopHostsSwitchesAndWindowVariable) {
  const struct {
    const char* line;
    const char* variable;  // nullptr: not set
    const char* road;      // nullptr: a one-line message and status 1
  } cases[] = {
      {"--root", nullptr, "host root"},
      {"-root", nullptr, "host root"},
      {"--root", "", "host root"},
      {"--root", "0x1a00004", "host 27262980"},
      {"--root", "4242", "host 4242"},
      {"-root", "4242", "host 4242"},
      {"--window-id 4242", nullptr, "host 4242"},
      {"-window-id 0x1A00004", nullptr, "host 27262980"},
      {"--window-id 4242", "99", "host 4242"},
      {"--root --window-id 77", nullptr, "host 77"},
      {"--root -fps", nullptr, "host root"},
      {"", "4242", "host 4242"},
      {"  ", "0x10", "host 16"},
      {"", "", "properties"},
      {"", nullptr, "properties"},
      {"/s", "4242", "saver"},
      {"/c", "4242", "properties"},
      {"/p 5", "4242", "preview"},
      {"root", nullptr, "saver"},
      {"---root", nullptr, "saver"},
      {"--window-id", nullptr, nullptr},
      {"--window-id 0", nullptr, nullptr},
      {"--window-id 12ab", nullptr, nullptr},
      {"--window-id -5", nullptr, nullptr},
      {"--window-id 0x", nullptr, nullptr},
      {"--window-id 4294967296", nullptr, nullptr},
      {"--root", "window", nullptr},
      {"", "0x", nullptr},
  };
  for (const auto& c : cases) {
    const HostVariable variable(c.variable);
    RecordedRoads recorded;
    testing::internal::CaptureStderr();
    const int status = DispatchCommandLine(c.line, recorded.roads);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string what =
        std::string("\"") + c.line + "\" with " + (c.variable ? c.variable : "(unset)");
    if (c.road) {
      EXPECT_EQ(status, 7) << what;
      EXPECT_EQ(recorded.taken, std::vector<std::string>{c.road}) << what;
      EXPECT_EQ(said, "") << what;
    } else {
      EXPECT_EQ(status, 1) << what;
      EXPECT_TRUE(recorded.taken.empty()) << what;
      // One line that names the program and the text that is no window id.
      EXPECT_EQ(said.rfind("zarurovev: ", 0), 0u) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
  }
}

TEST(StartupDispatch, HostWindowIdsAreWrittenWhole) {
  const struct {
    const char* text;
    std::optional<uint32_t> id;
  } cases[] = {
      {"4242", 4242u},
      {"0x1a00004", 0x1a00004u},
      {"0X1A00004", 0x1a00004u},
      {"4294967295", 0xffffffffu},
      {"0xffffffff", 0xffffffffu},
      {"4294967296", std::nullopt},
      {"0", std::nullopt},
      {"0x0", std::nullopt},
      {"2.5", std::nullopt},
      {" 42", std::nullopt},
      {"+42", std::nullopt},
      {"0x-4", std::nullopt},
      {"", std::nullopt},
      {"42 ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWindowId(c.text), c.id) << '"' << c.text << '"';
}

}  // namespace
}  // namespace ruvo
