// The zarurovev program on a real X server: the single-instance tests by
// window caption, and the "/A" switch that ends at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempConfigHome.h"
#include "tests/support/X11TestWindows.h"

namespace ruvo {
namespace {

using test::X11TestDisplay;

// Runs zarurovev with the arguments and returns its exit status (-1 when it
// had to be killed after 30 seconds or did not exit normally).
int RunZarurovev(const std::vector<std::string>& arguments) {
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>(ZARUROVEV_PATH)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    unsetenv("QT_QPA_PLATFORM");
    execv(ZARUROVEV_PATH, argv.data());
    _exit(127);
  }
  int status = 0;
  for (int waited = 0; waited < 3000; ++waited) {
    if (waitpid(child, &status, WNOHANG) == child) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ok()) << "needs the X server of xvfb-run";
    // Watch the root for windows that get mapped while zarurovev runs.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(display_.connection(), display_.root(), XCB_CW_EVENT_MASK, &mask);
    display_.Sync();
  }

  // Forgets the events so far.
  void DrainEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(display_.connection())) std::free(event);
  }

  // How many windows were mapped since the last drain.
  int MappedWindows() {
    display_.Sync();
    int mapped = 0;
    while (xcb_generic_event_t* event = xcb_poll_for_event(display_.connection())) {
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) ++mapped;
      std::free(event);
    }
    return mapped;
  }

  ptrdiff_t StackPosition(xcb_window_t window) {
    const auto stack = display_.Stack();
    return std::find(stack.begin(), stack.end(), window) - stack.begin();
  }

  test::TempConfigHome home_;
  X11TestDisplay display_;
};

TEST_F(SingleInstance, AnOpenPropertiesDialogIsRaisedInsteadOfASecond) {
  const xcb_window_t dialog = display_.CreateWindow("Ruvo Zarurovev Properties");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"/C"}, {"/c:1234"}, {"   "}}) {
    const xcb_window_t cover = display_.CreateWindow("Some other program");
    ASSERT_LT(StackPosition(dialog), StackPosition(cover));
    DrainEvents();
    EXPECT_EQ(RunZarurovev(arguments), 0) << (arguments.empty() ? "" : arguments[0]);
    EXPECT_EQ(MappedWindows(), 0);
    EXPECT_GT(StackPosition(dialog), StackPosition(cover));
    display_.Destroy(cover);
  }
}

TEST_F(SingleInstance, TheDialogCaptionIsFoundInEitherNameProperty) {
  for (const auto name : {X11TestDisplay::Name::NetWmOnly, X11TestDisplay::Name::WmOnly}) {
    const xcb_window_t dialog = display_.CreateWindow("Ruvo Zarurovev Properties", name);
    EXPECT_EQ(RunZarurovev({"/c"}), 0);
    display_.Destroy(dialog);
  }
}

TEST_F(SingleInstance, PasswordChangeEndsAtOnceWithNoWindow) {
  DrainEvents();
  EXPECT_EQ(RunZarurovev({"/A", "1234"}), 0);
  EXPECT_EQ(MappedWindows(), 0);
}

TEST_F(SingleInstance, ARunningSaverStopsASecondOne) {
  const xcb_window_t saver = display_.CreateWindow("RADU:Ruvo Zarurovev 3.2");
  DrainEvents();
  EXPECT_EQ(RunZarurovev({"/s"}), 0);
  EXPECT_EQ(MappedWindows(), 0);
  display_.Destroy(saver);
}

}  // namespace
}  // namespace ruvo
