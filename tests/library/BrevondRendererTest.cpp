/*
 * Drives the routine that moves, ages and draws particles along a closed spline path, mostly
 * comparing exact values. A test fills the parallel particle arrays, makes one or more calls, then
 * reads the arrays, the frame and gBrevond. A particle with a life of 0 or less is born anew
 * during the call; the others go on from their stored values, with positions counted in knots
 * along the circuit. The angles, start table and view knots in gBrevond outlast both call and
 * test, so results that rest on them need a reset, values set beforehand, or a process in which
 * nothing has changed them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "library/BrevondRenderer.h"
#include "library/PlotList.h"
#include "library/RandomTable.h"
#include "library/RuvoM6.h"
#include "library/Truncate.h"
#include "tests/library/RendererTestSupport.h"

namespace ruvo {
namespace {

using test::DecodableConeTable;
using test::LevelOf;
using test::RowOf;
using test::TestFrame;

constexpr float kTwoPi = 6.2831855f;

// With these defaults the angles stand still and every birth is a ring particle, so a test names
// just the values it is about.
struct BrevondArgs {
  int32_t reset = 0, spokes = 1, freeShare = 0;
  float ringRadius = 0.1f, speedFactor = 1.0f, spin = 0.0f, clustering = 0.0f, pulseRate = 0.0f;
};

class BrevondRendererTest : public ::testing::Test {
 protected:
  // The frame below is 72 x 56, larger than this drawable area, so a pixel written beyond the
  // width or bottom still lands in memory the test can count.
  static constexpr int32_t kWidth = 64, kBottom = 48, kCentreX = 32, kCentreY = 24;

  void SetUp() override {
    InitRandomArray();
    // Eight knots on a circle of radius 2 around (0, 0, 6), seen from the origin.
    SetKnots(8);
  }
  // The knots lie at depths from 4 to 8, so the whole path stays in front of an eye at the origin.
  void SetKnots(int32_t count) {
    knotX.resize(count);
    knotY.assign(count, 0.0f);
    knotZ.resize(count);
    for (int32_t i = 0; i < count; ++i) {
      knotX[i] = static_cast<float>(2.0 * std::cos(i * 2.0 * M_PI / count));
      knotZ[i] = static_cast<float>(6.0 + 2.0 * std::sin(i * 2.0 * M_PI / count));
    }
  }
  // The seven arrays must stay equally long, because the length of life is passed as the particle
  // count for all of them.
  void AddParticle(int32_t l, int32_t f, float p, float s, float rx = 0.0f, float ry = 0.0f) {
    life.push_back(l);
    fade.push_back(f);
    position.push_back(p);
    speed.push_back(s);
    ringX.push_back(rx);
    ringY.push_back(ry);
    depth.push_back(0.0f);
  }
  void Call(const BrevondArgs& a = {}, int32_t width = kWidth, int32_t bottom = kBottom) {
    CallWithKnots(static_cast<int32_t>(knotX.size()), a, width, bottom);
  }
  // The knot count is separate from the arrays so that tests can pass zero, a negative number or
  // more than the limit. The eye at the origin and the identity matrix leave the knots unchanged
  // in view space.
  void CallWithKnots(int32_t knots, const BrevondArgs& a = {}, int32_t width = kWidth,
                     int32_t bottom = kBottom) {
    SetBrightBrevondC(kCentreX, kCentreY, width, frame.stride, bottom, frame.pixels.data(),
                      table.data(), knots, knotX.data(), knotY.data(), knotZ.data(), 20.0f, 0.0f,
                      0.0f, 0.0f, kIdentity, a.reset, static_cast<int32_t>(life.size()), a.spokes,
                      a.freeShare, a.ringRadius, a.speedFactor, a.spin, a.clustering, a.pulseRate,
                      life.data(), fade.data(), position.data(), speed.data(), ringX.data(),
                      ringY.data(), depth.data(), 0, 0, 0, 0, 0, 0, 0, 0, 0);
  }

  static constexpr float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  TestFrame frame{72, 56};
  // Each entry of this table tells its own row and level, so a lit pixel shows which entry was
  // used to draw it.
  std::vector<uint32_t> table = DecodableConeTable();
  std::vector<float> knotX, knotY, knotZ;
  std::vector<int32_t> life, fade;
  std::vector<float> position, speed, ringX, ringY, depth;
};

// A reset clears the angles before the step is added, so the first value is one step and not 0.
// The second call reaches 4 + 4 = 8, which lies above two pi and wraps to about 1.717.
TEST_F(BrevondRendererTest, AnglesStepEveryCallWrapBelowTwoPiAndResetToZero) {
  BrevondArgs a;
  a.reset = 1;
  a.spin = 4.0f;
  a.pulseRate = 0.25f;
  Call(a);
  EXPECT_EQ(gBrevond.spinAngle, 4.0f);
  EXPECT_EQ(gBrevond.pulseAngle, 0.25f);
  a.reset = 0;
  Call(a);
  EXPECT_EQ(gBrevond.spinAngle, 8.0f - kTwoPi);
  EXPECT_EQ(gBrevond.pulseAngle, 0.5f);
  a.reset = 1;
  Call(a);
  EXPECT_EQ(gBrevond.spinAngle, 4.0f);
  EXPECT_EQ(gBrevond.pulseAngle, 0.25f);
}

TEST(BrevondStartTable, ResetFillsItFromTheLibraryGenerator) {
  const float knot = 0.0f;
  const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  uint32_t pixel = 0;
  // With a particle count of 0 the particle arrays may be null, and the zero width and bottom
  // leave nothing to draw; the call is there for its reset alone.
  auto reset = [&] {
    SetBrightBrevondC(0, 0, 0, 0, 0, &pixel, nullptr, 1, &knot, &knot, &knot, 1.0f, 0, 0, 0,
                      identity, 1, 0, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  };
  reset();
  // The generator's first values in a fresh process are 41 and 18467.
  EXPECT_EQ(gBrevond.startTable[0], static_cast<float>(3.0 * std::pow(41 / 32768.0, 6.0)));
  // The sixth power crowds the births near the start of the path: 18467 / 32768 is about 0.564,
  // and its sixth power times 3 is just 0.096. These two values need a process in which nothing
  // has drawn from the generator yet, since each reset moves the sequence on.
  EXPECT_EQ(gBrevond.startTable[1], static_cast<float>(3.0 * std::pow(18467 / 32768.0, 6.0)));
  for (float t : gBrevond.startTable) {
    ASSERT_GE(t, 0.0f);
    ASSERT_LT(t, 3.0f);
  }
  const float first = gBrevond.startTable[0];
  reset();
  EXPECT_NE(gBrevond.startTable[0], first);  // the sequence goes on
}

TEST_F(BrevondRendererTest, RingParticleBornAtTheStartIsAtFullLife) {
  AddParticle(0, 0, 0.0f, 0.0f);
  // The low four bits give n from 1 to 16, which sets both fade and speed. With n = 3 the fade is
  // 48, the speed 0.07 and the life after the call 4047. Birth, first move and first ageing happen
  // in the same call.
  const int32_t n = (gRandomTable.entries[1] & 15) + 1;
  Call();  // no reset: the start table is all zeros
  EXPECT_EQ(fade[0], 16 * n);
  EXPECT_EQ(speed[0], static_cast<float>(n + 4) * 1.0f * 0.01f);
  EXPECT_EQ(position[0], speed[0]);
  EXPECT_EQ(life[0], 4095 - fade[0]);
  EXPECT_NEAR(std::hypot(ringX[0], ringY[0]), 0.1f, 1e-6);
  EXPECT_EQ(depth[0], 0.0f);
  // Drawn in the frame of its birth at level 63.
  ASSERT_EQ(frame.Lit(), 1);
  EXPECT_EQ(LevelOf(frame.LitPixels()[0]), 63);
}

TEST_F(BrevondRendererTest, LaterBirthsAlongThePathStartDimmer) {
  // Every entry gets the same value, so it does not matter which one the birth picks. A start at
  // 2.25 costs 2.25 * 4096 / 3 = 3072 of the life.
  for (float& t : gBrevond.startTable) t = 2.25f;
  AddParticle(-5, 0, 0.0f, 0.0f);
  Call();
  EXPECT_EQ(life[0], 1023 - fade[0]);  // 4095 - 3072
  EXPECT_EQ(position[0], 2.25f + speed[0]);
}

TEST_F(BrevondRendererTest, FreeParticlesCreepBackFromTwelfthsOfAKnot) {
  for (int i = 0; i < 50; ++i) AddParticle(0, 0, 0.0f, 0.0f);
  BrevondArgs a;
  a.freeShare = 32768;  // every birth is free
  a.ringRadius = 0.5f;
  Call(a);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(speed[i], -0.000125f);
    // Taking the one backward step off again and rounding to twelfths recovers the exact start, so
    // the comparisons below can be exact. A start at 1.5 gives a life of 4095 - 2048 = 2047 before
    // the fade.
    const float t = std::round((position[i] + 0.000125f) * 12.0f) / 12.0f;
    EXPECT_GE(t, 0.0f);
    EXPECT_LT(t, 2.0f);
    EXPECT_EQ(position[i], t + -0.000125f) << i;
    EXPECT_EQ(life[i], 4095 + TruncToInt(-t * 4096.0f / 3.0f) - fade[i]) << i;
    EXPECT_NEAR(std::hypot(ringX[i], ringY[i]), 0.5f, 1e-6);
  }
}

TEST_F(BrevondRendererTest, EvenParticlesGatherOnOneSideOfTheSpokeAndOddOnTheOther) {
  for (int i = 0; i < 200; ++i) AddParticle(0, 0, 0.0f, 0.0f);
  BrevondArgs a;
  // One spoke makes the step a full turn, so half a step is half a turn to either side of the x
  // axis. The sign of ringY then tells the side; the tolerance covers the sine near half a turn,
  // which is not exactly 0 in floats.
  a.reset = 1;  // spin angle 0; one spoke; clustering 0 spreads up to half a step
  a.ringRadius = 1.0f;
  Call(a);
  for (int i = 0; i < 200; ++i) {
    if (i % 2 == 0) {
      EXPECT_LE(ringY[i], 1e-6f) << i;
    } else {
      EXPECT_GE(ringY[i], -1e-6f) << i;
    }
  }
}

TEST_F(BrevondRendererTest, OneCallMovesAgesAndColoursByThePathPosition) {
  AddParticle(3000, 48, 1.5f, 0.25f, 0.05f, -0.05f);
  Call();
  EXPECT_EQ(life[0], 3000 - 48);
  EXPECT_EQ(position[0], 1.75f);
  EXPECT_EQ(ringX[0], 0.05f);
  EXPECT_EQ(ringY[0], -0.05f);
  float px, py, pz;
  // The particle is drawn after its move, at 1.5 + 0.25 = 1.75. That is the piece starting at knot
  // 1, three quarters along, and a piece takes four knots in a row.
  BrevondSplinePoint(px, py, pz, 0.75f, 1, 2, 3, 4);
  const float f = 20.0f / pz;
  const int32_t x = TruncToInt((px + 0.05f) * f + 32.0f);
  const int32_t y = TruncToInt(24.0f - (py - 0.05f) * f);
  // The pixel lands one column right and two rows below the projected point; the drawing tests
  // further down depend on the same offset.
  const uint32_t pixel = frame.At(x + 1, y + 2);
  // The 1024 rows are spread over the circuit: with 8 knots each knot takes 128, so position 1.75
  // gives row 224.
  EXPECT_EQ(RowOf(pixel), TruncToInt(1.75f * (1024.0f / 8.0f)));
  EXPECT_EQ(LevelOf(pixel), 3000 >> 6);
  EXPECT_EQ(frame.Lit(), 1);
}

TEST_F(BrevondRendererTest, ViewKnotsAreTheKnotsSeenFromTheEyeRepeatedAfterTheLast) {
  const float m[9] = {0.5f, 1.0f, -1.0f, 2.0f, 0.0f, 0.25f, -0.5f, 1.5f, 1.0f};
  SetBrightBrevondC(kCentreX, kCentreY, kWidth, frame.stride, kBottom, frame.pixels.data(),
                    table.data(), 8, knotX.data(), knotY.data(), knotZ.data(), 20.0f, 0.5f, -1.0f,
                    2.0f, m, 0, 0, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Entries 8 to 11 repeat knots 0 to 3, so a piece near the end can read past the last knot
  // without wrapping its indexes.
  for (int32_t i = 0; i < 12; ++i) {
    const int32_t k = i % 8;
    const float dx = knotX[k] - 0.5f, dy = knotY[k] + 1.0f, dz = knotZ[k] - 2.0f;
    EXPECT_EQ(gBrevond.viewX[i], m[0] * dx + m[1] * dy + m[2] * dz) << i;
    EXPECT_EQ(gBrevond.viewY[i], m[3] * dx + m[4] * dy + m[5] * dz) << i;
    EXPECT_EQ(gBrevond.viewZ[i], m[6] * dx + m[7] * dy + m[8] * dz) << i;
  }
}

// The curve passes near the knots, not through them: at the start of a piece the weights are 1, 4
// and 1 sixths, giving 13 / 6 for knots 1, 2 and 4. Each check reads another axis, so all three
// are covered.
TEST(BrevondSpline, IsTheUniformCubicBSpline) {
  const float knots[4] = {1.0f, 2.0f, 4.0f, 8.0f};
  for (int i = 0; i < 4; ++i) gBrevond.viewX[i] = gBrevond.viewY[i] = gBrevond.viewZ[i] = knots[i];
  float x, y, z;
  BrevondSplinePoint(x, y, z, 0.0f, 0, 1, 2, 3);
  EXPECT_FLOAT_EQ(x, (1.0f + 4 * 2.0f + 4.0f) / 6);
  BrevondSplinePoint(x, y, z, 1.0f, 0, 1, 2, 3);
  EXPECT_FLOAT_EQ(y, (2.0f + 4 * 4.0f + 8.0f) / 6);
  BrevondSplinePoint(x, y, z, 0.5f, 0, 1, 2, 3);
  EXPECT_FLOAT_EQ(z, (0.125f * 1 + 2.875f * 2 + 2.875f * 4 + 0.125f * 8) / 6);
}

TEST_F(BrevondRendererTest, PositionsWrapOnTheCircuitAndNeverHang) {
  // The end of the circuit is exclusive, so 1 + 7 = 8 becomes 0. More than one turn may come off
  // at once: 7.5 + 16.25 = 23.75 loses 16 and leaves 7.75. Negative positions are not wrapped. All
  // values are exact in binary, so they can be compared for equality.
  struct Case {
    float from, step, to;
  } cases[] = {{7.5f, 0.75f, 0.25f},
               {1.0f, 7.0f, 0.0f},
               {7.5f, 16.25f, 7.75f},
               {7.5f, 0.25f, 7.75f},
               {2.0f, -3.0f, -1.0f}};
  for (const Case& c : cases) {
    life = {4000};
    fade = {0};
    position = {c.from};
    speed = {c.step};
    ringX = ringY = depth = {0.0f};
    Call();
    EXPECT_EQ(position[0], c.to) << c.from << " + " << c.step;
  }
  // At these sizes taking 8 away leaves a float unchanged, so wrapping by repeated subtraction
  // would never end. The check is written as a negation because an infinite step may leave a NaN,
  // which is accepted.
  const float huge[] = {1e30f, std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::infinity()};
  for (float step : huge) {
    position = {0.5f};
    speed = {step};
    Call();
    EXPECT_FALSE(position[0] >= 8.0f) << step;
  }
}

TEST_F(BrevondRendererTest, ParticlesAtOrBelowTheStartAgeButAreNotDrawn) {
  // The first particle crosses the start, 0.0001 - 0.000125 being negative, and the second stays
  // exactly on it. Neither is drawn, yet both lose their fade of 16.
  AddParticle(1000, 16, 0.0001f, -0.000125f);
  AddParticle(1000, 16, 0.0f, 0.0f);
  Call();
  EXPECT_LT(position[0], 0.0f);
  EXPECT_EQ(life[0], 984);
  EXPECT_EQ(life[1], 984);
  EXPECT_EQ(frame.Lit(), 0);
}

TEST_F(BrevondRendererTest, WithoutKnotsNothingMovesOrDrawsAndTheAnglesStillTurn) {
  // This particle is dead and due for a birth; its life staying 0 shows that births are skipped as
  // well.
  AddParticle(0, 0, 1.0f, 0.5f);
  AddParticle(100, 16, 1.0f, 0.5f);
  BrevondArgs a;
  a.spin = 0.5f;
  for (int32_t knots : {0, -3}) {
    const float spinBefore = gBrevond.spinAngle;
    CallWithKnots(knots, a);
    EXPECT_EQ(gBrevond.spinAngle, spinBefore + 0.5f);
  }
  EXPECT_EQ(life, (std::vector<int32_t>{0, 100}));
  EXPECT_EQ(position, (std::vector<float>{1.0f, 1.0f}));
  EXPECT_EQ(frame.Lit(), 0);
}

TEST_F(BrevondRendererTest, KnotCountAboveTheViewArraysIsHeldAtTheirSize) {
  SetKnots(1100);
  // With the count held at 1004 this particle moves to 1003.75, still inside the last piece, so it
  // does not wrap.
  AddParticle(4000, 0, 1003.5f, 0.25f);
  CallWithKnots(1100);
  // The path closes after knot 1003; knot 1004 of the caller is not used.
  EXPECT_EQ(gBrevond.viewX[kBrevondMaxKnots], gBrevond.viewX[0]);
  EXPECT_EQ(position[0], 1003.75f);
}

TEST_F(BrevondRendererTest, LivesAboveFullAreDrawnAtTheTopLevel) {
  // 5000 >> 6 is 78, past the top level of 63, so the level has to be limited before the table is
  // read.
  AddParticle(5000, 0, 1.0f, 0.0f);
  Call();
  ASSERT_EQ(frame.Lit(), 1);
  EXPECT_EQ(LevelOf(frame.LitPixels()[0]), 63);
  EXPECT_EQ(RowOf(frame.LitPixels()[0]), 128);
}

TEST_F(BrevondRendererTest, LeavesTheSharedPlotStaticsAlone) {
  // The record gets recognisable values, and the call does draw a pixel, so a drawing path that
  // went through the shared record would show up as a change.
  const PlotStatics before{5, 6, 7, table.data() + 64};
  gPlot = before;
  AddParticle(3000, 16, 1.0f, 0.1f);
  Call();
  test::ExpectPlotStatics(before);
  EXPECT_EQ(frame.Lit(), 1);
}

// The first drawable column is 1 and the first row 2, so a width of 1 or a bottom of 2 already
// leaves no room.
TEST_F(BrevondRendererTest, DrawingLimitOfZeroOrLessDrawsNothing) {
  AddParticle(3000, 0, 1.0f, 0.0f);
  struct Case {
    int32_t width, bottom;
  } cases[] = {{1, kBottom}, {0, kBottom}, {-7, kBottom}, {kWidth, 2}, {kWidth, -1}};
  for (const Case& c : cases) {
    Call(BrevondArgs{}, c.width, c.bottom);
    EXPECT_EQ(frame.Lit(), 0) << c.width << " x " << c.bottom;
  }
}

TEST_F(BrevondRendererTest, NeverWritesOutsideTheDrawableArea) {
  for (int i = 0; i < 3000; ++i) AddParticle(0, 0, 0.0f, 0.0f);
  BrevondArgs a;
  a.reset = 1;
  a.spokes = 5;
  a.freeShare = 8000;
  a.ringRadius = 3.0f;
  a.speedFactor = 5.0f;
  a.spin = 0.05f;
  a.clustering = 3.0f;
  a.pulseRate = 0.1f;
  // Only the first call resets, so angles and births run on through all 60. The frame is not
  // cleared in between, so a stray pixel from any of the calls is still there for the final count.
  for (int f = 0; f < 60; ++f) {
    Call(a);
    a.reset = 0;
  }
  EXPECT_GT(frame.Lit(), 0);
  EXPECT_EQ(frame.LitOutside(1, kWidth - 1, 2, kBottom - 1), 0);
}

TEST_F(BrevondRendererTest, BrighterWinsWhateverTheQueueOrder) {
  // Both particles share one position and ring offset, hence one pixel. Levels 46 and 15 compete
  // for it in either order, so simply keeping the last write would fail one of the rounds.
  for (bool brightFirst : {true, false}) {
    frame.pixels.assign(frame.pixels.size(), 0);
    life = brightFirst ? std::vector<int32_t>{3000, 1000} : std::vector<int32_t>{1000, 3000};
    fade = {0, 0};
    position = {1.0f, 1.0f};
    speed = {0.0f, 0.0f};
    ringX = ringY = depth = {0.0f, 0.0f};
    Call();
    ASSERT_EQ(frame.Lit(), 1);
    EXPECT_EQ(LevelOf(frame.LitPixels()[0]), 3000 >> 6);
  }
}

// The loop holds no expectations: the arrays are sized exactly to the counts, so a wrong access
// shows as a crash or a memory checker's report. The fixed seed repeats the draws, but the order
// in which the arguments of one call are drawn is left to the compiler.
TEST(BrevondRendererRandomised, InRangeArgumentsStayInsideExactBuffers) {
  test::RandomArguments random(4242);
  InitRandomArray();
  const std::vector<uint32_t> table = DecodableConeTable();
  for (int round = 0; round < 30; ++round) {
    auto [width, bottom, stride, frame] = random.MakeFrame(2);
    const int32_t knots = random.Between(1, kBrevondMaxKnots), count = random.Between(0, 3000);
    std::vector<float> kx(knots), ky(knots), kz(knots);
    for (int32_t i = 0; i < knots; ++i) {
      kx[i] = random.Real(-5, 5);
      ky[i] = random.Real(-5, 5);
      kz[i] = random.Real(-2, 12);
    }
    float m[9];
    for (float& v : m) v = random.Real(-1, 1);
    std::vector<int32_t> life(count), fade(count);
    std::vector<float> position(count), speed(count), rx(count), ry(count), depth(count);
    for (int32_t i = 0; i < count; ++i) {
      life[i] = random.Between(-100, 4095);
      // These are the same fades a birth gives, 16 to 256 in steps of 16.
      fade[i] = 16 * random.Between(1, 16);
      position[i] = random.Real(-1, static_cast<float>(knots));
      speed[i] = random.Real(-0.01f, 0.3f);
      rx[i] = random.Real(-1, 1);
      ry[i] = random.Real(-1, 1);
      depth[i] = random.Real(-1, 1);
    }
    const int32_t spokes = random.Between(1, 12), freeShare = random.Between(0, 32768);
    const float scale = random.Real(-100, 300), ringRadius = random.Real(0, 2),
                speedFactor = random.Real(0, 10), spin = random.Real(-1, 1),
                clustering = random.Real(0, 10), pulseRate = random.Real(-1, 1);
    // Ten calls in a row let particles age, die and be born again. The first one always resets, so
    // the start table is filled; the later ones reset at random.
    for (int f = 0; f < 10; ++f) {
      SetBrightBrevondC(random.Between(-10, width + 10), random.Between(-10, bottom + 10), width,
                        stride, bottom, frame.data(), table.data(), knots, kx.data(), ky.data(),
                        kz.data(), scale, random.Real(-2, 2), random.Real(-2, 2),
                        random.Real(-8, 0), m, f == 0 ? 1 : random.Between(0, 1), count, spokes,
                        freeShare, ringRadius, speedFactor, spin, clustering, pulseRate,
                        life.data(), fade.data(), position.data(), speed.data(), rx.data(),
                        ry.data(), depth.data(), 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
  }
}

}  // namespace
}  // namespace ruvo
