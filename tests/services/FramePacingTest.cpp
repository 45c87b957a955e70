/*
 * Checks frame timing through state shared by the whole process: the limit, count, pacing values,
 * stop flag and display mode are set through the references their functions return, then one call
 * is judged by its result and by what it changed. Single-shot timers serve as probes, since they
 * fire only if the waiting code runs Qt's events.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTimer>

#include "services/FramePacing.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"

namespace ruvo {
namespace {

class FramePacingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QGuiApplication keeps referring to argc and argv, so they are static like the application
    // itself.
    static int argc = 1;
    static char name[] = "frame_pacing_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
  }
  void SetUp() override {
    // Both values outlive a test, and a stop flag left set by one would end the next one's wait
    // early.
    StopFlag() = false;
    DisplayMode() = kDisplayModeDialog;
  }
};

TEST_F(FramePacingTest, TheBudgetCountsFramesOnlyWhenThereIsOne) {
  ThemeFrameLimit() = 100;
  ThemeFrameCount() = 0;
  // With a limit of 100, calls 1 to 100 are within the budget and call 101 is due. Later calls
  // stay due and still count, hence 102; with a limit of 0 the count stands still.
  for (int frame = 1; frame <= 100; ++frame) ASSERT_FALSE(EffectCycleDue()) << frame;
  EXPECT_TRUE(EffectCycleDue());
  EXPECT_TRUE(EffectCycleDue());
  EXPECT_EQ(ThemeFrameCount(), 102);
  ThemeFrameLimit() = 0;
  EXPECT_FALSE(EffectCycleDue());
  EXPECT_EQ(ThemeFrameCount(), 102);
}

TEST_F(FramePacingTest, AFrameLastsAtLeastTheFrameDelay) {
  Pacing().FrameDelayMs = 30;
  Pacing().FrameStartTick = TickCount();
  EXPECT_FALSE(FrameDelay());
  // One tick less than the delay is accepted, because both readings are whole ticks.
  EXPECT_GE(TickCount() - Pacing().FrameStartTick, 29u);
}

TEST_F(FramePacingTest, EventsRunWhileTheFrameWaitsAndTheirStopEndsIt) {
  Pacing().FrameDelayMs = 200;
  Pacing().FrameStartTick = TickCount();
  bool handled = false;
  QTimer::singleShot(20, [&] {
    handled = true;
    StopFlag() = true;
  });
  EXPECT_TRUE(FrameDelay());
  EXPECT_TRUE(handled);
}

TEST_F(FramePacingTest, ASetStopFlagEndsTheFrameAfterOnePump) {
  Pacing().FrameDelayMs = 500;
  Pacing().FrameStartTick = TickCount();
  bool pumped = false;
  QTimer::singleShot(0, [&] { pumped = true; });
  StopFlag() = true;
  EXPECT_TRUE(FrameDelay());
  EXPECT_TRUE(pumped);
  EXPECT_LT(TickCount() - Pacing().FrameStartTick, 400u);
}

TEST_F(FramePacingTest, TheHostPreviewEndsWhenItsHostWindowIsGone) {
  Pacing().FrameDelayMs = 0;
  DisplayMode() = kDisplayModeHostPreview;
  PreviewParentHwnd() = 0;  // no such window
  // The wait itself sets the stop flag here, so it is cleared by hand before dialog mode is tried.
  EXPECT_TRUE(FrameWait());
  EXPECT_TRUE(StopFlag());
  StopFlag() = false;
  DisplayMode() = kDisplayModeDialog;
  EXPECT_FALSE(FrameWait());
  EXPECT_FALSE(StopFlag());
}

TEST_F(FramePacingTest, OnlyTheFirstSixWarmupPausesPumpEvents) {
  for (int call = 1; call <= 6; ++call) {
    bool pumped = false;
    QTimer::singleShot(0, [&] { pumped = true; });
    WarmupPause();
    EXPECT_TRUE(pumped) << call;
  }
  bool pumped = false;
  QTimer::singleShot(0, [&] { pumped = true; });
  WarmupPause();
  EXPECT_FALSE(pumped);
  // The seventh timer is still pending and holds a reference to the local pumped, so it has to
  // fire before the test returns.
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace ruvo
