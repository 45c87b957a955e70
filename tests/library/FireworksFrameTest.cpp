// Frame advance checks on a 40 x 40 view: centre (20, 20), projection scale
// 20, x limit 38, y limit 36, plot point (0, 0) at frame column 1, row 2.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "library/FireworksSettings.h"
#include "library/RuvoM6.h"
#include "library/ShowState.h"
#include "tests/library/RandomScript.h"
#include "tests/library/RendererTestSupport.h"
#include "tests/support/FireworksShow.h"

namespace ruvo {
namespace {

using test::FireworksShow;
using test::ScriptDraws;

constexpr int32_t kSide = 40;

// The entry of the colour table whose bytes say which entry it is.
const std::vector<uint32_t> kTable = test::DecodableConeTable();
uint32_t Entry(int32_t hue, int32_t level) { return kTable[hue * 64 + level]; }

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() : show(test::FireworksProps{}, test::FrameValues{}, kSide, kSide) {
    show.props().SetView(kSide, kSide);
  }

  // One shell of the given sparks, already past its start frame, with the
  // random table filled and the hand-made colour table.
  void Begin(int32_t sparks) {
    show.values().shells = 1;
    show.values().sparksPerShell = sparks;
    show.coneTable() = kTable;
    show.Start();
    shell()[kShellStartCounter] = 0;
  }

  int32_t* shell(int32_t i = 0) { return show.shellLong().data() + i * kShellLongSlots; }
  float* shellSingle(int32_t i = 0) { return show.shellSingle().data() + i * kShellSingleSlots; }
  int32_t* spark(int32_t j) { return show.partLong().data() + j * kPartLongSlots; }
  float* sparkSingle(int32_t j) { return show.partSingle().data() + j * kPartSingleSlots; }

  // Every burst percentage 0 but the one given, which is 100 %.
  void OnlyKind(int32_t test::FireworksProps::*pct) {
    test::FireworksProps& p = show.props();
    p.scintPct = p.multiPct = p.burstPct = p.sparkPct = p.ringPct = p.twistPct = p.decayPct = 0;
    if (pct) p.*pct = 32768;
  }

  void SetShell(int32_t state, int32_t live, int32_t group, int32_t age = 0) {
    shell()[kShellState] = state;
    shell()[kShellLiveCount] = live;
    shell()[kShellGroupSize] = group;
    shell()[kShellAge] = age;
  }
  void SetSpark(int32_t j, int32_t colour, int32_t level, float x, float y, float z, float vx = 0,
                float vy = 0, float vz = 0) {
    int32_t* s = spark(j);
    s[kSparkAlive] = 1;
    s[kSparkAge] = 0;
    s[kSparkColour] = colour;
    s[kSparkLevel] = level;
    float* p = sparkSingle(j);
    p[0] = x, p[1] = y, p[2] = z, p[3] = vx, p[4] = vy, p[5] = vz;
  }

  // The frame pixel of plot point (x, y).
  uint32_t Plot(int32_t x, int32_t y) { return show.frame()[(y + 2) * kSide + x + 1]; }
  int32_t LitPixels() {
    int32_t n = 0;
    for (uint32_t p : show.frame()) n += p != 0;
    return n;
  }

  FireworksShow show;
};

TEST_F(FrameTest, StandardSparkMovesIsProjectedDrawnAndDragged) {
  show.values().persistence = 32767;
  show.values().gravity = 0.001f;
  show.values().damping = 0.5f;
  Begin(1);
  SetShell(kShellStandard, 1, 1);
  SetSpark(0, 7, 63, 0.5f, -0.25f, 2.0f, 0.5f, 0.25f, 0.0f);
  show.Frame();
  // Moved to (1, 0, 2); f = 20 / 2 = 10: (trunc(10 + 20), trunc(0 + 20)).
  EXPECT_EQ(Plot(30, 20), Entry(7, 63));
  EXPECT_EQ(LitPixels(), 1);
  EXPECT_EQ(spark(0)[kSparkLevel], 62);
  EXPECT_EQ(spark(0)[kSparkAge], 1);
  EXPECT_EQ(shell()[kShellAge], 1);
  const float* p = sparkSingle(0);
  EXPECT_EQ(p[0], 1.0f);
  EXPECT_EQ(p[3], 0.25f);
  EXPECT_EQ(p[4], (0.25f + 0.001f) * 0.5f);
  EXPECT_EQ(p[5], 0.0f);
}

TEST_F(FrameTest, PlotLimitsTruncateTowardZeroAndDropNegatives) {
  // At z = 1 the projection is trunc(20 x + 20), trunc(20 y + 20).
  struct Case {
    float x, y;
    int32_t sx, sy;
    bool drawn;
  } cases[] = {
      {0.875f, 0.0f, 37, 20, true},     // last column
      {0.9375f, 0.0f, 38, 20, false},   // the x limit
      {-0.96875f, 0.0f, 0, 20, true},   // 0.625 -> 0
      {-1.03125f, 0.0f, 0, 20, true},   // -0.625 truncates to 0
      {-1.0625f, 0.0f, -1, 20, false},  // -1.25 -> -1
      {0.0f, 0.78125f, 20, 35, true},   // last row
      {0.0f, 0.8125f, 20, 36, false},   // the y limit
      {0.0f, -1.0f, 20, 0, true},       // first row
  };
  show.values().persistence = 32767;
  show.values().gravity = 0.0f;
  const int32_t n = static_cast<int32_t>(std::size(cases));
  Begin(n);
  SetShell(kShellStandard, n, 1);
  for (int32_t j = 0; j < n; ++j) SetSpark(j, j, 63, cases[j].x, cases[j].y, 1.0f);
  show.Frame();
  int32_t drawn = 0;
  for (int32_t j = 0; j < n; ++j) {
    const Case& c = cases[j];
    if (c.drawn) {
      ++drawn;
      // Cases 2 and 3 meet on one pixel, where the brighter entry of hue 3 wins.
      if (j != 2) {
        EXPECT_EQ(Plot(c.sx, c.sy), Entry(j, 63)) << j;
      }
      EXPECT_EQ(spark(j)[kSparkLevel], 62) << j;
    } else {
      EXPECT_EQ(spark(j)[kSparkLevel], 63) << j;  // off screen keeps its level
    }
  }
  EXPECT_EQ(LitPixels(), drawn - 1);  // cases 2 and 3 share a pixel
}

TEST_F(FrameTest, SparkBehindTheEyeIsNotDrawnButFalls) {
  show.values().persistence = 32767;
  show.values().gravity = 0.01f;
  show.values().damping = 0.5f;
  Begin(1);
  SetShell(kShellStandard, 1, 1);
  SetSpark(0, 3, 63, 0.0f, 0.0f, -0.5f, 0.0f, 0.1f, 0.0f);
  show.Frame();
  EXPECT_EQ(LitPixels(), 0);
  EXPECT_EQ(spark(0)[kSparkLevel], 63);
  EXPECT_EQ(sparkSingle(0)[4], (0.1f + 0.01f) * 0.5f);
}

TEST_F(FrameTest, LevelsFadeToTheirFloors) {
  // Black level 9: standard sparks stop at 9, jet trails (half, step 1) at 4,
  // twister trails (half, step 2 from 63) at 3. At black level 0 a twister
  // trail stops at 0, never below the table.
  struct Case {
    int32_t state, black, start, expected;
  } cases[] = {
      {kShellStandard, 9, 63, 9}, {kShellStandard, 9, 9, 9},    {kShellJet, 9, 44, 4},
      {kShellTwister, 9, 63, 3},  {kShellTwister, 0, 63, 0},    {kShellTwister, 1, 63, 0},
      {kShellTwister, 2, 63, 1},  {kShellStandard, 64, 63, 63},
  };
  for (const Case& c : cases) {
    show.props().blackLevel = c.black;
    show.props().burstAge = 99;
    show.props().burstPersist = 32767;  // trails are never re-emitted
    show.props().twistPers = 32767;
    show.values().persistence = 32767;
    show.values().gravity = 0.0f;
    show.values().damping = 1.0f;
    show.frame().assign(kSide * kSide, 0);
    Begin(2);
    SetShell(c.state, c.state == kShellStandard ? 2 : 1, c.state == kShellStandard ? 1 : 2);
    SetSpark(0, 5, c.state == kShellStandard ? c.start : 0, 0.0f, 0.0f, 1.0f);
    SetSpark(1, 5, c.start, 0.0f, 0.0f, 1.0f);
    for (int frame = 0; frame < 60; ++frame) {
      show.Frame();
      ASSERT_GE(spark(1)[kSparkLevel], 0);
    }
    EXPECT_EQ(spark(1)[kSparkLevel], c.expected) << c.state << " black " << c.black;
    // The trail is drawn with its head's hue.
    EXPECT_EQ(Plot(20, 20) & 0xFF00, Entry(5, 0) & 0xFF00);
  }
}

TEST_F(FrameTest, TwisterTrailAtBlackLevelZeroReadsLevelZeroNotBelow) {
  show.props().blackLevel = 0;
  show.props().burstAge = 99;
  show.props().twistPers = 32767;
  show.values().persistence = 32767;
  show.values().gravity = 0.0f;
  show.values().damping = 1.0f;
  Begin(2);
  SetShell(kShellTwister, 1, 2);
  SetSpark(0, 9, 0, 0.0f, 0.0f, 1.0f);
  SetSpark(1, 9, 1, 0.0f, 0.0f, 1.0f);
  show.Frame();
  EXPECT_EQ(Plot(20, 20), Entry(9, 1));
  EXPECT_EQ(spark(1)[kSparkLevel], 0);
  show.frame().assign(kSide * kSide, 0);
  show.Frame();
  EXPECT_EQ(Plot(20, 20), Entry(9, 0));
  EXPECT_EQ(spark(1)[kSparkLevel], 0);
}

TEST_F(FrameTest, LeaderWithAFixedColourIsQueuedWithItsBrightness) {
  // A sparkler leader in its first phase: colour and brightness from its
  // record; one that leaves the screen dies and lowers the live count.
  show.props().sparkAge = 2;
  show.values().gravity = 0.0f;
  show.values().damping = 1.0f;
  Begin(4);
  SetShell(kShellSparkler, 2, 2);
  SetSpark(0, 0x00405060, 0x40 + 0x50 + 0x60, 0.25f, 0.25f, 1.0f);
  SetSpark(2, 0x00FFFFFF, 765, 0.0f, 0.0f, 1.0f, 5.0f, 0.0f, 0.0f);
  show.Frame();
  EXPECT_EQ(Plot(25, 25), 0x00405060u);
  EXPECT_EQ(spark(2)[kSparkAlive], 0);
  EXPECT_EQ(shell()[kShellLiveCount], 1);
  EXPECT_EQ(shell()[kShellState], kShellSparkler);
  show.Frame();  // age 2: the survivor starts to twinkle
  EXPECT_EQ(shell()[kShellState], kShellTwinkling);
}

TEST_F(FrameTest, RocketTrailSurvivesByTheBoundOrIsReEmittedAlongTheStep) {
  // Launch persistence 0.95 to 0.05 over 35 steps: the bound at age 1 is
  // trunc((0.05 + 0.9 * 34 / 35) * 32768) = 30286.
  show.props().launchSteps = 35;
  show.props().launchPersist = 0.95f;
  show.props().launchPersEnd = 0.05f;
  show.props().launchMomPers = 0.93f;
  show.values().launchSparks = 2;
  show.values().launchEmitRadius = 0.003f;
  show.values().gravity = 0.0f;
  show.values().damping = 0.5f;
  Begin(2);
  SetShell(kShellRocket, 2, 1);
  float* rocket = shellSingle();
  rocket[0] = 0.0f, rocket[1] = 0.5f, rocket[2] = 1.0f;
  rocket[6] = 0.01f, rocket[7] = -0.02f, rocket[8] = 0.005f;
  SetSpark(0, 0xFFFFFF, 765, 0.1f, 0.2f, 1.0f, 0.01f, 0.01f, 0.0f);
  SetSpark(1, 0xFFFFFF, 765, 0.3f, 0.3f, 1.0f, 0.02f, 0.0f, 0.0f);
  ScriptDraws({30286, 30287}, {16384});
  show.Frame();

  // The rocket stepped and its velocity fell by the momentum persistence.
  EXPECT_EQ(rocket[0], 0.01f);
  EXPECT_EQ(rocket[1], 0.5f - 0.02f);
  EXPECT_EQ(rocket[2], 1.0f + 0.005f);
  EXPECT_EQ(rocket[3], 0.0f);
  EXPECT_EQ(rocket[4], 0.5f);
  EXPECT_EQ(rocket[5], 1.0f);
  EXPECT_EQ(rocket[6], 0.01f * 0.93f);
  EXPECT_EQ(rocket[7], -0.02f * 0.93f);
  // Spark 0 drew 30286: it moved, was drawn white at 765 and dragged.
  const float* moved = sparkSingle(0);
  EXPECT_EQ(moved[0], 0.1f + 0.01f);
  EXPECT_EQ(moved[3], 0.01f * 0.5f);
  EXPECT_EQ(Plot(22, 24), 0x00FFFFFFu);
  // Spark 1 drew 30287: re-emitted halfway along the rocket's step, with a
  // new velocity of the emit radius (then dragged), and not moved.
  const float* emitted = sparkSingle(1);
  EXPECT_FLOAT_EQ(emitted[0], 0.005f);
  EXPECT_FLOAT_EQ(emitted[1], 0.49f);
  EXPECT_FLOAT_EQ(emitted[2], 1.0025f);
  const float speed =
      std::sqrt(emitted[3] * emitted[3] + emitted[4] * emitted[4] + emitted[5] * emitted[5]);
  EXPECT_NEAR(speed, 0.003f * 0.5f, 1e-9);
  EXPECT_EQ(spark(1)[kSparkAlive], 1);
}

TEST_F(FrameTest, RocketRisesToItsTargetAndBurstsAtTheLaunchSteps) {
  show.props().launchSteps = 35;
  OnlyKind(&test::FireworksProps::multiPct);
  show.props().multiBurst = 1;  // one group of both sparks: spark 1 is no leader
  show.values().launchPercentage = 32768;
  show.values().launchSparks = 2;
  show.values().gravity = 0.0f;
  Begin(2);
  shell()[kShellStartCounter] = -1;
  show.Frame();  // the shell's start: a rocket
  ASSERT_EQ(shell()[kShellState], kShellRocket);
  EXPECT_EQ(shell()[kShellSoundCode], kSoundLaunch);
  const float halfHeight = gFireworks.halfHeight;
  const float* p = shellSingle();
  EXPECT_EQ(p[1], halfHeight);  // the bottom edge at depth 1
  EXPECT_EQ(p[2], 1.0f);
  const float start[3] = {p[0], p[1], p[2]};
  const float v0[3] = {p[6], p[7], p[8]};
  const float factor = gFireworks.rocketVelocityFactor;
  // Target height: (u * 1.2 - 0.9) * half height.
  const float targetY = start[1] + v0[1] / factor;
  EXPECT_GE(targetY, -0.9f * halfHeight - 1e-5f);
  EXPECT_LT(targetY, 0.3f * halfHeight + 1e-5f);

  for (int age = 1; age < 35; ++age) {
    show.Frame();
    ASSERT_EQ(shell()[kShellState], kShellRocket) << age;
    EXPECT_EQ(shell()[kShellSoundCode], kSoundNone);
  }
  // Age 35: trail sparks that fail their draw die instead of re-emitting, and
  // the rocket bursts where it is.
  ScriptDraws({32767, 32767});
  show.Frame();
  EXPECT_EQ(shell()[kShellState], kShellMultiBreak);
  EXPECT_EQ(shell()[kShellSoundCode], kSoundMultiBreak);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(p[axis], start[axis] + v0[axis] / factor, 2e-5) << axis;
  }
  EXPECT_EQ(spark(1)[kSparkAlive], 0);
}

TEST_F(FrameTest, ScintillatingLeaderFailingTheWrappedTestStaysPut) {
  show.values().persistence = 31784;  // A = 32522
  Begin(5);
  SetShell(kShellScintillating, 1, 5);
  SetSpark(0, 0x00808080, 384, 0.1f, 0.1f, 1.0f, 0.05f, 0.05f, 0.0f);
  // Age 1: w = r2 * (1024 + 31784) * 32; r2 = 0 gives 0, not above 32768.
  ScriptDraws({0, 0});
  show.Frame();
  EXPECT_EQ(sparkSingle(0)[0], 0.1f);
  EXPECT_EQ(sparkSingle(0)[3], 0.05f);
  EXPECT_EQ(LitPixels(), 0);
  // Age 2: r2 = 1 gives (2048 + 31784) * 32, above 2 * 32768: it moves.
  ScriptDraws({0, 1});
  show.Frame();
  EXPECT_EQ(sparkSingle(0)[0], 0.1f + 0.05f);
  EXPECT_GT(LitPixels(), 0);
  // A draw above A kills it; the shell, now empty, restarts.
  ScriptDraws({32523});
  show.Frame();
  EXPECT_NE(shell()[kShellState], kShellScintillating);
}

TEST_F(FrameTest, DecayStarStampFollowsItsRemainingLife) {
  // Decay size 250 over a life of 1000 frames: 0.00025 per frame of life. A
  // star at depth 1 with 1000 frames left has 999 after the frame:
  // f = 0.24975, h = trunc(7.992) = 7: X 1, X 2, cross 3, cross 7.
  show.props().decayMSize = 250.0f;
  show.props().decayMLife = 1000;
  show.values().gravity = 0.0f;
  Begin(1);
  SetShell(kShellDecay, 1, 1);
  SetSpark(0, 0x00202020, 96, 0.0f, 0.0f, 1.0f);
  spark(0)[kSparkAge] = 1000;
  show.Frame();
  EXPECT_EQ(spark(0)[kSparkAge], 999);
  const int32_t lit[][2] = {{0, 0},  {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-2, -2},
                            {2, -2}, {-2, 2},  {2, 2},  {-3, 0}, {3, 0}, {0, -3},
                            {0, 3},  {-7, 0},  {7, 0},  {0, -7}, {0, 7}};
  for (const auto& o : lit)
    EXPECT_EQ(Plot(20 + o[0], 20 + o[1]), 0x00202020u) << o[0] << "," << o[1];
  EXPECT_EQ(LitPixels(), 17);
  // With no life left the star dies and the shell finishes.
  spark(0)[kSparkAge] = 0;
  show.values().endOfShow = 1;
  show.Frame();
  EXPECT_EQ(spark(0)[kSparkAlive], 0);
  EXPECT_EQ(shell()[kShellState], kShellEnded);
  EXPECT_EQ(show.liveShells(), 0);
}

TEST_F(FrameTest, JetHeadLeavingTheScreenDiesAndItsTrailFollows) {
  show.props().burstPersist = 0;  // every trail spark fails its draw
  show.props().burstShell = 0;
  show.values().persistence = 32767;
  show.values().endOfShow = 1;
  Begin(3);
  SetShell(kShellJet, 2, 3);
  SetSpark(0, 5, 0, 0.9f, 0.0f, 1.0f, 0.2f, 0.0f, 0.0f);  // head leaves at x = 1.1
  SetSpark(1, 0, 40, 0.0f, 0.0f, 1.0f);
  SetSpark(2, 0, 40, 0.0f, 0.0f, 1.0f);
  ScriptDraws({1, 1});
  show.Frame();
  EXPECT_EQ(spark(0)[kSparkAlive], 0);
  EXPECT_EQ(spark(1)[kSparkAlive], 0);
  EXPECT_EQ(spark(2)[kSparkAlive], 0);
  EXPECT_EQ(shell()[kShellState], kShellEnded);
}

TEST_F(FrameTest, MultiBreakLeadersKeepFlyingAndBreakAgainAtTheirAge) {
  show.props().multiAge = 3;
  show.values().gravity = 0.0f;
  show.values().damping = 1.0f;
  Begin(4);
  SetShell(kShellMultiBreak, 2, 2);
  SetSpark(0, 0x00101010, 48, 5.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f);  // far off screen
  SetSpark(2, 0x00101010, 48, 0.0f, 0.0f, 1.0f);
  spark(2)[kSparkAlive] = 0;  // leaders are moved alive or not
  show.Frame();
  show.Frame();
  EXPECT_EQ(sparkSingle(0)[0], 7.0f);
  EXPECT_EQ(shell()[kShellState], kShellMultiBreak);
  show.Frame();  // age 3: the second break
  EXPECT_EQ(shell()[kShellState], kShellStandard);
  EXPECT_EQ(shell()[kShellSoundCode], kSoundStandard);
  EXPECT_EQ(shell()[kShellLiveCount], 4);
  EXPECT_EQ(shell()[kShellLoudness], 0);
  // Every spark starts at one of the two leaders' positions.
  for (int32_t j = 0; j < 4; ++j) {
    const float x = sparkSingle(j)[0];
    EXPECT_TRUE(x == 8.0f || x == 0.0f) << j << " " << x;
    EXPECT_EQ(spark(j)[kSparkLevel], 63);
  }
}

}  // namespace
}  // namespace ruvo
