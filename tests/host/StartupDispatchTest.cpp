#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/RunState.h"
#include "host/StartupDispatch.h"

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

}  // namespace
}  // namespace ruvo
