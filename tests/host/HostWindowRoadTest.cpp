// The zarurovev program as the desktop's screen-saver host starts it, on the
// X server of xvfb-run: the show drawn into the host's window (given in
// XSCREENSAVER_WINDOW or with --window-id) or on the root window, input left
// to the host, and the ends the host causes: a signal, the window destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"
#include "tests/support/X11TestSession.h"

namespace ruvo {
namespace {

using test::ChildProcess;
using test::TempConfigHome;
using test::TempFolder;
using test::WaitFor;
using test::X11TestDisplay;
using test::Xdotool;

class HostWindowRoad : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display_.ok()) << "needs the X server of xvfb-run"; }

  // zarurovev with the arguments and extra environment entries.
  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments,
                                      const std::vector<std::string>& env = {}) {
    std::vector<std::string> command{ZARUROVEV_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The variable is the test's to give: never one inherited from outside.
    std::vector<std::string> environment{"QT_QPA_PLATFORM=xcb"};
    environment.insert(environment.end(), env.begin(), env.end());
    if (std::none_of(env.begin(), env.end(), [](const std::string& entry) {
          return entry.rfind("XSCREENSAVER_WINDOW=", 0) == 0;
        })) {
      environment.push_back("XSCREENSAVER_WINDOW=");
    }
    return std::make_unique<ChildProcess>(command, environment, folder_.path().string());
  }

  // A host's window of the size, a top-level window at left, 10.
  xcb_window_t HostWindow(int left, uint16_t width, uint16_t height) {
    const xcb_window_t host =
        display_.CreateWindow("Screen saver host", X11TestDisplay::Name::Both, 0, width, height);
    const uint32_t position[] = {static_cast<uint32_t>(left), 10};
    xcb_configure_window(display_.connection(), host, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         position);
    display_.Sync();
    return host;
  }

  // The show's window inside the host once it is viewable; 0 when none came.
  xcb_window_t ShowWindowIn(xcb_window_t host) {
    xcb_window_t shown = 0;
    WaitFor([&] {
      for (xcb_window_t child : test::Children(display_, host)) {
        if (test::Viewable(display_, child)) shown = child;
      }
      return shown != 0;
    });
    return shown;
  }

  bool ShowsFireworks(xcb_window_t window, int width, int height) {
    return test::ShowsRunningShow(display_, window, width, height);
  }

  // SIGTERM ends it within half a second, by that signal.
  void EndsOnTerminate(ChildProcess& show) {
    show.Signal(SIGTERM);
    EXPECT_EQ(show.WaitEndingSignal(500), SIGTERM);
  }

  TempConfigHome config_;
  TempFolder folder_;
  X11TestDisplay display_;
};

TEST_F(HostWindowRoad, TheHostsWindowFillsWithTheShowThatInputDoesNotEnd) {
  const xcb_window_t host = HostWindow(10, 320, 200);
  // XScreenSaver starts its programs with --root and the window in the variable.
  auto show = Start({"--root"}, {"XSCREENSAVER_WINDOW=" + std::to_string(host)});
  const xcb_window_t shown = ShowWindowIn(host);
  ASSERT_NE(shown, 0u);
  EXPECT_EQ(test::Geometry(display_, shown), (test::WindowGeometry{0, 0, 320, 200}));
  EXPECT_TRUE(ShowsFireworks(host, 320, 200));
  // Nothing of the show lies outside the host's window: no saver window of its own.
  EXPECT_TRUE(test::FindByCaption(display_, "RADU:Ruvo Zarurovev 3.2").empty());

  // Keys, clicks and far mouse moves over the window are the host's.
  for (const std::vector<std::string>& input :
       std::vector<std::vector<std::string>>{{"mousemove", "50", "50"},
                                             {"mousemove", "300", "180"},
                                             {"click", "1"},
                                             {"key", "x"},
                                             {"key", "Escape"},
                                             {"mousemove", "60", "40"},
                                             {"mousemove", "310", "190"}}) {
    Xdotool(input);
  }
  EXPECT_FALSE(show->WaitExit(500));
  EXPECT_TRUE(ShowsFireworks(host, 320, 200));

  // A host that resizes its window gets the show over the new size.
  const uint32_t size[] = {400, 240};
  xcb_configure_window(display_.connection(), host,
                       XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  display_.Sync();
  EXPECT_TRUE(WaitFor([&] {
    return test::Geometry(display_, shown) == test::WindowGeometry{0, 0, 400, 240};
  }));
  EXPECT_TRUE(ShowsFireworks(host, 400, 240));
  EndsOnTerminate(*show);
}

TEST_F(HostWindowRoad, EndsWhenTheHostDestroysTheWindowOrOnAnyOfItsSignals) {
  const xcb_window_t host = HostWindow(10, 240, 160);
  auto show = Start({"--window-id", std::to_string(host)});
  ASSERT_NE(ShowWindowIn(host), 0u);
  ASSERT_TRUE(ShowsFireworks(host, 240, 160));
  display_.Destroy(host);
  EXPECT_EQ(show->WaitExit(500), 0);

  for (const int signal : {SIGINT, SIGHUP}) {
    const xcb_window_t next = HostWindow(10, 240, 160);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", next);
    auto again =
        Start({}, {std::string("XSCREENSAVER_WINDOW=") + hex});  // as xsecurelock starts it
    ASSERT_TRUE(ShowsFireworks(next, 240, 160)) << signal;
    again->Signal(signal);
    EXPECT_EQ(again->WaitEndingSignal(500), signal);
    display_.Destroy(next);
  }
}

TEST_F(HostWindowRoad, AWindowThatDoesNotExistIsSaidAndGivesStatusOne) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--window-id", "123456789"}, {"--window-id"}}) {
    auto show = Start(arguments);
    EXPECT_EQ(show->WaitExit(5000), 1) << arguments.size();
  }
}

TEST_F(HostWindowRoad, RootDrawsOnTheRootWindow) {
  auto show = Start({"--root"});
  const int width = test::ScreenWidth(display_), height = test::ScreenHeight(display_);
  EXPECT_TRUE(ShowsFireworks(display_.root(), width, height));
  EndsOnTerminate(*show);
}

TEST_F(HostWindowRoad, TwoInstancesRunSideBySide) {
  // The host starts one program per monitor, each with its own window.
  const xcb_window_t left = HostWindow(0, 200, 150);
  const xcb_window_t right = HostWindow(220, 200, 150);
  auto first = Start({"--root"}, {"XSCREENSAVER_WINDOW=" + std::to_string(left)});
  auto second = Start({"--root"}, {"XSCREENSAVER_WINDOW=" + std::to_string(right)});
  EXPECT_TRUE(ShowsFireworks(left, 200, 150));
  EXPECT_TRUE(ShowsFireworks(right, 200, 150));
  EXPECT_TRUE(first->Running());
  EXPECT_TRUE(second->Running());
  EndsOnTerminate(*first);
  EXPECT_TRUE(second->Running());
  EndsOnTerminate(*second);
}

}  // namespace
}  // namespace ruvo
