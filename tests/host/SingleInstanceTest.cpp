// The zarurovev program on a real X server: the single-instance tests by
// window caption and of the full-screen show, and the "/A" switch that ends
// at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"
#include "tests/support/X11TestSession.h"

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
    display_.WatchMappedWindows();
  }

  // Forgets the windows mapped so far.
  void DrainEvents() { display_.MappedWindows(); }

  // How many windows were mapped since the last drain.
  int MappedWindows() { return display_.MappedWindows(); }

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

// A full-screen show of the program runs: a template, a second "/S" and any
// other line of the full-screen show end at once, open no window and store
// nothing of the template's.
TEST_F(SingleInstance, ARunningShowStopsATemplateAndASecondShow) {
  test::TempFolder folder;
  const std::string night = (folder.path() / "night.fwx").string();
  test::WriteWhole(night, "\r\n[Zarurovev]\r\nFireWorks=7\r\n");
  auto show = test::StartProgram(ZARUROVEV_PATH, {"/S"}, folder.path().string());
  ASSERT_NE(test::WaitForWindowByCaption(display_, test::kSaverCaption), 0u);
  DrainEvents();
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{night}, {"/S"}, {"/s"}, {"-x"}}) {
    EXPECT_EQ(RunZarurovev(arguments), 0) << arguments[0];
  }
  EXPECT_EQ(MappedWindows(), 0);
  EXPECT_EQ(ReadSettingString("Zarurovev", "FireWorks", "<none>"), "<none>");
  EXPECT_TRUE(show->Running());
  show->Signal(SIGTERM);
  show->WaitExit(10000);
}

// Full-screen shows started at the same instant, before any has a window to
// be found by: one runs, the others end at once.
TEST_F(SingleInstance, OfShowsStartedAtTheSameInstantOneRuns) {
  test::TempFolder folder;
  const std::string night = (folder.path() / "night.fwx").string();
  test::WriteWhole(night, "\r\n[Zarurovev]\r\nFireWorks=7\r\n");
  std::vector<std::unique_ptr<test::ChildProcess>> shows;
  for (const char* line : {"/S", "/s", "/S", night.c_str()}) {
    shows.push_back(test::StartProgram(ZARUROVEV_PATH, {line}, folder.path().string()));
  }
  const auto running = [&] {
    return std::count_if(shows.begin(), shows.end(), [](auto& show) { return show->Running(); });
  };
  EXPECT_TRUE(test::WaitFor([&] { return running() == 1; }, 30000)) << running() << " run";
  for (auto& show : shows) {
    if (!show->Running()) {
      EXPECT_EQ(show->WaitExit(0), 0);
    }
  }
  EXPECT_NE(test::WaitForWindowByCaption(display_, test::kSaverCaption), 0u);
  EXPECT_EQ(test::FindByCaption(display_, test::kSaverCaption).size(), 1u);
  for (auto& show : shows) show->Signal(SIGTERM);
  for (auto& show : shows) show->WaitExit(10000);
}

}  // namespace
}  // namespace ruvo
