// The parts that the Quellan, Velnor and Calipse renderers share: the
// crossfade table, the closed spline path, and the weighted choice of
// emitters with its view-space positions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "library/CrossfadeTable.h"
#include "library/LibraryStatics.h"
#include "library/SplinePath.h"
#include "library/WeightedEmitters.h"

namespace ruvo {
namespace {

// Pair k holds the first image's weight at 2k and the second's at 2k + 1. With exponent 1 the
// second weight is 0.5 * (k + 1) / 1024, so it starts at 0.5 / 1024 = 0.00048828125 and reaches
// one half at k = 1023.
TEST(CrossfadeTable, ExponentOneRunsFromNearlyAllFirstToHalfAndHalf) {
  std::vector<float> table(kCrossfadeValues, -1.0f);
  int32_t counter = 0;
  BuildCrossfadeTable(table.data(), &counter, 1.0f);
  EXPECT_EQ(table[0], 0.99951171875f);
  EXPECT_EQ(table[1], 0.00048828125f);
  EXPECT_EQ(table[2 * 1023], 0.5f);
  EXPECT_EQ(table[2 * 1023 + 1], 0.5f);
  EXPECT_EQ(counter, 1);
}

TEST(CrossfadeTable, RebuildsOnlyWhenTheCounterIsZeroAndStepsItModuloFour) {
  struct Case {
    int32_t counter, next;
    bool rebuilt;
  };
  // The last two cases lie outside 0 to 3. Both step to 0 without a rebuild; INT32_MAX is the one
  // where a plain signed increment would overflow.
  for (const Case& c : {Case{0, 1, true}, Case{1, 2, false}, Case{2, 3, false}, Case{3, 0, false},
                        Case{-1, 0, false}, Case{INT32_MAX, 0, false}}) {
    // No weight is negative, so -1 marks an entry that was not written.
    std::vector<float> table(kCrossfadeValues, -1.0f);
    int32_t counter = c.counter;
    BuildCrossfadeTable(table.data(), &counter, 2.0f);
    EXPECT_EQ(counter, c.next) << c.counter;
    EXPECT_EQ(table[5] != -1.0f, c.rebuilt) << c.counter;
  }
}

TEST(CrossfadeTable, APowerCurveKeepsEveryPairSummingToOne) {
  std::vector<float> table(kCrossfadeValues);
  int32_t counter = 0;
  BuildCrossfadeTable(table.data(), &counter, 3.0f);
  for (int32_t k = 0; k < kCrossfadePairs; ++k) {
    EXPECT_FLOAT_EQ(table[2 * k] + table[2 * k + 1], 1.0f);
    if (k > 0) {
      // Index 2k - 1 is the second weight of the pair before, so the second image must gain
      // strictly from pair to pair.
      EXPECT_GT(table[2 * k + 1], table[2 * k - 1]);
    }
  }
}

// A closed path of four segments through knots whose x tells their index.
class ClosedPath : public ::testing::Test {
 protected:
  // The global only borrows these pointers. The vectors belong to the fixture and are new for each
  // test, so it has to be set again each time.
  void SetUp() override { gKnots = KnotArrays{x.data(), y.data(), z.data()}; }
  // Four segments need seven knots, because each segment reads four in a row. The last three
  // repeat the first three, which closes the path.
  std::vector<float> x{0, 6, 12, 18, 0, 6, 12}, y = std::vector<float>(7, 1.0f),
                                                z = std::vector<float>(7, 2.0f);
};

TEST_F(ClosedPath, APositionPastTheEndIsTakenBackOnce) {
  float px, py, pz, qx, qy, qz;
  EXPECT_FLOAT_EQ(ClosedPathPoint(1.25f, 4, px, py, pz), 1.25f);
  EXPECT_FLOAT_EQ(ClosedPathPoint(5.25f, 4, qx, qy, qz), 1.25f);
  EXPECT_EQ(px, qx);
  // Segment 1 of knots 6, 12, 18, 0 at t = 0.25.
  const float t = 0.25f;
  // This is the uniform cubic B-spline: (-0.375 + 0 + 9 + 72) / 6 = 13.4375. Its four weights sum
  // to one, so the constant y stays 1.
  const float expected =
      ((-6 + 3 * 12 - 3 * 18 + 0) * t * t * t + (3 * 6 - 6 * 12 + 3 * 18) * t * t +
       (-3 * 6 + 3 * 18) * t + (6 + 4 * 12 + 18)) *
      0.16666667f;
  EXPECT_FLOAT_EQ(px, expected);
  EXPECT_FLOAT_EQ(py, 1.0f);
}

TEST_F(ClosedPath, PositionsOffThePathStayOnItsSegmentsAndNoPathGivesTheOrigin) {
  // Segment 0 and segment 3 are the ends; the knot arrays hold exactly 7.
  float px, py, pz;
  // The position splits toward zero into segment -2 and fraction -0.5; the segment is held at 0
  // and the fraction is kept, giving -0.5.
  EXPECT_FLOAT_EQ(ClosedPathPoint(-2.5f, 4, px, py, pz), -0.5f);
  // One step back leaves 7.5, whose segment 7 is held at 3, giving 3.5.
  EXPECT_FLOAT_EQ(ClosedPathPoint(11.5f, 4, px, py, pz), 3.5f);
  EXPECT_FLOAT_EQ(ClosedPathPoint(0.5f, 0, px, py, pz), 0.0f);
  EXPECT_EQ(px, 0.0f);
  EXPECT_EQ(py, 0.0f);
  EXPECT_EQ(pz, 0.0f);
  EXPECT_FLOAT_EQ(ClosedPathPoint(0.5f, -3, px, py, pz), 0.0f);
}

// Each weight is 327 of 981, so a share is 32768 * 327 / 981 = 10922.67, cut to 10922. The last
// emitter also gets the two entries lost to the cuts, so that no entry is left unassigned.
TEST(WeightedEmitters, EqualWeightsShareTheTableAndTheLastTakesTheRest) {
  gField.count = 3;
  const std::vector<float> size(3, 1.0f);
  for (int32_t e = 0; e < 3; ++e) {
    gField.view[e][0] = 0.0f;
    gField.view[e][1] = 0.0f;
    gField.view[e][2] = 10.0f;
  }
  WeighEmitters(size.data(), 0.5, 1.0f);
  int32_t counts[3] = {};
  for (int32_t index : gField.selection) ++counts[index];
  EXPECT_EQ(counts[0], 10922);
  EXPECT_EQ(counts[1], 10922);
  EXPECT_EQ(counts[2], 10924);
  EXPECT_EQ(gField.selection[10921], 0);
  EXPECT_EQ(gField.selection[10922], 1);
  EXPECT_EQ(gField.selection[32766], 2);
  EXPECT_EQ(gField.weight[0], 327);  // trunc(32768 / 100)
  EXPECT_FLOAT_EQ(gField.lifeFactor[0], static_cast<float>(std::sqrt(327.0)) + 1.0f);
}

TEST(WeightedEmitters, LifeFactorsAreRoundedToSinglesOnlyOnceWhole) {
  // weight ^ exponent + base is formed in double precision and then stored.
  struct Case {
    float distance, exponent, base;
    int32_t weight;
    float lifeFactor;
  };
  // The weight is cut to a whole number before the power is taken: 32768 / 24.8 squared is 53.28,
  // so the root is that of 53.
  for (const Case& c : {Case{24.8f, 0.5f, 1.0f, 53, 8.28011036f},  // sqrt(53) + 1
                        Case{10.0f, 0.3f, 2.0f, 327, 7.68020964f}}) {
    const float size = 1.0f;
    gField.count = 1;
    gField.view[0][0] = 0.0f;
    gField.view[0][1] = 0.0f;
    gField.view[0][2] = c.distance;
    WeighEmitters(&size, c.exponent, c.base);
    EXPECT_EQ(gField.weight[0], c.weight) << c.distance;
    EXPECT_EQ(gField.lifeFactor[0], c.lifeFactor) << c.distance;
  }
}

TEST(WeightedEmitters, WeightsAreHeldWithinOneTo16384) {
  struct Case {
    float size, distance;
    int32_t weight;
  };
  // Closer than sqrt(2) x size caps at 16384, however close (also at 0 and
  // where the ratio is past any whole number); far away still weighs 1.
  for (const Case& c : {Case{1.0f, 1.0f, 16384}, Case{1.0f, 1.5f, 14563}, Case{1.0f, 0.001f, 16384},
                        Case{1.0f, 0.0f, 16384}, Case{1.0f, 1000.0f, 1}, Case{0.0f, 0.0f, 1},
                        Case{0.0f, 5.0f, 1}}) {
    gField.count = 1;
    gField.view[0][0] = 0.0f;
    gField.view[0][1] = c.distance;
    gField.view[0][2] = 0.0f;
    WeighEmitters(&c.size, 0.3, 2.0f);
    EXPECT_EQ(gField.weight[0], c.weight) << c.size << " at " << c.distance;
    EXPECT_EQ(gField.selection[0], 0);
    EXPECT_EQ(gField.selection[kSelectionEntries - 1], 0);
  }
}

TEST(WeightedEmitters, AFarEmitterStillGetsItsShareOfEntries) {
  gField.count = 2;
  const std::vector<float> size = {1.0f, 1.0f};
  // The far emitter comes first on purpose: the last one takes whatever remains, so only an
  // earlier one shows that a tiny share still yields an entry.
  gField.view[0][0] = 0.0f, gField.view[0][1] = 0.0f, gField.view[0][2] = 1000.0f;
  gField.view[1][0] = 0.0f, gField.view[1][1] = 0.0f, gField.view[1][2] = 1.0f;
  WeighEmitters(size.data(), 1.0, 1.0f);
  EXPECT_EQ(gField.weight[0], 1);
  EXPECT_EQ(gField.weight[1], 16384);
  EXPECT_EQ(gField.selection[0], 0);  // trunc(32768 / 16385) = 1 entry
  EXPECT_EQ(gField.selection[1], 1);
}

TEST(WeightedEmitters, ViewSpaceIsTheMatrixTimesTheOffsetFromTheEye) {
  const float matrix[9] = {0, 0, 1, 0, 1, 0, -1, 0, 0};  // a quarter turn about y
  float view[3];
  // The eye comes before the point, so the offset is (1, 2, 3); swapped, all the signs would flip.
  // The matrix is stored by rows: the first, (0, 0, 1), picks z = 3.
  ToViewSpace(matrix, 1.0f, 2.0f, 3.0f, 2.0f, 4.0f, 6.0f, view);
  EXPECT_EQ(view[0], 3.0f);
  EXPECT_EQ(view[1], 2.0f);
  EXPECT_EQ(view[2], -1.0f);
  const float v[3] = {2.0f, 3.0f, 6.0f};
  EXPECT_EQ(VectorLength(v), 7.0f);
}

}  // namespace
}  // namespace ruvo
