#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "library/FireworksSettings.h"
#include "library/GlintStamps.h"
#include "library/PlotList.h"

namespace ruvo {
namespace {

using Offsets = std::vector<std::pair<int32_t, int32_t>>;

constexpr int32_t kX = 100, kY = 100;

class GlintStampsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gPlot = PlotStatics{200, 200, 200, nullptr};
    ResetPlotList();
  }

  // The queued points as offsets from the stamp's centre, sorted.
  static Offsets Queued() {
    Offsets out;
    for (int32_t i = 0; i < gPlotList.fill; ++i) {
      const PlotRecord& r = gPlotList.records[i];
      EXPECT_EQ(r.colour, 0x00102030u);
      EXPECT_EQ(r.brightness, 96);
      out.emplace_back(r.pixelIndex % 200 - kX, r.pixelIndex / 200 - kY);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  static Offsets Sorted(Offsets o) {
    std::sort(o.begin(), o.end());
    return o;
  }
  static void AddCross(Offsets& o, int32_t d) {
    for (const auto& p : {std::pair{-d, 0}, {d, 0}, {0, -d}, {0, d}}) o.push_back(p);
  }
  static void AddCorners(Offsets& o, int32_t a, int32_t b) {
    for (const auto& p : {std::pair{-a, -b}, {a, -b}, {-a, b}, {a, b}}) o.push_back(p);
  }
};

constexpr uint32_t kColour = 0x00102030;
constexpr int32_t kBright = 96;

TEST_F(GlintStampsTest, ScintStampOfTheLargestGroupAtSize1_6) {
  // [s], [2s], [4s], [6s], [10s], [7s], [11s] of 1.6 are 1, 3, 6, 9, 16, 11, 17.
  PlotScintStamp(kX, kY, 1.6f, 37, kColour, kBright);
  Offsets expected = {{0, 0}, {0, -1}};
  AddCross(expected, 1);
  AddCross(expected, 3);
  AddCorners(expected, 6, 6);
  AddCross(expected, 9);
  AddCross(expected, 16);
  AddCorners(expected, 11, 11);
  AddCorners(expected, 17, 17);
  AddCorners(expected, 3, 11);
  AddCorners(expected, 11, 3);
  EXPECT_EQ(Queued(), Sorted(expected));
  EXPECT_EQ(gPlotList.fill, 38);
}

TEST_F(GlintStampsTest, StampPointCountsFollowTheirTables) {
  struct Case {
    const char* what;
    int32_t key;
    int32_t points;
  };
  const Case scint[] = {{"scint", 5, 6},   {"scint", 9, 10},  {"scint", 13, 14}, {"scint", 17, 18},
                        {"scint", 21, 22}, {"scint", 25, 26}, {"scint", 29, 30}, {"scint", 33, 34},
                        {"scint", 37, 38}, {"scint", 38, 2},  {"scint", 1, 6}};
  for (const Case& c : scint) {
    ResetPlotList();
    PlotScintStamp(kX, kY, 2.0f, c.key, kColour, kBright);
    EXPECT_EQ(gPlotList.fill, c.points) << c.what << " " << c.key;
  }
  const Case multi[] = {{"multi", 1, 2},   {"multi", 2, 2},   {"multi", 3, 3},   {"multi", 4, 3},
                        {"multi", 5, 5},   {"multi", 8, 5},   {"multi", 9, 9},   {"multi", 12, 9},
                        {"multi", 13, 13}, {"multi", 17, 17}, {"multi", 21, 21}, {"multi", 25, 25},
                        {"multi", 32, 25}, {"multi", 33, 33}, {"multi", 500, 33}};
  for (const Case& c : multi) {
    ResetPlotList();
    PlotMultiStamp(kX, kY, 2.0f, c.key, kColour, kBright);
    EXPECT_EQ(gPlotList.fill, c.points) << c.what << " " << c.key;
  }
  const Case sparkle[] = {{"sparkle", 1, 2},   {"sparkle", 2, 2},   {"sparkle", 3, 3},
                          {"sparkle", 4, 5},   {"sparkle", 6, 7},   {"sparkle", 8, 9},
                          {"sparkle", 11, 11}, {"sparkle", 13, 13}, {"sparkle", 15, 17},
                          {"sparkle", 19, 21}, {"sparkle", 23, 25}, {"sparkle", 27, 29},
                          {"sparkle", 30, 29}, {"sparkle", 31, 1}};
  for (const Case& c : sparkle) {
    ResetPlotList();
    gFireworks.sparkPix = c.key;
    PlotSparkleStamp(kX, kY, 2.0f, kColour, kBright);
    EXPECT_EQ(gPlotList.fill, c.points) << c.what << " " << c.key;
  }
}

TEST_F(GlintStampsTest, SmallSizesStackPointsOnTheCentre) {
  // trunc(0.5) = 0: the cross falls on the centre; six records on two pixels.
  PlotScintStamp(kX, kY, 0.5f, 5, kColour, kBright);
  EXPECT_EQ(Queued(), Sorted({{0, -1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));
}

TEST_F(GlintStampsTest, SparkleAndMultiSidePointsUseTruncatedSizes) {
  // Sparkler pixels 1: the second point at x + 2 trunc(1.6) = x + 2, not x + 3.
  gFireworks.sparkPix = 1;
  PlotSparkleStamp(kX, kY, 1.6f, kColour, kBright);
  EXPECT_EQ(Queued(), Sorted({{0, 0}, {2, 0}}));
  // Pixels 6: X [s] and the pair at 2 trunc(s).
  ResetPlotList();
  gFireworks.sparkPix = 6;
  PlotSparkleStamp(kX, kY, 1.6f, kColour, kBright);
  Offsets six = {{0, 0}, {-2, 0}, {2, 0}};
  AddCorners(six, 1, 1);
  EXPECT_EQ(Queued(), Sorted(six));
  // Pixels 11: X [s], pair [5s], (+-[2s], +-[3s]).
  ResetPlotList();
  gFireworks.sparkPix = 11;
  PlotSparkleStamp(kX, kY, 1.6f, kColour, kBright);
  Offsets eleven = {{0, 0}, {-8, 0}, {8, 0}};
  AddCorners(eleven, 1, 1);
  AddCorners(eleven, 3, 4);
  EXPECT_EQ(Queued(), Sorted(eleven));
  // Multi group 1: the centre and one [s] to the right.
  ResetPlotList();
  PlotMultiStamp(kX, kY, 1.6f, 1, kColour, kBright);
  EXPECT_EQ(Queued(), Sorted({{0, 0}, {1, 0}}));
}

TEST_F(GlintStampsTest, DecayStampContractsWithItsLife) {
  // f = 0.25 (h = 8): cross 0 (on the centre), cross 1, X 2, X 3, cross 4, cross 8.
  gFireworks.decaySizePerLife = 0.25f;
  PlotDecayStamp(kX, kY, 1.0f, 1, kColour, kBright);
  Offsets full = {{0, 0}};
  AddCross(full, 0);
  AddCross(full, 1);
  AddCorners(full, 2, 2);
  AddCorners(full, 3, 3);
  AddCross(full, 4);
  AddCross(full, 8);
  EXPECT_EQ(Queued(), Sorted(full));
  // Life 0 (f = 0): the centre and a cross of four records on the centre.
  ResetPlotList();
  PlotDecayStamp(kX, kY, 1.0f, 0, kColour, kBright);
  EXPECT_EQ(Queued(), Sorted({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));
  // Depth halves the size: z = 2 gives f = 0.125, h = 4: X 1, X 1, cross 2, cross 4.
  ResetPlotList();
  PlotDecayStamp(kX, kY, 2.0f, 1, kColour, kBright);
  Offsets half = {{0, 0}};
  AddCorners(half, 1, 1);
  AddCorners(half, 1, 1);
  AddCross(half, 2);
  AddCross(half, 4);
  EXPECT_EQ(Queued(), Sorted(half));
}

TEST_F(GlintStampsTest, OffScreenCentreDrawsNothingAndArmsAreClipped) {
  // A centre one pixel right of the last column queues nothing, although
  // its left arm would be inside.
  PlotMultiStamp(200, kY, 4.0f, 33, kColour, kBright);
  PlotScintStamp(kX, -1, 4.0f, 37, kColour, kBright);
  gFireworks.decaySizePerLife = 0.25f;
  PlotDecayStamp(-1, kY, 1.0f, 1, kColour, kBright);
  EXPECT_EQ(gPlotList.fill, 0);
  // A centre on the edge keeps only the arms within the limits.
  PlotMultiStamp(0, 0, 1.0f, 5, kColour, kBright);
  EXPECT_EQ(gPlotList.fill, 3);  // centre, right and below
  // A huge size wraps its offsets off screen instead of overflowing.
  ResetPlotList();
  PlotScintStamp(kX, kY, 3.0e9f, 37, kColour, kBright);
  EXPECT_EQ(gPlotList.fill, 2);
}

}  // namespace
}  // namespace ruvo
