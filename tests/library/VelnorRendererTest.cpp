/*
 * Runs SetBrightVelnor on a small frame and checks both the star records it updates and the points
 * it draws. A star whose life is 0 is born again on the path during a call and first drawn in the
 * next one, so tests of births read the records and tests of drawing start with living stars or
 * call twice. The table of lives, its cursor, the crossfade table and the random numbers are
 * library globals that carry over from one call to the next. Some tests therefore set or restore
 * them first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "library/LibraryStatics.h"
#include "library/PlotList.h"
#include "library/RandomTable.h"
#include "library/RuvoM6.h"
#include "library/VelnorRenderer.h"
#include "tests/library/RendererTestSupport.h"

namespace ruvo {
namespace {

using test::DecodableConeTable;
using test::ForbiddenChanges;
using test::LevelOf;
using test::RandomArguments;
using test::RowOf;
using test::TestFrame;

using Vec = std::array<float, 3>;

// The defaults give a star no fall, fade, push or head start, so a test sets only the arguments it
// is about.
struct VelnorArgs {
  float forwardSpeed = 0.0f, survival = 0.5f, hueCentre = 10.5f, fall = 0.0f;
  int32_t hueSwing = 0, dispersionType = 0, headStart = 0, fade = 0, crossfadeSwitch = 0;
  float pathOffset = 0.0f, spreadSpeed = 0.01f, pathPush = 0.0f;
};

// Holds one scene: the frame, the cone table, the star records and the path. GoogleTest builds a
// new fixture for each test, but gVelnor and gKnots belong to the library and are not part of it.
class VelnorRendererTest : public ::testing::Test {
 protected:
  static constexpr int32_t kHalfWidth = 32, kHalfHeight = 24, kWidth = 64, kTop = 3;
  static constexpr int32_t kHeight = 56, kKnots = 4, kSteps = 100;

  void SetUp() override { InitRandomArray(); }

  // Each star takes 4 integers (life, hue row times 64, one left at 0, level times 64) and 8
  // floats (position, velocity, two left at 0). Both arrays must grow together, because Call takes
  // the number of stars from the integers alone.
  void AddStar(int32_t life, int32_t hueRow = 0, int32_t level = 0, Vec position = {0, 0, 1},
               Vec velocity = {0, 0, 0}) {
    longs.insert(longs.end(), {life, hueRow, 0, level});
    singles.insert(singles.end(), {position[0], position[1], position[2], velocity[0], velocity[1],
                                   velocity[2], 0.0f, 0.0f});
  }
  int32_t& Long(int32_t star, int32_t field) { return longs[star * 4 + field]; }
  float& Single(int32_t star, int32_t field) { return singles[star * 8 + field]; }

  // The width and height are limits that a test may narrow; the centre of projection stays where
  // it was. The height counts from the top of the frame, so it includes the kTop rows.
  void Call(const VelnorArgs& a = {}, int32_t width = kWidth, int32_t height = kHeight) {
    SetBrightVelnor(kHalfWidth, kHalfHeight, width, frame.stride, kTop, height, frame.pixels.data(),
                    table.data(), static_cast<int32_t>(longs.size() / 4), longs.data(),
                    singles.data(), knotX.data(), knotY.data(), knotZ.data(), a.forwardSpeed,
                    a.survival, a.hueCentre, a.fall, a.hueSwing, a.dispersionType, a.headStart,
                    a.fade, a.crossfadeSwitch, kKnots, kSteps, 1.5f, a.pathOffset, a.spreadSpeed,
                    a.pathPush, 0);
  }
  // Every knot at p: the whole path is that point.
  void PathAt(Vec p) {
    knotX.assign(kKnots + 3, p[0]);
    knotY.assign(kKnots + 3, p[1]);
    knotZ.assign(kKnots + 3, p[2]);
  }

  // The stride of 72 exceeds the width limit of 64, so a point drawn too far right lands in the
  // spare columns, where it can be seen.
  TestFrame frame{72, kHeight};
  std::vector<uint32_t> table = DecodableConeTable();
  std::vector<int32_t> longs;
  std::vector<float> singles;
  // The first three of the four knots are repeated at the end, which closes the path into a loop.
  std::vector<float> knotX{0.5f, 1.0f, -0.5f, -1.0f, 0.5f, 1.0f, -0.5f};
  std::vector<float> knotY{0.3f, -0.2f, -0.3f, 0.2f, 0.3f, -0.2f, -0.3f};
  std::vector<float> knotZ{2.0f, 2.5f, 3.0f, 2.5f, 2.0f, 2.5f, 3.0f};
};

TEST_F(VelnorRendererTest, TheSurvivalSetsTheLivesOfTheLifeTable) {
  struct Case {
    float survival;
    int32_t key, shortest, longest;
  };
  for (const Case& c :
       {Case{1.0f, 32768, 1000000, 1000000}, Case{0.9995f, 32751, 1024, 5119}, Case{0.0f, 0, 1, 1},
        Case{-0.25f, -8192, 1, 1}, Case{0.5f, 16384, 1, 4096}}) {
    // The table is redrawn only when the key moves by 32 or more. -64 is at least that far from
    // the key of every case, so each call draws new lives.
    gVelnor.survivalKey = -64;
    VelnorArgs a;
    a.survival = c.survival;
    Call(a);
    // The key is the survival times 32768 with the fraction cut off: 0.9995 gives 32751.6 and so
    // 32751.
    EXPECT_EQ(gVelnor.survivalKey, c.key);
    double sum = 0;
    for (int32_t life : gVelnor.lifeTable) {
      EXPECT_GE(life, c.shortest) << c.survival;
      EXPECT_LE(life, c.longest) << c.survival;
      sum += life;
    }
    // Survival 0.5: a geometric life of mean 2.
    if (c.survival == 0.5f) {
      EXPECT_NEAR(sum / kLifeTableEntries, 2.0, 0.7);
    }
  }
}

TEST_F(VelnorRendererTest, TheLifeTableIsRedrawnOnlyForAChangeOf32In32768OrMore) {
  VelnorArgs a;
  a.survival = 0.5f;
  Call(a);
  const std::vector<int32_t> first(gVelnor.lifeTable, gVelnor.lifeTable + kLifeTableEntries);
  // There are no stars in this test, so a cursor that hasn't moved means that no new lives were
  // drawn.
  const int32_t cursorBefore = gRandomTable.intCursor;
  a.survival = 0.5f + 31.0f / 32768;
  Call(a);
  // The call asked for 16415, only 31 away, and the old key stays. Later changes are thus measured
  // from the last redraw, and small steps add up: 16416 is 32 away and does redraw.
  EXPECT_EQ(gVelnor.survivalKey, 16384);
  EXPECT_EQ(std::vector<int32_t>(gVelnor.lifeTable, gVelnor.lifeTable + kLifeTableEntries), first);
  EXPECT_EQ(gRandomTable.intCursor, cursorBefore);
  a.survival = 0.5f + 32.0f / 32768;
  Call(a);
  EXPECT_EQ(gVelnor.survivalKey, 16416);
  EXPECT_NE(gRandomTable.intCursor, cursorBefore);
}

TEST_F(VelnorRendererTest, ReBornStarsTakeTheLivesInTurnAndShowFromTheNextFrame) {
  for (int32_t n = 0; n < 3; ++n) AddStar(0);
  Call();
  // The call only placed the stars; drawing them is left to the next one.
  EXPECT_EQ(frame.Lit(), 0);
  for (int32_t n = 0; n < 3; ++n) {
    EXPECT_EQ(Long(n, 0), gVelnor.lifeTable[n]);
    EXPECT_EQ(Long(n, 1), 640);  // trunc(10.5 * 64) held to its row, without a swing
    // Levels are kept in 64ths, so a newborn star starts on a whole level.
    EXPECT_EQ(Long(n, 3) % 64, 0);
  }
  EXPECT_EQ(gVelnor.lifeCursor, 3);
  for (int32_t n = 0; n < 3; ++n) Long(n, 0) = 10;  // keep them alive
  Call();
  EXPECT_GT(frame.Lit(), 0);
}

TEST_F(VelnorRendererTest, ABirthIsOnThePathWithTheDispersionPushAndHeadStart) {
  PathAt({0.25f, -0.5f, 2.0f});
  // The position of 9, 9, 9 is a leftover that the birth has to replace.
  AddStar(0, 0, 0, {9, 9, 9}, {0.01f, 0.02f, 0.03f});
  VelnorArgs a;
  a.dispersionType = 14;  // no shape: the velocity is what the record held
  a.pathPush = 0.5f;
  a.headStart = 2;
  Call(a);
  // The push adds the path point, measured from (0, 0, 1), times pathPush. For x that is 0.01 +
  // 0.5 * 0.25 = 0.135, and for z 0.03 + 0.5 * 1 = 0.53.
  const Vec v = {0.01f + 0.5f * 0.25f, 0.02f + 0.5f * -0.5f, 0.03f + (2.0f - 1) * 0.5f};
  const Vec p = {0.25f, -0.5f, 2.0f};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(Single(0, 3 + i), v[i], 1e-6) << i;
    // A head start of 2 moves the star two steps on from the path: x becomes 0.25 + 2 * 0.135 =
    // 0.52.
    EXPECT_NEAR(Single(0, i), p[i] + 2 * v[i], 1e-6) << i;
  }
  // A push of 0 or less leaves the birth velocity as the dispersion alone.
  AddStar(0, 0, 0, {9, 9, 9}, {0.01f, 0.02f, 0.03f});
  a.pathPush = -1.0f;
  a.headStart = 0;
  Call(a);
  EXPECT_EQ(Single(1, 3), 0.01f);
  EXPECT_EQ(Single(1, 5), 0.03f);
  EXPECT_NEAR(Single(1, 0), 0.25f, 1e-6);
}

TEST_F(VelnorRendererTest, AHueSwingOfFiveSwingsAsFour) {
  auto hueRows = [&](int32_t swing) {
    // Both globals are put back after the call, so every swing draws the same random numbers and
    // lives. Without that the rows for 4 and 5 would differ by chance.
    const LibraryRandomTable random = gRandomTable;
    const VelnorState state = gVelnor;
    longs.clear(), singles.clear();
    for (int32_t n = 0; n < 200; ++n) AddStar(0);
    VelnorArgs a;
    a.hueSwing = swing;
    Call(a);
    gRandomTable = random;
    gVelnor = state;
    std::vector<int32_t> rows;
    for (int32_t n = 0; n < 200; ++n) rows.push_back(Long(n, 1) / 64);
    return rows;
  };
  const std::vector<int32_t> four = hueRows(4), five = hueRows(5), six = hueRows(6);
  EXPECT_EQ(four, five);
  // Shows that the swing does reach the rows, so the match of 4 and 5 means something.
  EXPECT_NE(four, six);
  for (int32_t row : five) {
    EXPECT_GE(row, 8);  // 10.5 rows, 2 either way
    EXPECT_LE(row, 12);
  }
}

TEST_F(VelnorRendererTest, AStarFallsMovesFadesAndIsDrawnAtItsProjection) {
  AddStar(5, 7 * 64, 63 * 64, {0.1f, -0.2f, 2.0f}, {0.01f, 0.02f, 0.03f});
  VelnorArgs a;
  a.fall = 0.001f;
  a.forwardSpeed = 0.05f;
  a.fade = 100;
  Call(a);
  // The fall is added to the velocity before the star moves. The sums follow the renderer's order
  // of float operations, because the checks below ask for exact equality.
  const float vy = 0.02f + 0.001f, x = 0.1f + 0.01f, y = -0.2f + vy, z = 2.0f + 0.03f - 0.05f;
  EXPECT_EQ(Single(0, 4), vy);
  EXPECT_EQ(Single(0, 0), x);
  EXPECT_EQ(Single(0, 1), y);
  EXPECT_EQ(Single(0, 2), z);
  EXPECT_EQ(Long(0, 0), 4);
  EXPECT_EQ(Long(0, 3), 63 * 64 - 100);
  const float k = 1 / z;
  // With z = 1.98 the point comes to 33.8 across and 21.8 down, cut to 33 and 21. It is drawn one
  // pixel further right and down, below the kTop rows: at column 34, row 25.
  const int32_t px = static_cast<int32_t>((k * x + 1) * kHalfWidth);
  const int32_t py = static_cast<int32_t>((k * y + 1) * kHalfHeight);
  const uint32_t colour = frame.At(px + 1, py + kTop + 1);
  EXPECT_EQ(RowOf(colour), 7);
  // 4032 - 100 = 3932, and 3932 >> 6 is level 61.
  EXPECT_EQ(LevelOf(colour), (63 * 64 - 100) >> 6);
  EXPECT_EQ(frame.Lit(), 1);
}

TEST_F(VelnorRendererTest, TheLevelWrapsWithinItsRowAndRowsStayInTheTable) {
  AddStar(5, 7 * 64, 65, {0, 0, 2});         // faded past 0: level -135 wraps to 61
  AddStar(5, 70000, 64 * 20, {0.5f, 0, 2});  // a row past the table, held to it
  AddStar(5, 3 * 64, 64, {-0.5f, 0, 2});     // at 64 the level no longer fades
  VelnorArgs a;
  a.fade = 200;
  Call(a);
  EXPECT_EQ(Long(0, 3), 65 - 200);
  EXPECT_EQ(Long(2, 3), 64);
  const uint32_t first = frame.At(kHalfWidth + 1, kHalfHeight + kTop + 1);
  EXPECT_EQ(RowOf(first), 7);
  // -135 >> 6 is -3, and its low six bits are 61. The record itself keeps the negative level.
  EXPECT_EQ(LevelOf(first), 61);
  const uint32_t second =
      frame.At(static_cast<int32_t>((0.25f + 1) * kHalfWidth) + 1, kHalfHeight + kTop + 1);
  // The mask keeps bits 6 to 15: 70000 becomes 4416, which is row 69.
  EXPECT_EQ(RowOf(second), (70000 & 0xFFC0) / 64);
  EXPECT_EQ(LevelOf(second), (64 * 20 - 200) >> 6);
}

TEST_F(VelnorRendererTest, TheCrossfadeSwitchZeroRebuildsTheTable) {
  // A mark that no rebuilt table holds at this entry: it survives a call with the switch at 1 and
  // is gone after one with 0.
  gVelnor.crossfade[5] = -1.0f;
  VelnorArgs a;
  a.crossfadeSwitch = 1;
  Call(a);
  EXPECT_EQ(gVelnor.crossfade[5], -1.0f);
  a.crossfadeSwitch = 0;
  Call(a);
  EXPECT_GT(gVelnor.crossfade[5], 0.0f);
}

TEST_F(VelnorRendererTest, ItsKnotsBecomeTheLibrarysAndLimitsOfZeroOrLessDrawNothing) {
  for (int32_t n = 0; n < 300; ++n) AddStar(0);
  VelnorArgs a;
  // Every life is then 1000000, so the stars outlast all the calls below and only the limits can
  // keep the frame empty.
  a.survival = 1.0f;
  Call(a);
  // The library keeps the pointers and doesn't copy the knots, so the arrays have to last as long
  // as gKnots is used.
  EXPECT_EQ(gKnots.x, knotX.data());
  EXPECT_EQ(gKnots.z, knotZ.data());
  struct Case {
    int32_t width, height;
  };
  for (const Case& c :
       {Case{1, kHeight}, Case{-3, kHeight}, Case{kWidth, kTop + 1}, Case{kWidth, -50}}) {
    // The frame is never cleared in this test. That works because the call that does draw comes
    // after all these cases.
    Call(a, c.width, c.height);
    EXPECT_EQ(frame.Lit(), 0) << c.width << " x " << c.height;
  }
  Call(a);
  EXPECT_GT(frame.Lit(), 0);
  EXPECT_EQ(frame.LitOutside(1, kWidth - 1, kTop + 1, kHeight - 1), 0);
}

TEST_F(VelnorRendererTest, RandomScenesDrawOnlyBrighterPointsWithinTheLimits) {
  RandomArguments random(77031);
  for (int32_t round = 0; round < 25; ++round) {
    const int32_t width = random.Between(2, 90), top = random.Between(0, 10);
    const int32_t height = top + random.Between(2, 60);
    TestFrame scene(width + random.Between(0, 8), height);
    const int32_t stars = random.Between(0, 4000);
    // Every life starts at 0, so all stars are born in the first frame and can show from the
    // second. The records are kept for all five frames of a round.
    std::vector<int32_t> sl(stars * 4, 0);
    std::vector<float> ss(stars * 8, 0.0f);
    const int32_t k = random.Between(1, 12), steps = random.Between(1, 500);
    std::vector<float> kx = random.Reals(k + 3, -2, 2), ky = random.Reals(k + 3, -2, 2),
                       kz = random.Reals(k + 3, 0.5, 5);
    // The same value in all three colour bytes, at most 80, which leaves room for a point to be
    // brighter than its background.
    const uint32_t grey = static_cast<uint32_t>(random.Between(0, 80)) * 0x010101u;
    scene.pixels.assign(scene.pixels.size(), grey);
    for (int32_t f = 0; f < 5; ++f) {
      const std::vector<uint32_t> before = scene.pixels;
      // The crossfade switch is 0 in the first frame of each round, which rebuilds the table;
      // later frames may keep it.
      SetBrightVelnor(width / 2, height / 2, width, scene.stride, top, height, scene.pixels.data(),
                      table.data(), stars, sl.data(), ss.data(), kx.data(), ky.data(), kz.data(),
                      random.Real(-0.05, 0.05), random.Real(0, 1), random.Real(0, 1023),
                      random.Real(-0.001, 0.001), random.Between(0, 600), random.Between(0, 13),
                      random.Between(-2, 5), random.Between(0, 300),
                      f == 0 ? 0 : random.Between(0, 1), k, steps, random.Real(0.2, 4),
                      random.Real(0, k - 0.01), random.Real(0, 0.05), random.Real(-0.01, 0.01), 0);
      ASSERT_EQ(ForbiddenChanges(before, scene, 1, width - 1, top + 1, height - 1), 0) << round;
    }
  }
}

}  // namespace
}  // namespace ruvo
