/*
 * Checks the frame statistics from the formatted line up to the gathering of frames, and the
 * counting of runs at display start. The tests work on one program-wide PerfStats and on the
 * display mode, so most of them first set the state they depend on. UpdatePerfStats opens an
 * interval on its first call and builds a line only when a full interval has taken measurable
 * time; LoadPropsInitDX clears the sums and raises the run counter that fits the mode.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QTime>
#include <limits>
#include <regex>

#include "engine/PerfStats.h"
#include "services/FramePacing.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"

namespace ruvo {
namespace {

// The 59 seconds show that the time is cut to the minute, not rounded: the lines say 14:05.
const QDateTime kStamp(QDate(2024, 6, 3), QTime(14, 5, 59));

TEST(PerfStatsTest, TheStatisticsLineIsFormattedExactly) {
  struct Case {
    int64_t frames;
    int64_t ms;
    const char* line;
  };
  // The rate uses the exact milliseconds while the time shown is in whole seconds: 1500 frames in
  // 62.5 s give 24.00, yet the time reads 62 s, the even neighbour. A rate below one has no
  // leading zero.
  const Case cases[] = {
      {1500, 62500, "fps: 24.00  F: 1500  T: 00:00:01:02  06/03/2024 14:05"},
      {1, 2000, "fps: .50  F: 1  T: 00:00:00:02  06/03/2024 14:05"},
      {452340, 10000, "fps: 45234.00  F: 452340  T: 00:00:00:10  06/03/2024 14:05"},
      // One day, two hours, three minutes and four seconds.
      {93784, 93784000, "fps: 1.00  F: 93784  T: 01:02:03:04  06/03/2024 14:05"},
      // Half a second rounds to the even whole second.
      {10, 2500, "fps: 4.00  F: 10  T: 00:00:00:02  06/03/2024 14:05"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatStatsLine(c.frames, c.ms, kStamp), c.line);
}

TEST(PerfStatsTest, WithoutAThresholdNothingIsGathered) {
  PerfStats& stats = Perf();
  stats.LogThreshold = 0;
  for (int i = 0; i < 5; ++i) UpdatePerfStats(1);
  EXPECT_EQ(stats.BltMs, 0);
  EXPECT_EQ(stats.FrameCounter, 0);
  EXPECT_EQ(stats.IntervalStartTick, 0u);
  EXPECT_TRUE(stats.StatsLine.empty());
}

TEST(PerfStatsTest, TheFirstFrameOpensTheIntervalAndFewerFramesLeaveNoLine) {
  PerfStats& stats = Perf();
  stats = PerfStats{};
  stats.LogThreshold = 100;
  // One frame short of the threshold. The opening frame counts too, hence 99 below.
  for (int i = 0; i < 99; ++i) UpdatePerfStats(0);
  EXPECT_NE(stats.IntervalStartTick, 0u);
  EXPECT_EQ(stats.FrameCounter, 99);
  EXPECT_TRUE(stats.StatsLine.empty());
  EXPECT_NE(stats.MathStartTick, 0u);
}

TEST(PerfStatsTest, ALineIsBuiltOnceAnIntervalHasTakenTime) {
  PerfStats& stats = Perf();
  stats = PerfStats{};
  stats.LogThreshold = 1;
  UpdatePerfStats(0);
  EXPECT_TRUE(stats.StatsLine.empty());
  // The counter moves on by at least a millisecond.
  const uint32_t start = stats.IntervalStartTick;
  // Waits for the tick to change, since an interval of zero length gives no line.
  while (TickCount() == start) {
  }
  UpdatePerfStats(TickCount());
  // Two calls make one interval of one frame: the opening call completes none by itself.
  EXPECT_EQ(stats.IntervalCount, 1);
  EXPECT_TRUE(std::regex_match(
      stats.StatsLine,
      std::regex(R"(fps: \d*\.\d\d  F: 1  T: 00:00:00:00  \d\d/\d\d/\d{4} \d\d:\d\d)")))
      << stats.StatsLine;
}

TEST(PerfStatsTest, TheDisplayStartResetsTheSumsAndCountsTheRun) {
  test::TempConfigHome home;
  PerfStats& stats = Perf();
  stats.MathMs = stats.BlendMs = stats.BltMs = 7;
  stats.FrameCounter = 3;
  stats.StatsLine = "kept";
  Surface().RenderWidth = 320;
  Surface().RowPitch = 0;
  struct Case {
    int32_t mode;
    int32_t preview;
    int32_t saver;
  };
  // The counts add up from case to case in the same store: dialog runs raise the preview count, a
  // host preview raises neither, and a full-screen run raises only the saver count.
  const Case cases[] = {{kDisplayModeDialog, 1, 0},
                        {kDisplayModeDialog, 2, 0},
                        {kDisplayModeHostPreview, 2, 0},
                        {kDisplayModeFullScreen, 2, 1}};
  for (const Case& c : cases) {
    DisplayMode() = c.mode;
    LoadPropsInitDX();
    EXPECT_EQ(ReadSettingLong("General", "UseCountPreview", 0), c.preview);
    EXPECT_EQ(ReadSettingLong("General", "UseCountSaver", 0), c.saver);
  }
  EXPECT_EQ(stats.MathMs + stats.BlendMs + stats.BltMs + stats.FrameCounter, 0);
  EXPECT_EQ(stats.StatsLine, "kept");
  // The pitch of 0 set above is replaced by the render width.
  EXPECT_EQ(Surface().RowPitch, 320);
  EXPECT_EQ(stats.RecordedDepth, 32);
}

// A count at the largest whole number would wrap to the smallest, and every
// later full-screen run would then count as the first.
TEST(PerfStatsTest, RunCountersStopAtTheLargestWholeNumber) {
  test::TempConfigHome home;
  struct Case {
    int32_t mode;
    const char* counter;
  };
  for (const Case& c : {Case{kDisplayModeDialog, "UseCountPreview"},
                        Case{kDisplayModeFullScreen, "UseCountSaver"}}) {
    SCOPED_TRACE(c.counter);
    // One below the limit: the first run reaches 2147483647 and the second has to leave it there.
    WriteSetting("General", c.counter, std::numeric_limits<int32_t>::max() - 1);
    DisplayMode() = c.mode;
    for (int run = 0; run < 2; ++run) LoadPropsInitDX();
    EXPECT_EQ(ReadSettingString("General", c.counter, ""), "2147483647");
  }
  // The mode is program-wide, so it is put back for the tests that follow.
  DisplayMode() = kDisplayModeDialog;
}

}  // namespace
}  // namespace ruvo
