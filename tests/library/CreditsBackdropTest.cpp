/*
 * Drives the credits star field and its star sprite, and compares star state, frame pixels and
 * queued plot points with values worked out here. The fixture owns the star records, colours,
 * phase and angle; Call passes them by pointer, so each call carries on from what the last one
 * left. A call steps phase and angle, then pushes a star's drift, moves it and draws it, or
 * respawns it. Expected cosines and sines must therefore be taken before Call. The sprite tests
 * skip the star field and read the plot list, for which the plot statics must be set and the list
 * emptied first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "library/CreditsBackdrop.h"
#include "library/PlotList.h"
#include "library/RandomTable.h"
#include "library/RuvoM6.h"
#include "library/Truncate.h"
#include "tests/library/RandomScript.h"
#include "tests/library/RendererTestSupport.h"

namespace ruvo {
namespace {

using test::DecodableConeTable;
using test::LevelOf;
using test::RowOf;
using test::TestFrame;

// A thousandth of pi, so 2000 calls make one full turn.
constexpr float kAngleStep = 0.0031415927f;

class CreditsBackdropTest : public ::testing::Test {
 protected:
  static constexpr int32_t kWidth = 64, kBottom = 48, kCentreX = 32, kCentreY = 24;

  void SetUp() override { InitRandomArray(); }
  // Appends one record of eight floats and its colour together. Call takes the star count from
  // colours, so the two vectors must grow in step.
  void AddStar(float x, float y, float z, float dx, float dy, int32_t colour = 43254) {
    stars.insert(stars.end(), {x, y, z, dx, dy, 5.5f, 6.5f, 7.5f});
    colours.push_back(colour);
  }
  void Call(float speed = 0.0f, int32_t width = kWidth, int32_t bottom = kBottom) {
    DisplayCreditsVelnor(kCentreX, kCentreY, width, frame.stride, bottom, frame.pixels.data(),
                         table.data(), static_cast<int32_t>(colours.size()), stars.data(),
                         colours.data(), speed, &phase, &angle);
  }
  // The cosine and sine of the angle that the next call turns to.
  double NextCos() const { return std::cos(static_cast<double>(angle + kAngleStep)); }
  double NextSin() const { return std::sin(static_cast<double>(angle + kAngleStep)); }

  // Larger than the 64 x 48 view, so a write just past the view's edge lands on a pixel that can
  // be checked.
  TestFrame frame{72, 56};
  std::vector<uint32_t> table = DecodableConeTable();
  std::vector<float> stars;
  std::vector<int32_t> colours;
  float phase = 43253.76f;
  float angle = 1.5707964f;
};

TEST_F(CreditsBackdropTest, OneCallMovesTheStarAndStepsPhaseAndAngle) {
  AddStar(0.2f, -0.25f, 0.5f, 0.001f, 0.005f);
  // Taken before Call, because Call advances the angle they depend on.
  const double c = NextCos(), s = NextSin();
  Call(0.004f);

  EXPECT_EQ(phase, 43253.76f + 16.0f);
  EXPECT_EQ(angle, 1.5707964f + kAngleStep);
  // The drift is pushed against the angle's direction first, and the position then moves by the
  // new drift, not the old one.
  const float dx = static_cast<float>(0.001f - 0.000025f * c);
  const float dy = static_cast<float>(0.005f - 0.000025f * s);
  EXPECT_EQ(stars[3], dx);
  EXPECT_EQ(stars[4], dy);
  EXPECT_EQ(stars[0], 0.2f + dx);
  EXPECT_EQ(stars[1], -0.25f + dy);
  EXPECT_EQ(stars[2], 0.5f - 0.004f);
  EXPECT_EQ(stars[5], 5.5f);  // fields 5-7 belong to the caller
  EXPECT_EQ(stars[6], 6.5f);
  EXPECT_EQ(stars[7], 7.5f);
  EXPECT_EQ(colours[0], 43254);  // the first draw (18467) does not respawn it

  // Drawn around its projection, plot point (x, y) on frame pixel (x + 1, y + 2).
  const float k = 1.0f / stars[2];
  // x is 0.201 / 0.496 = 0.405, giving trunc(44.97) = 44; y is -0.245 / 0.496 = -0.494, giving
  // trunc(12.14) = 12.
  const int32_t x = TruncToInt(32.0f * (1.0f + stars[0] * k));
  const int32_t y = TruncToInt(24.0f * (1.0f + stars[1] * k));
  const uint32_t centre = frame.At(x + 1, y + 2);
  // 43254 is 675 * 64 + 54. The row comes from the colour, but the level 54 is dropped: the centre
  // is drawn at 63.
  EXPECT_EQ(RowOf(centre), 43254 / 64);
  EXPECT_EQ(LevelOf(centre), 63);
  EXPECT_EQ(frame.Lit(), 13);  // depth 0.496: the rings down to 0.5
}

TEST_F(CreditsBackdropTest, PhaseWrapsAt65536AndTheAngleNeverWraps) {
  struct Case {
    // 65520 + 16 reaches 65536 and becomes 0, 65519.5 stays just below, and 65530 keeps its excess
    // of 10.
    float phase, expected;
  } cases[] = {{65520.0f, 0.0f}, {65519.5f, 65535.5f}, {0.0f, 16.0f}, {65530.0f, 10.0f}};
  for (const Case& c : cases) {
    phase = c.phase;
    Call();
    EXPECT_EQ(phase, c.expected) << c.phase;
  }
  angle = 100.0f;
  Call();
  EXPECT_EQ(angle, 100.0f + kAngleStep);
}

TEST_F(CreditsBackdropTest, CountZeroStillStepsAndDrawsNothing) {
  Call();
  Call();
  // Added in two steps because each sum rounds to a float; the phase steps of 16 are exact, so one
  // 32 will do.
  EXPECT_EQ(angle, (1.5707964f + kAngleStep) + kAngleStep);
  EXPECT_EQ(phase, 43253.76f + 32.0f);
  EXPECT_EQ(frame.Lit(), 0);
}

TEST_F(CreditsBackdropTest, DepthExactlyAtTheNearestStaysAndIsDrawnWholly) {
  AddStar(0.0f, 0.0f, 0.01f, 0.0f, 0.0f);
  Call(0.0f);
  EXPECT_EQ(stars[2], 0.01f);
  EXPECT_EQ(colours[0], 43254);
  EXPECT_EQ(frame.Lit(), 29);
}

TEST_F(CreditsBackdropTest, RespawnDrawsPositionDepthAndColourInOrder) {
  AddStar(0.3f, 0.3f, 0.01f, 0.1f, 0.1f);
  const double c = NextCos(), s = NextSin();
  // Fresh table: the respawn test reads entry 1 through the Int cursor, the
  // three positions entries 1-3 through the Unit cursor, and the colour entry
  // 2 through the Int cursor again, after the Unit cursor stirred it with 3.
  const int32_t* e = gRandomTable.entries;
  const double u1 = e[1] / 32768.0, u2 = e[2] / 32768.0, u3 = e[3] / 32768.0;
  // The mask gives a row from 0 to 63. The colour expected below adds the phase as already stepped
  // by this call.
  const int32_t row = (e[2] ^ e[3]) & 63;
  Call(0.0001f);  // depth falls below 0.01

  EXPECT_EQ(stars[0], static_cast<float>(2.0 * u1 - 1.0));
  EXPECT_EQ(stars[1], static_cast<float>(2.0 * u2 - 1.0));
  EXPECT_EQ(stars[2], static_cast<float>(0.1f * u3 + 0.9f));
  // A respawn replaces the drift outright: the push is not applied to the new drift, nor is the
  // new position moved in this call.
  EXPECT_EQ(stars[3], static_cast<float>(0.005f * c));
  EXPECT_EQ(stars[4], static_cast<float>(0.005f * s));
  EXPECT_EQ(colours[0], TruncToInt(static_cast<float>(row * 64) + phase));
}

TEST_F(CreditsBackdropTest, DriftAndSpawnDepthTakeTheirConstantsAsSingles) {
  // 0.000025, 0.005, 0.1 and 0.9 are 32-bit reals; the cosine and sine of
  // the angle are taken in double precision.
  struct Case {
    float angle;
    bool respawns;
    float dx, dy, z;
  } cases[] = {
      // The push on a drift of (0.004, -0.003) at the angle 2.6931417.
      {2.69f, false, 0.00402252795f, -0.00301083922f, 0.5f},
      // A respawn at the angle 0.113141589 with the depth draw 1 / 32768.
      {0.11f, true, 0.00496803131f, 0.000564501737f, 0.900003016f},
  };
  for (const Case& c : cases) {
    stars.clear();
    colours.clear();
    AddStar(0.0f, 0.0f, 0.5f, 0.004f, -0.003f);
    angle = c.angle;
    // The first list feeds the respawn test and then the colour; the second feeds x, y and depth.
    // 16384 / 32768 is 0.5, which puts the star at 0.
    test::ScriptDraws({c.respawns ? 32702 : 0, 0}, {16384, 16384, 1});
    Call();
    EXPECT_EQ(stars[2], c.z) << c.angle;
    EXPECT_EQ(stars[3], c.dx) << c.angle;
    EXPECT_EQ(stars[4], c.dy) << c.angle;
  }
}

TEST_F(CreditsBackdropTest, AboutOneDrawIn500RespawnsAStarAnywhere) {
  // Draws 32702 to 32767 respawn: 66 of 32768 values, or about one in 496.
  struct Case {
    int32_t draw;
    bool respawns;
  } cases[] = {{32701, false}, {32702, true}, {32767, true}, {0, false}};
  for (const Case& c : cases) {
    InitRandomArray();
    // With the Int cursor at 0 the next draw reads entry 1, where the case's value is planted.
    gRandomTable.intCursor = 0;
    gRandomTable.entries[1] = c.draw;
    stars.clear();
    colours.clear();
    AddStar(0.0f, 0.0f, 0.5f, 0.0f, 0.0f);
    Call();
    // A respawned star lies at depth 0.9 or beyond and a surviving one stays at 0.5, so depth
    // alone tells them apart.
    EXPECT_EQ(stars[2] >= 0.9f, c.respawns) << c.draw;
  }
}

TEST_F(CreditsBackdropTest, StarAtTheLeftEdgeOfDepthOneLandsOnColumnOne) {
  // A drift that the push cancels exactly keeps the star at x = -1, y = 0.
  AddStar(-1.0f, 0.0f, 1.0f, static_cast<float>(0.000025f * NextCos()),
          static_cast<float>(0.000025f * NextSin()));
  Call();
  ASSERT_EQ(stars[0], -1.0f);
  EXPECT_EQ(frame.Lit(), 1);
  EXPECT_EQ(LevelOf(frame.At(1, 24 + 2)), 63);
}

TEST_F(CreditsBackdropTest, SetsTheSharedPlotStatics) {
  Call();
  // The limits are two less than the view because drawing is offset by one column and two rows:
  // plot columns 0 to 61 become frame columns 1 to 62.
  test::ExpectPlotStatics({kWidth - 2, kBottom - 2, frame.stride, table.data()});
}

TEST_F(CreditsBackdropTest, DrawingLimitOfZeroOrLessDrawsNothing) {
  AddStar(0.0f, 0.0f, 0.05f, 0.0f, 0.0f);
  struct Case {
    int32_t width, bottom;
  } cases[] = {{2, kBottom}, {1, kBottom}, {-40, kBottom}, {kWidth, 2}, {kWidth, 0}};
  for (const Case& c : cases) {
    // At depth 0.05 the star would draw its full sprite, so an empty frame shows that the limits
    // stopped it.
    Call(0.0f, c.width, c.bottom);
    EXPECT_EQ(frame.Lit(), 0) << c.width << " x " << c.bottom;
    EXPECT_GE(gPlot.xLimit, 0);
    EXPECT_GE(gPlot.yLimit, 0);
  }
}

TEST_F(CreditsBackdropTest, NeverWritesOutsideTheDrawableArea) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> position(-1.5f, 1.5f), depth(0.01f, 1.0f);
  for (int i = 0; i < 400; ++i) AddStar(position(random), position(random), depth(random), 0, 0);
  // The frame is not cleared between calls, so a stray pixel from an early call would still be
  // there at the end. Sixty calls take 0.6 off the depth, which also brings nearer stars to their
  // respawn.
  for (int f = 0; f < 60; ++f) Call(0.01f);
  EXPECT_GT(frame.Lit(), 0);
  EXPECT_EQ(frame.LitOutside(1, kWidth - 2, 2, kBottom - 1), 0);
}

TEST_F(CreditsBackdropTest, BrighterWinsOverWhatTheFrameHolds) {
  // A star of depth 1 at the centre draws one pixel of row 675, level 63.
  const uint32_t star = table[675 * 64 + 63];
  const int32_t brightness = ColourBrightness(star);
  // Full green plus the remainder in the low byte. This holds only while the brightness is between
  // 255 and 510. The tie must leave the old pixel in place.
  const uint32_t equal = 255u << 8 | static_cast<uint32_t>(brightness - 255);  // same sum
  struct Case {
    uint32_t before, after;
  } cases[] = {{0x00FFFFFF, 0x00FFFFFF}, {equal, equal}, {0x00010101, star}, {0, star}};
  for (const Case& c : cases) {
    stars.clear();
    colours.clear();
    AddStar(0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    frame.At(kCentreX + 1, kCentreY + 2) = c.before;
    // At the fixture's default angle the push would make y about -0.000025, and 24 * (1 + y) would
    // truncate to row 23, missing the checked pixel.
    angle = 3.1415927f;  // the push moves x by +0.000025: still column 32
    Call();
    EXPECT_EQ(frame.At(kCentreX + 1, kCentreY + 2), c.after) << std::hex << c.before;
  }
}

TEST(StarSprite, GrowsAsTheDepthFalls) {
  const std::vector<uint32_t> table = DecodableConeTable();
  // A negative depth passes all the ring bounds and queues the full 29 points. NaN compares false
  // with any bound, leaving the centre alone.
  struct Case {
    float depth;
    int32_t points;
  } cases[] = {{1.0f, 1},   {0.9f, 3},   {0.85f, 3},  {0.8f, 3},   {0.75f, 5},
               {0.55f, 9},  {0.45f, 13}, {0.35f, 17}, {0.25f, 21}, {0.15f, 25},
               {0.05f, 29}, {-1.0f, 29}, {NAN, 1}};
  for (const Case& c : cases) {
    SetPlotStatics(100, 100, 100, table.data());
    ResetPlotList();
    PlotStarSprite(50, 50, c.depth, 0);
    EXPECT_EQ(gPlotList.fill, c.points) << c.depth;
  }
}

TEST(StarSprite, ShadesFromTheBrightCentreToTheDarkTips) {
  const std::vector<uint32_t> table = DecodableConeTable();
  SetPlotStatics(100, 100, 100, table.data());
  ResetPlotList();
  PlotStarSprite(50, 50, 0.05f, 7 * 64 + 33);
  // One centre point, then five groups of four at 45, 30, 20, 15 and 10, and eight tips at 0. The
  // 33 in the colour index has no effect.
  const int32_t levels[] = {63, 45, 45, 45, 45, 30, 30, 30, 30, 20, 20, 20, 20, 15, 15,
                            15, 15, 10, 10, 10, 10, 0,  0,  0,  0,  0,  0,  0,  0};
  ASSERT_EQ(gPlotList.fill, 29);
  // The index is x + y * stride of the plot point itself, without the frame offset of one column
  // and two rows.
  EXPECT_EQ(gPlotList.records[0].pixelIndex, 50 + 50 * 100);
  for (int32_t i = 0; i < 29; ++i) {
    const PlotRecord& r = gPlotList.records[i];
    EXPECT_EQ(LevelOf(r.colour), levels[i]) << i;
    EXPECT_EQ(RowOf(r.colour), 7) << i;
    EXPECT_EQ(r.brightness, ColourBrightness(r.colour)) << i;
  }
}

TEST(StarSprite, ColourIndexAboveTheTableWrapsToItsStart) {
  const std::vector<uint32_t> table = DecodableConeTable();
  SetPlotStatics(100, 100, 100, table.data());
  ResetPlotList();
  // Respawn colours can get here: row 63 * 64 plus a phase just under 65536 passes the last table
  // index, 65535.
  PlotStarSprite(50, 50, 1.0f, 0x10000 + 69 * 64 + 5);
  ASSERT_EQ(gPlotList.fill, 1);
  EXPECT_EQ(RowOf(gPlotList.records[0].colour), 69);
  ResetPlotList();
  PlotStarSprite(50, 50, 1.0f, -1);  // 0xFFC0: the last row
  EXPECT_EQ(RowOf(gPlotList.records[0].colour), 1023);
}

TEST(CreditsBackdropRandomised, InRangeArgumentsStayInsideExactBuffers) {
  test::RandomArguments random(20240611);
  InitRandomArray();
  const std::vector<uint32_t> table = DecodableConeTable();
  for (int round = 0; round < 40; ++round) {
    auto [width, bottom, stride, frame] = random.MakeFrame(3);
    const int32_t count = random.Between(0, 700);
    std::vector<float> stars(static_cast<size_t>(count) * 8);
    std::vector<int32_t> colours(count);
    for (int32_t i = 0; i < count; ++i) {
      stars[i * 8 + 0] = random.Real(-1, 1);
      stars[i * 8 + 1] = random.Real(-1, 1);
      stars[i * 8 + 2] = random.Real(0.1f, 1);
      stars[i * 8 + 4] = 0.005f;
      // Any 32-bit value is allowed, negative ones too, since the index is masked into the table.
      colours[i] = random.Between(INT32_MIN, INT32_MAX);
    }
    float phase = random.Real(0, 65535), angle = random.Real(-10, 10);
    // Over 20 calls the slowest speed takes 0.05 off the depth and the fastest 5, so rounds range
    // from few respawns to repeated ones.
    const float speed = random.Real(0.0025f, 0.25f);
    for (int f = 0; f < 20; ++f) {
      DisplayCreditsVelnor(random.Between(0, width), random.Between(0, bottom), width, stride,
                           bottom, frame.data(), table.data(), count, stars.data(), colours.data(),
                           speed, &phase, &angle);
    }
    ASSERT_GE(phase, 0.0f);
    ASSERT_LT(phase, 65536.0f);
  }
}

}  // namespace
}  // namespace ruvo
