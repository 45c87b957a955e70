// Whole shows through the two exports: when shells start, what they report
// in their sound slot, and how a show ends.
#include <gtest/gtest.h>

#include <cstdint>

#include "library/PlotList.h"
#include "library/ShowState.h"
#include "tests/support/FireworksShow.h"

namespace ruvo {
namespace {

using test::FireworksProps;
using test::FireworksShow;

// Every burst percentage 0 but the one given (if any), which is 100 %.
void OnlyKind(FireworksProps& p, int32_t FireworksProps::*pct) {
  p.scintPct = p.multiPct = p.burstPct = p.sparkPct = p.ringPct = p.twistPct = p.decayPct = 0;
  if (pct) p.*pct = 32768;
}

FireworksShow SmallShow(int32_t shells, int32_t sparks) {
  FireworksShow show(FireworksProps{}, test::FrameValues{}, 64, 48);
  show.props().SetView(64, 48);
  show.values().shells = shells;
  show.values().sparksPerShell = sparks;
  show.values().launchSparks = sparks < 200 ? sparks : 200;
  return show;
}

int32_t Sound(FireworksShow& show, int32_t shell) {
  return show.shellLong()[shell * kShellLongSlots + kShellSoundCode];
}
int32_t State(FireworksShow& show, int32_t shell) {
  return show.shellLong()[shell * kShellLongSlots + kShellState];
}

TEST(FireworksShowTest, EachKindOfStartReportsItsSoundCode) {
  struct Case {
    const char* kind;
    int32_t FireworksProps::*pct;
    int32_t launchPct;
    int32_t state, sound;
  } cases[] = {
      {"rocket", nullptr, 32768, kShellRocket, kSoundLaunch},
      {"standard", nullptr, 0, kShellStandard, kSoundStandard},
      {"scintillator", &FireworksProps::scintPct, 0, kShellScintillating, kSoundScintillator},
      {"multi-break", &FireworksProps::multiPct, 0, kShellMultiBreak, kSoundMultiBreak},
      {"jet", &FireworksProps::burstPct, 0, kShellJet, kSoundJet},
      {"sparkler", &FireworksProps::sparkPct, 0, kShellSparkler, kSoundSparkler},
      {"ring", &FireworksProps::ringPct, 0, kShellStandard, kSoundRing},
      {"twister", &FireworksProps::twistPct, 0, kShellTwister, kSoundTwister},
      {"decay", &FireworksProps::decayPct, 0, kShellDecay, kSoundDecay},
  };
  for (const Case& c : cases) {
    FireworksShow show = SmallShow(2, 160);
    OnlyKind(show.props(), c.pct);
    show.values().launchPercentage = c.launchPct;
    show.Start();
    show.Frame();
    EXPECT_EQ(Sound(show, 0), c.sound) << c.kind;
    EXPECT_EQ(State(show, 0), c.state) << c.kind;
    // 160 / 64 = 2: shell 1 starts in frame 3.
    EXPECT_EQ(Sound(show, 1), kSoundNone) << c.kind;
    show.Frame();
    EXPECT_EQ(Sound(show, 0), kSoundNone) << c.kind;
    show.Frame();
    EXPECT_EQ(Sound(show, 1), c.sound) << c.kind;
  }
}

TEST(FireworksShowTest, ScintillatorsTakeEveryBurstAtFullPercentage) {
  FireworksShow show = SmallShow(1, 160);
  show.props().multiPct = show.props().burstPct = show.props().decayPct = 32768;
  show.props().scintPct = 32768;
  show.values().launchPercentage = 0;
  show.Start();
  show.Frame();
  EXPECT_EQ(State(show, 0), kShellScintillating);
}

TEST(FireworksShowTest, RocketBurstAndSecondBreakReportTheirSounds) {
  FireworksShow show = SmallShow(1, 160);
  OnlyKind(show.props(), &FireworksProps::multiPct);
  show.props().launchSteps = 3;
  show.props().multiAge = 4;
  show.Start();
  show.Frame();  // launch
  EXPECT_EQ(Sound(show, 0), kSoundLaunch);
  show.Frame();
  show.Frame();
  EXPECT_EQ(Sound(show, 0), kSoundNone);
  show.Frame();  // age 3: the burst at the top, never a rocket again
  EXPECT_EQ(Sound(show, 0), kSoundMultiBreak);
  EXPECT_EQ(State(show, 0), kShellMultiBreak);
  for (int frame = 0; frame < 3; ++frame) show.Frame();
  EXPECT_EQ(Sound(show, 0), kSoundNone);
  show.Frame();  // age 4 of the break
  EXPECT_EQ(Sound(show, 0), kSoundStandard);
  EXPECT_EQ(State(show, 0), kShellStandard);
}

TEST(FireworksShowTest, ShellsStartEverySixtyFourthOfTheirSparksInFrames) {
  // 5000 sparks: shell i starts in frame 78 i + 1.
  FireworksShow show = SmallShow(3, 5000);
  show.values().launchPercentage = 0;
  show.Start();
  int32_t firstSound[3] = {0, 0, 0};
  for (int32_t frame = 1; frame <= 160; ++frame) {
    show.Frame();
    for (int32_t i = 0; i < 3; ++i) {
      if (firstSound[i] == 0 && Sound(show, i) >= 0) firstSound[i] = frame;
    }
  }
  EXPECT_EQ(firstSound[0], 1);
  EXPECT_EQ(firstSound[1], 79);
  EXPECT_EQ(firstSound[2], 157);

  // Fewer than 64 sparks: every shell starts in the first frame.
  FireworksShow few = SmallShow(4, 63);
  few.props().multiBurst = few.props().burstCount = few.props().twistCnt = 3;
  few.props().decayCnt = 3;
  few.Start();
  few.Frame();
  for (int32_t i = 0; i < 4; ++i) EXPECT_GE(Sound(few, i), 0) << i;
}

TEST(FireworksShowTest, EndOfShowLetsEveryShellFinishOnceAndCountsThemDown) {
  // From the first frame: every shell still starts, bursts once and ends.
  FireworksShow show = SmallShow(5, 100);
  show.values().endOfShow = 1;
  show.Start();
  int32_t frames = 0;
  while (show.liveShells() > 0 && frames < 20000) {
    show.Frame();
    ++frames;
  }
  EXPECT_EQ(show.liveShells(), 0);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(State(show, i), kShellEnded) << i;
  // An ended show stays ended and reports nothing.
  show.Frame();
  EXPECT_EQ(show.liveShells(), 0);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Sound(show, i), kSoundNone);

  // Raised later, the flag ends a running show the same way.
  FireworksShow running = SmallShow(5, 100);
  running.Start();
  for (int frame = 0; frame < 300; ++frame) running.Frame();
  EXPECT_EQ(running.liveShells(), 5);
  running.values().endOfShow = 1;
  frames = 0;
  while (running.liveShells() > 0 && frames < 20000) {
    running.Frame();
    ++frames;
  }
  EXPECT_EQ(running.liveShells(), 0);
}

TEST(FireworksShowTest, AFrameAskingForMorePointsThanTheListHoldsKeepsTheFirst) {
  // 99 shells of decay stars, 101 leaders each, drawn with 25 points each:
  // over 250,000 points in one frame.
  FireworksShow show(FireworksProps{}, test::FrameValues{}, 640, 480);
  OnlyKind(show.props(), &FireworksProps::decayPct);
  show.props().decayCnt = 99;
  show.props().decayMSize = 3000.0f;
  show.props().decayMLife = 10;
  show.values().shells = 99;
  show.values().sparksPerShell = 2020;
  show.values().launchPercentage = 0;
  show.Start();
  // Every shell past its start frame: the first frame restarts them all.
  for (int32_t i = 0; i < 99; ++i)
    show.shellLong()[i * kShellLongSlots + kShellStartCounter] = 31 * i;
  show.Frame();
  show.Frame();
  EXPECT_EQ(gPlotList.fill, kPlotListCapacity);
  int64_t lit = 0;
  for (uint32_t pixel : show.frame()) lit += pixel != 0;
  EXPECT_GT(lit, 10000);
}

}  // namespace
}  // namespace ruvo
