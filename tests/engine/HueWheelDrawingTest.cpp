#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/HueWheel.h"
#include "engine/HueWheelDrawing.h"
#include "tests/engine/FakeDialogView.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

// The cone index of the point drawn at pixel (x, y); -1 when none is.
int32_t ConeIndexAt(const HueWheelPointList& points, int32_t x, int32_t y) {
  for (int32_t i = 0; i < points.count; ++i) {
    if (points.x[i] == x && points.y[i] == y) return points.coneIndex[i];
  }
  return -1;
}

TEST(HueWheelPointsTest, CentreLevelIsBelowTheTopForTheUsualRadii) {
  // The picture widths 106, 108 and 110 give radii 53, 54 and 55.
  for (int32_t width : {106, 108, 110}) {
    const HueWheelPointList points = ComputeHueWheelPoints(width, width);
    const int32_t cx = width / 2;
    const int32_t cy = width / 2 - 1;
    EXPECT_EQ(ConeIndexAt(points, cx - 1, cy), 512 * kHueConeLevels + 62) << width;
  }
}

TEST(HueWheelPointsTest, HueFollowsTheDirectionFromTheCentre) {
  const HueWheelPointList points = ComputeHueWheelPoints(110, 110);
  const int32_t cx = 55, cy = 54;
  struct Case {
    int32_t dx, dy, unit;
  };
  for (const Case c : {Case{0, -20, 256}, Case{0, 20, 768}, Case{20, 0, 0}, Case{-20, 0, 512}}) {
    const int32_t index = ConeIndexAt(points, cx + c.dx - 1, cy + c.dy);
    ASSERT_GE(index, 0);
    EXPECT_EQ(index / kHueConeLevels, c.unit) << c.dx << "," << c.dy;
  }
}

TEST(HueWheelPointsTest, LevelsRunFromTheRimToTheCentreWithinTheDisc) {
  const HueWheelPointList points = ComputeHueWheelPoints(110, 110);
  int32_t lowest = 64, highest = -1;
  for (int32_t i = 0; i < points.count; ++i) {
    lowest = std::min(lowest, points.coneIndex[i] % kHueConeLevels);
    highest = std::max(highest, points.coneIndex[i] % kHueConeLevels);
    const double dx = points.x[i] + 1 - 55, dy = points.y[i] - 54;
    EXPECT_LT(std::sqrt(dx * dx + dy * dy), 55.0);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 62);
  // The disc of the usual picture fits the point lists easily; a larger one
  // is cut off at their capacity.
  EXPECT_GT(points.count, 9000);
  EXPECT_EQ(ComputeHueWheelPoints(200, 200).count, HueWheelPointList::kCapacity);
  // At 200 % the usual picture has four times the pixels: its whole disc.
  const HueWheelPointList doubled = ComputeHueWheelPoints(220, 220, 2);
  EXPECT_GT(doubled.count, 4 * 9000);
  EXPECT_EQ(*std::max_element(doubled.x.begin(), doubled.x.end()), 2 * 110 - 2);
}

struct CalcRecord {
  int calls = 0;
  int32_t force = 0;
  std::array<int32_t, 4> cone{};
};
CalcRecord& Recorded() {
  static CalcRecord record;
  return record;
}

// Fills the table with the index of each entry, so that a pixel tells which
// entry it was drawn from.
void IndexTable(const uint32_t*, uint32_t* table, int32_t force, int32_t brightness, int32_t black,
                int32_t bias, int32_t twist, float, float, float) {
  Recorded() = {Recorded().calls + 1, force, {brightness, black, bias, twist}};
  for (uint32_t i = 0; i < kHueWheelSize * kHueConeLevels; ++i) table[i] = i;
}

class HueWheelDrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }
  void SetUp() override {
    Recorded() = {};
    LoadHueWheel();
    dialog_.picture.resize(110, 110);
    dialog_.image.resize(110, 110);
    for (int i = 0; i < 4; ++i) dialog_.SetText("txtColorProps", i, "0");
  }
  test::TempConfigHome home_;
  test::FakeDialogView dialog_;
};

TEST_F(HueWheelDrawTest, ShadesWithTheDialogsConeValuesCutToWholeNumbers) {
  dialog_.SetText("txtColorProps", 0, "12.9");
  dialog_.SetText("txtColorProps", 1, " -3.7");
  dialog_.SetText("txtColorProps", 2, "abc");
  dialog_.SetText("txtColorProps", 3, "999");
  const QImage picture = HueWheelPicture(QSize(110, 110), DialogConeValues(), IndexTable);
  EXPECT_EQ(Recorded().calls, 1);
  EXPECT_EQ(Recorded().force, 1);
  EXPECT_EQ(Recorded().cone, (std::array<int32_t, 4>{12, -3, 0, 999}));
  // The centre pixel shows entry 512 x 64 + 62 = 0x00803E (user-interface
  // colour: red 0x3E, green 0x80, blue 0).
  EXPECT_EQ(picture.pixel(54, 54), qRgb(0x3E, 0x80, 0x00));
  EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
}

TEST_F(HueWheelDrawTest, AMissingConeBoxDrawsTheDiscBlack) {
  dialog_.texts.erase("txtColorProps(2)");
  EXPECT_FALSE(DialogConeValues());
  const QImage picture = HueWheelPicture(QSize(110, 110), DialogConeValues(), IndexTable);
  EXPECT_EQ(Recorded().calls, 0);
  EXPECT_EQ(picture.pixel(54, 54), qRgb(0, 0, 0));
}

TEST_F(HueWheelDrawTest, TheFirstDrawingFixesTheGeometry) {
  HueWheelPicture(QSize(110, 110), DialogConeValues(), IndexTable);
  const int32_t count = HueWheelPoints().count;
  EXPECT_EQ(count, ComputeHueWheelPoints(110, 110).count);
  HueWheelPicture(QSize(60, 60), DialogConeValues(), IndexTable);
  EXPECT_EQ(HueWheelPoints().count, count);
}

TEST_F(HueWheelDrawTest, OnAScaledScreenThePictureHasAPixelOnEachDevicePixel) {
  for (const double ratio : {2.0, 1.5, 1.0}) {
    const QImage picture = HueWheelPicture(QSize(110, 110), DialogConeValues(), IndexTable, ratio);
    const int side = static_cast<int>(110 * ratio);
    EXPECT_EQ(picture.size(), QSize(side, side)) << ratio;
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    // The geometry follows the screen: the disc reaches across the picture.
    EXPECT_EQ(HueWheelPoints().ratio, ratio);
    EXPECT_NE(picture.pixel(side / 2, side / 2), qRgb(0, 0, 0)) << ratio;
    EXPECT_NE(picture.pixel(3, side / 2), qRgb(0, 0, 0)) << ratio;
  }
}

TEST_F(HueWheelDrawTest, DrawingShowsThePictureInTheImage) {
  DrawHueWheel(dialog_.picture, dialog_.image);
  ASSERT_FALSE(dialog_.picture.pixmap().isNull());
  EXPECT_EQ(dialog_.picture.pixmap().size(), QSize(110, 110));
  EXPECT_EQ(dialog_.image.pixmap().toImage(), dialog_.picture.pixmap().toImage());
}

TEST_F(HueWheelDrawTest, DrawingMovesTheBrightnessBubbleOn) {
  HueWheel().BubbleLevel = 0.5f;
  HueWheel().BubbleSpan = 40;
  HueWheel().BubbleSpeed = 3;
  HueWheel().BubbleStart = 10;
  HueWheelPicture(QSize(110, 110), DialogConeValues(), IndexTable);
  EXPECT_FLOAT_EQ(HueWheel().BubbleStart, 13);
}

// The end of a line of the wheel image at angle (radians) from the centre.
QPointF OuterEnd(const QRectF& rect, double angle) {
  const double e = rect.width() * 0.475;
  return {rect.center().x() + e * std::cos(angle), rect.center().y() - e * std::sin(angle)};
}
double UnitAngle(double unit) { return unit * 2 * std::numbers::pi / 1024; }

TEST_F(HueWheelDrawTest, AWedgeAcrossUnitZeroWrapsItsEdges) {
  DrawHueWedge(350, 30, -1, true, false);
  const QRectF rect = dialog_.imageRect;
  // 350 degrees are 995.5556 units; the edges round to 953 and 1038 And 1023 = 14.
  const std::array<double, 3> units = {350 * 2.8444445f, 953, 14};
  for (int line = 0; line < 3; ++line) {
    const QPointF end = OuterEnd(rect, UnitAngle(units[line]));
    EXPECT_NEAR(dialog_.lines[line].x2, end.x(), 1e-3) << line;
    EXPECT_NEAR(dialog_.lines[line].y2, end.y(), 1e-3) << line;
  }
  EXPECT_NEAR(dialog_.lines[1].x1,
              rect.center().x() + rect.width() * 0.325 * std::cos(UnitAngle(953)), 1e-3);
  EXPECT_FALSE(dialog_.shown[3]);
  EXPECT_FALSE(dialog_.shown[4]);
  EXPECT_EQ(dialog_.placed[3], 0);
}

TEST_F(HueWheelDrawTest, TheOuterWedgeShowsOnlyOnTheWedgePage) {
  // The current angle keeps its fraction; a wedge of 0 puts both outer lines
  // on the start direction rounded to a whole unit.
  dialog_.wedgePage = true;
  DrawHueWedge(100.4f, 20, 0, false, true);
  const QRectF rect = dialog_.imageRect;
  EXPECT_NEAR(dialog_.lines[0].x2, OuterEnd(rect, UnitAngle(100.4f)).x(), 1e-3);
  for (int line : {3, 4}) {
    EXPECT_TRUE(dialog_.shown[line]);
    EXPECT_NEAR(dialog_.lines[line].x2, OuterEnd(rect, UnitAngle(100)).x(), 1e-3);
    EXPECT_NEAR(dialog_.lines[line].x1,
                rect.center().x() + rect.width() * 0.4 * std::cos(UnitAngle(100)), 1e-3);
  }
  dialog_.wedgePage = false;
  DrawHueWedge(100, 20, 30, false, true);
  EXPECT_FALSE(dialog_.shown[3]);
  EXPECT_EQ(dialog_.placed[3], 2);
}

TEST_F(HueWheelDrawTest, AWedgeEdgeThatIsNoWholeNumberLeavesItsLineWhereItWas) {
  dialog_.wedgePage = true;
  DrawHueWedge(100, 20, 30, false, true);
  const std::array<LineEnds, 5> before = dialog_.lines;
  // An inner wedge of 1e10 units puts its edges beyond the 32-bit whole
  // numbers: those two lines stay; the others move to the new start.
  DrawHueWedge(200, 1e10f, 30, false, true);
  for (int line : {1, 2}) {
    EXPECT_EQ(dialog_.placed[line], 1) << line;
    EXPECT_EQ(dialog_.lines[line].x1, before[line].x1) << line;
    EXPECT_EQ(dialog_.lines[line].y2, before[line].y2) << line;
  }
  for (int line : {0, 3, 4}) EXPECT_EQ(dialog_.placed[line], 2) << line;
  EXPECT_NEAR(dialog_.lines[3].x2, OuterEnd(dialog_.imageRect, UnitAngle(185)).x(), 1e-3);
}

TEST_F(HueWheelDrawTest, RefreshPlacesTheWedgeFromTheDialogsBoxesInDegrees) {
  dialog_.wedgePage = true;
  dialog_.SetText("txtColorProps", 14, "90");
  dialog_.SetText("txtColorProps", 10, "60");
  dialog_.SetText("txtColorProps", 11, "120");
  RefreshHueWedge(dialog_);
  const QRectF rect = dialog_.imageRect;
  // 90 degrees = 256 units; the inner wedge 60 degrees wide, the outer 120.
  EXPECT_NEAR(dialog_.lines[0].x2, OuterEnd(rect, UnitAngle(256)).x(), 1e-3);
  EXPECT_NEAR(dialog_.lines[1].y2, OuterEnd(rect, UnitAngle(171)).y(), 1e-3);
  EXPECT_NEAR(dialog_.lines[4].y2, OuterEnd(rect, UnitAngle(427)).y(), 1e-3);
  EXPECT_TRUE(dialog_.shown[4]);
  EXPECT_FALSE(dialog_.picture.pixmap().isNull());
}

}  // namespace
}  // namespace ruvo
