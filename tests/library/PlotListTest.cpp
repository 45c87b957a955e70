/*
 * Checks the queue that sits between the renderers and the frame, and the clamp helpers. PushPlot
 * tests a point against the global limits and stores a record; FlushPlotList then writes a record
 * only where its brightness exceeds that of the pixel already there. Both the limits and the list
 * are global, so the fixture sets them anew for each test, and a test that queues a second batch
 * resets the list first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "library/Clamp.h"
#include "library/PlotList.h"

namespace ruvo {
namespace {

class PlotListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points must have x below 10 and y below 8, while a row is 16 pixels long, so index and limit
    // cannot be confused.
    gPlot = PlotStatics{10, 8, 16, nullptr};
    ResetPlotList();
    frame.assign(16 * 10, 0);
  }
  void Flush() { FlushPlotList(frame.data(), gPlotList.fill); }
  std::vector<uint32_t> frame;
};

TEST_F(PlotListTest, PointsOutsideTheLimitsAreDroppedAsUnsignedNumbers) {
  struct Case {
    int32_t x, y;
    bool queued;
  } cases[] = {{-1, 0, false}, {10, 0, false}, {9, 0, true}, {0, -1, false},
               {0, 8, false},  {0, 7, true},   {9, 7, true}, {INT32_MIN, 0, false}};
  for (const Case& c : cases) {
    ResetPlotList();
    PushPlot(c.x, c.y, 0xFFFFFF, 765);
    EXPECT_EQ(gPlotList.fill, c.queued ? 1 : 0) << c.x << "," << c.y;
  }
}

TEST_F(PlotListTest, RecordHoldsIndexBrightnessAndColourInThatOrder) {
  PushPlot(3, 2, 0x123456, 200);
  ASSERT_EQ(gPlotList.fill, 1);
  EXPECT_EQ(gPlotList.records[0].pixelIndex, 3 + 2 * 16);
  EXPECT_EQ(gPlotList.records[0].brightness, 200);
  EXPECT_EQ(gPlotList.records[0].colour, 0x123456u);
}

TEST_F(PlotListTest, BrighterWinsAndTheFirstOfEqualPointsStays) {
  // Colours whose byte sums are their brightness, as the renderers queue them.
  PushPlot(1, 1, 0x00646464, 300);
  PushPlot(1, 1, 0x00969600, 300);
  Flush();
  EXPECT_EQ(frame[1 + 16], 0x00646464u);
  ResetPlotList();
  PushPlot(1, 1, 0x00646464, 300);
  PushPlot(1, 1, 0x00969600, 300);
  PushPlot(1, 1, 0x00979600, 301);
  Flush();
  EXPECT_EQ(frame[1 + 16], 0x00979600u);
}

TEST_F(PlotListTest, ComparesAgainstTheSumOfTheThreeBytes) {
  frame[0] = 0x00646464;  // 300
  // The queued brightness decides, not the colour: this red sums to 255 but is offered as 300,
  // which only ties with the pixel and loses.
  PushPlot(0, 0, 0x00FF0000, 300);
  PushPlot(0, 0, 0x0000FF00, 299);
  Flush();
  EXPECT_EQ(frame[0], 0x00646464u);
  ResetPlotList();
  PushPlot(0, 0, 0x0000FF00, 301);
  Flush();
  EXPECT_EQ(frame[0], 0x0000FF00u);
}

TEST_F(PlotListTest, BrightnessZeroNeverWritesAndAnEmptyListChangesNothing) {
  // A black pixel sums to 0, and 0 is not greater than 0.
  PushPlot(2, 2, 0x00FFFFFF, 0);
  Flush();
  EXPECT_EQ(frame[2 + 2 * 16], 0u);
  ResetPlotList();
  const std::vector<uint32_t> before = frame;
  Flush();
  EXPECT_EQ(frame, before);
}

TEST_F(PlotListTest, NeverWritesPastItsCapacity) {
  // A full list drops further points; it is neither flushed nor grown.
  for (int32_t i = 0; i < kPlotListCapacity + 500; ++i) PushPlot(i % 10, 0, 1, 3);
  EXPECT_EQ(gPlotList.fill, kPlotListCapacity);
  AppendPlot(0, 1, 1);
  EXPECT_EQ(gPlotList.fill, kPlotListCapacity);
}

TEST(Clamp, LowBoundIsTestedFirstAndNaNGivesTheLowBound) {
  EXPECT_EQ(ClampInt(5, 0, 9), 5);
  EXPECT_EQ(ClampInt(-1, 0, 9), 0);
  EXPECT_EQ(ClampInt(10, 0, 9), 9);
  // With crossed bounds the low one wins, since it is tested first.
  EXPECT_EQ(ClampInt(5, 7, 3), 7);
  // Comparisons with NaN are false, so a plain "value < low" test would let it through.
  EXPECT_EQ(ClampFloat(std::numeric_limits<float>::quiet_NaN(), 1.5f, 9.0f), 1.5f);
  EXPECT_EQ(ClampFloat(-2.0f, -1.0f, 1.0f), -1.0f);
  EXPECT_EQ(ClampFloat(2.0f, -1.0f, 1.0f), 1.0f);
  EXPECT_EQ(ClampFloat(0.25f, -1.0f, 1.0f), 0.25f);
}

}  // namespace
}  // namespace ruvo
