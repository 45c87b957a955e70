// The full-screen saver and the host preview of the zarurovev program on the
// X server of xvfb-run, driven with xdotool: the window, its pictures and
// the input and messages that end it, the performance log, the capture keys
// and the template road.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/UserRegistry.h"
#include "services/SettingsStore.h"
#include "tests/support/FakeLogind.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TempHome.h"
#include "tests/support/X11TestSession.h"

namespace ruvo {
namespace {

using test::ChildProcess;
using test::TempConfigHome;
using test::TempFolder;
using test::WaitFor;
using test::X11TestDisplay;
using test::Xdotool;

using test::kSaverCaption;

class SaverRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok()) << "needs the X server of xvfb-run";
    // The pointer starts away from the corner where the window begins.
    Xdotool({"mousemove", "300", "300"});
  }

  // zarurovev with the arguments, in the test's own folder and settings.
  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments) {
    return test::StartProgram(ZARUROVEV_PATH, arguments, folder_.path().string());
  }

  // The saver window once it is shown; 0 when none appeared.
  xcb_window_t WaitForSaverWindow() {
    return test::WaitForWindowByCaption(display_, kSaverCaption);
  }

  // Waits until the saver draws: some pixels lit and changing.
  bool ShowsFireworks(xcb_window_t window) {
    return test::ShowsRunningShow(display_, window, test::ScreenWidth(display_),
                                  test::ScreenHeight(display_));
  }

  TempConfigHome config_;
  test::TempHome home_;
  TempFolder folder_;
  X11TestDisplay display_;
};

TEST_F(SaverRoad, AFullScreenWindowOnTopShowsFireworksUntilAKey) {
  auto saver = Start({"/S"});
  const xcb_window_t window = WaitForSaverWindow();
  ASSERT_NE(window, 0u);
  EXPECT_EQ(
      test::Geometry(display_, window),
      (test::WindowGeometry{0, 0, test::ScreenWidth(display_), test::ScreenHeight(display_)}));
  EXPECT_EQ(test::TopmostViewable(display_), window);
  EXPECT_TRUE(ShowsFireworks(window));
  EXPECT_TRUE(saver->Running());

  Xdotool({"key", "x"});
  EXPECT_EQ(saver->WaitExit(5000), 0);
  EXPECT_TRUE(test::FindByCaption(display_, kSaverCaption).empty());
}

TEST_F(SaverRoad, WhileAnotherProcessHoldsTheSettingsLockItStillShowsAndEndsOnAKey) {
  // This test process plays the stalled writer: it holds the lock throughout.
  std::filesystem::create_directories(std::filesystem::path(UserRegistryFilePath()).parent_path());
  const int lock = open((UserRegistryFilePath() + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  auto saver = Start({"/S"});
  const xcb_window_t window = WaitForSaverWindow();
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(ShowsFireworks(window));
  Xdotool({"key", "x"});
  EXPECT_EQ(saver->WaitExit(10000), 0);
  close(lock);
}

TEST_F(SaverRoad, ASecondSaverEndsAtOnceWhileOneRuns) {
  auto first = Start({"/S"});
  ASSERT_NE(WaitForSaverWindow(), 0u);
  auto second = Start({"/s"});
  EXPECT_EQ(second->WaitExit(5000), 0);
  EXPECT_TRUE(first->Running());
  EXPECT_EQ(test::FindByCaption(display_, kSaverCaption).size(), 1u);
  Xdotool({"key", "Escape"});
  EXPECT_EQ(first->WaitExit(5000), 0);
}

TEST_F(SaverRoad, ClicksAndFarMouseMovesEndIt) {
  struct Case {
    const char* what;
    bool ignoreMoves;
    std::vector<std::vector<std::string>> input;  // xdotool commands
    bool ends;
  };
  const std::vector<std::string> far1{"mousemove", "900", "300"};
  const std::vector<std::string> far2{"mousemove", "300", "700"};
  const std::vector<std::string> far3{"mousemove", "900", "700"};
  const std::vector<std::string> far4{"mousemove", "100", "100"};
  const Case cases[] = {
      {"small moves never count",
       false,
       {{"mousemove", "310", "300"},
        {"mousemove", "320", "310"},
        {"mousemove", "330", "320"},
        {"mousemove", "340", "330"},
        {"mousemove", "350", "340"},
        {"mousemove", "360", "350"}},
       false},
      {"four far moves", false, {far1, far2, far3, far4}, true},
      {"far moves are ignored when asked", true, {far1, far2, far3, far4, far1, far2}, false},
      {"a click", true, {{"click", "1"}}, true},
  };
  for (const Case& c : cases) {
    WriteSetting("Advanced", "Adv_MouseMove", c.ignoreMoves ? "1" : "0");
    Xdotool({"mousemove", "300", "300"});
    auto saver = Start({"/S"});
    ASSERT_NE(WaitForSaverWindow(), 0u) << c.what;
    ASSERT_TRUE(ShowsFireworks(test::FindByCaption(display_, kSaverCaption).front()));
    for (const auto& command : c.input) {
      Xdotool(command);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (c.ends) {
      EXPECT_EQ(saver->WaitExit(5000), 0) << c.what;
    } else {
      EXPECT_FALSE(saver->WaitExit(1000)) << c.what;
      Xdotool({"key", "q"});
      EXPECT_EQ(saver->WaitExit(5000), 0) << c.what;
    }
  }
}

TEST_F(SaverRoad, TheCaptureKeysTakePicturesInsteadOfEndingIt) {
  WriteSetting("Advanced", "Adv_ScreenCapt", "1");
  auto saver = Start({"/S"});
  const xcb_window_t window = WaitForSaverWindow();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(ShowsFireworks(window));
  for (const char* key : {"space", "f", "F", "d", "shift+d"}) {
    Xdotool({"key", key});
    EXPECT_FALSE(saver->WaitExit(500)) << key;
  }
  // f, F, d and shift+d each save a file, in the user's pictures folder.
  std::set<std::string> saved;
  for (const auto& entry :
       std::filesystem::directory_iterator(home_.path() / "Pictures" / "Ruvo Zarurovev")) {
    saved.insert(entry.path().filename().string());
  }
  EXPECT_EQ(saved,
            (std::set<std::string>{
                "Ruvo_Zarurovev_ScreenCapture_1.bmp", "Ruvo_Zarurovev_ScreenCapture_2.bmp",
                "Ruvo_Zarurovev_ScreenCapture_3.bmp", "Ruvo_Zarurovev_ScreenCapture_4.bmp"}));
  Xdotool({"key", "g"});
  EXPECT_EQ(saver->WaitExit(5000), 0);

  // With the capture keys off, Space ends the saver.
  WriteSetting("Advanced", "Adv_ScreenCapt", "0");
  auto plain = Start({"/S"});
  ASSERT_NE(WaitForSaverWindow(), 0u);
  Xdotool({"key", "space"});
  EXPECT_EQ(plain->WaitExit(5000), 0);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST_F(SaverRoad, WithTheLogOnEachRunAppendsItsBlock) {
  const std::filesystem::path log = folder_.path() / "RuvoPerf.log";
  // Statistics off: no log at all.
  auto quiet = Start({"/S"});
  ASSERT_NE(WaitForSaverWindow(), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Xdotool({"key", "x"});
  ASSERT_EQ(quiet->WaitExit(5000), 0);
  EXPECT_FALSE(std::filesystem::exists(log));

  WriteSetting("DirectX", "DX_WriteLog", 5);
  for (int run = 1; run <= 2; ++run) {
    // The second run shows the stored settings, whose blend level lies beyond
    // what the show runs with.
    if (run == 2) {
      WriteSetting("Advanced", "Adv_RaduCycle", "0");
      WriteSetting("Zarurovev", "FireBlendMult", 250);
    }
    auto saver = Start({"/S"});
    ASSERT_NE(WaitForSaverWindow(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Xdotool({"key", "x"});
    ASSERT_EQ(saver->WaitExit(5000), 0);
    const std::vector<std::string> lines = Lines(test::ReadWhole(log));
    ASSERT_EQ(lines.size(), 8u * run);
    const std::vector<std::string> block(lines.end() - 8, lines.end());
    EXPECT_EQ(block[0], std::string(120, '-'));
    const std::string size = std::to_string(test::ScreenWidth(display_)) + "*" +
                             std::to_string(test::ScreenHeight(display_));
    EXPECT_EQ(
        block[1].rfind("Ruvo Zarurovev 3.2  3.2.1000  32-bpp   Screen: " + size + "   Pitch: ", 0),
        0u)
        << block[1];
    const std::string blend = run == 1 ? "85" : "100";
    EXPECT_NE(block[1].find("   Blend: " + blend + "   Delay: 10   Pixels: "), std::string::npos)
        << block[1];
    EXPECT_EQ(block[2], "zarurovev");
    EXPECT_EQ(block[3].rfind("fps: ", 0), 0u) << block[3];
    EXPECT_EQ(block[4].rfind("   Math     :  ", 0), 0u) << block[4];
    EXPECT_EQ(block[5].rfind("   Blending :  ", 0), 0u) << block[5];
    EXPECT_EQ(block[6].rfind("   Blt/Flip :  ", 0), 0u) << block[6];
    EXPECT_EQ(block[7].rfind("   Total    :  ", 0), 0u) << block[7];
    EXPECT_EQ(block[7].substr(block[7].size() - 11), "   100.00 %") << block[7];
    for (int i = 4; i < 8; ++i) EXPECT_EQ(block[i].substr(block[i].size() - 2), " %");
  }
}

TEST_F(SaverRoad, ATemplateOnTheCommandLineIsAppliedFirst) {
  const std::filesystem::path show = folder_.path() / "Show.FWX";
  test::WriteWhole(show,
                   "\r\n[Zarurovev]\r\nFireWorks=12\r\n\r\n[Advanced]\r\nAdv_TimeDelay=15\r\n");
  auto saver = Start({show.string()});
  ASSERT_NE(WaitForSaverWindow(), 0u);
  Xdotool({"key", "x"});
  EXPECT_EQ(saver->WaitExit(5000), 0);
  EXPECT_EQ(ReadSettingLong("Zarurovev", "FireWorks", 0), 12);
  EXPECT_EQ(ReadSettingLong("Advanced", "Adv_TimeDelay", 0), 15);

  // A template that cannot be read runs the saver with the stored settings.
  auto missing = Start({(folder_.path() / "gone.fwx").string()});
  ASSERT_NE(WaitForSaverWindow(), 0u);
  Xdotool({"key", "x"});
  EXPECT_EQ(missing->WaitExit(5000), 0);
  EXPECT_EQ(ReadSettingLong("Zarurovev", "FireWorks", 0), 12);
}

TEST_F(SaverRoad, ProductCyclingNamesTheNextSaverInOurOwnSettingsOnly) {
  WriteSetting("Advanced", "Adv_CycleProduct", "1", kRootCurrentUser, kSharedProductName);
  const auto runOnce = [this] {
    auto saver = Start({"/S"});
    ASSERT_NE(WaitForSaverWindow(), 0u);
    Xdotool({"key", "x"});
    ASSERT_EQ(saver->WaitExit(5000), 0);
  };
  // No saver file lies beside the program, not even its own: nothing is named.
  runOnce();
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "SCRNSAVE.EXE"), "");
  // With a sibling's file there, the value names that sibling.
  const std::filesystem::path folder = std::filesystem::path(ZARUROVEV_PATH).parent_path();
  const std::filesystem::path sibling = folder / "Ruvo VELNORS.SCR";
  test::WriteWhole(sibling, "");
  runOnce();
  std::filesystem::remove(sibling);
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "SCRNSAVE.EXE"),
            (folder / "RuvoVE~1.SCR").string());
}

TEST_F(SaverRoad, ASuspendAnnouncedByLogindEndsIt) {
  // A private bus stands in for the system bus, with this test as logind.
  int argc = 1;
  char name[] = "saver_road_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  test::FakeLogind logind;
  ASSERT_TRUE(logind.ok());
  std::vector<std::string> command{ZARUROVEV_PATH, "/S"};
  ChildProcess saver(
      command, {"QT_QPA_PLATFORM=xcb", "DBUS_SYSTEM_BUS_ADDRESS=" + logind.address().toStdString()},
      folder_.path().string());
  const xcb_window_t window = WaitForSaverWindow();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(ShowsFireworks(window));
  logind.AnnounceSleep(false);  // waking up ends nothing
  EXPECT_FALSE(saver.WaitExit(1000));
  EXPECT_TRUE(WaitFor([&] {
    logind.AnnounceSleep(true);
    return saver.WaitExit(200).has_value();
  }));
  EXPECT_EQ(saver.WaitExit(0), 0);
}

class HostPreview : public SaverRoad {};

TEST_F(HostPreview, ThePictureLivesInTheHostUntilTheHostIsDestroyed) {
  const xcb_window_t host =
      display_.CreateWindow("Display settings", X11TestDisplay::Name::Both, 0, 152, 112);
  auto preview = Start({"/p", std::to_string(host)});
  xcb_window_t picture = 0;
  ASSERT_TRUE(WaitFor([&] {
    for (xcb_window_t child : test::Children(display_, host)) {
      if (test::Viewable(display_, child)) picture = child;
    }
    return picture != 0;
  }));
  // Sized to the host and one pixel more each way, its width then rounded up
  // to the render width's multiple of 4.
  EXPECT_TRUE(WaitFor([&] {
    return test::Geometry(display_, picture) == test::WindowGeometry{0, 0, 156, 113};
  }));
  EXPECT_TRUE(test::ShowsRunningShow(display_, host, 152, 112));
  // Nothing of the preview shows outside the host.
  EXPECT_TRUE(test::FindByCaption(display_, "RADU:Preview Ruvo Zarurovev 3.2").empty());

  display_.Destroy(host);
  EXPECT_EQ(preview->WaitExit(1000), 0);
}

TEST_F(HostPreview, AHostThatDoesNotExistEndsItAtOnce) {
  auto preview = Start({"/P", "123456789"});
  EXPECT_EQ(preview->WaitExit(5000), 0);
  auto none = Start({"/P"});
  EXPECT_EQ(none->WaitExit(5000), 0);
}

}  // namespace
}  // namespace ruvo
