// The gradient backdrop and the colour border of the About and welcome windows.
#include <gtest/gtest.h>

#include <QImage>

#include "controls/GradientBackdrop.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

// Checks the gradient colours, the painted backdrop and the colour border by reading single pixels
// of an image in memory. Each painting test starts from a surface filled with this sentinel
// colour, so a pixel that still holds it was not painted. Pixels are converted to the UiColor form
// before they are compared with the expected step or border colours.
constexpr uint32_t kSentinel = UiColor(1, 2, 3);

// The fill must stay the same colour as kSentinel, or the checks for untouched pixels lose their
// meaning.
QImage Surface(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(1, 2, 3));
  return image;
}

uint32_t At(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return UiColor(qRed(p), qGreen(p), qBlue(p));
}

class GradientBackdropTest : public ::testing::Test {
 protected:
  void SetUp() override { test::TestApplication(); }
};

TEST_F(GradientBackdropTest, StepColoursRoundRedAndCutGreenAndBlue) {
  struct Case {
    int32_t i;
    uint32_t expected;
  };
  for (const Case& c :
       {Case{0, UiColor(32, 16, 64)}, Case{1, UiColor(33, 18, 66)}, Case{2, UiColor(34, 21, 69)},
        Case{3, UiColor(34, 24, 72)}, Case{10, UiColor(40, 44, 92)}, Case{20, UiColor(48, 72, 120)},
        Case{30, UiColor(56, 100, 148)}, Case{39, UiColor(63, 125, 173)}}) {
    EXPECT_EQ(GradientStepColor(kBackdropOuterColor, kBackdropInnerColor, c.i, 40), c.expected)
        << "step " << c.i;
  }
}

TEST_F(GradientBackdropTest, DiscsCoverTheWholePictureAndShrinkTowardsTheCentre) {
  QImage image = Surface(612, 263);
  PaintGradientBackground(image, kBackdropOuterColor, kBackdropInnerColor, kBackdropSteps,
                          kBackdropStyle, kBackdropCentreX, kBackdropCentreY);
  // The farthest corner lies about 592.4 pixels away: only the first disc reaches it.
  EXPECT_EQ(At(image, 611, 262), UiColor(32, 16, 64));
  // The last disc has a radius of about 14.8.
  EXPECT_EQ(At(image, 60, 48), UiColor(63, 125, 173));
  EXPECT_EQ(At(image, 60 + 13, 48), UiColor(63, 125, 173));
  // The radii shrink by about 14.8 a step, so a point 20 pixels from the centre lies outside the
  // last disc but inside the one before it, step 38.
  EXPECT_EQ(At(image, 60 + 20, 48),
            GradientStepColor(kBackdropOuterColor, kBackdropInnerColor, 38, 40));
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 7) ASSERT_NE(At(image, x, y), kSentinel);
  }
}

// 100 rows in 4 bands give 25 rows each, and the first and last row of each band are read. A
// step's share is its index divided by the number of steps, so the bands are 0, 50, 100 and 150,
// and the end colour 200 is not reached.
TEST_F(GradientBackdropTest, StripesStartAtTheirBandRows) {
  QImage image = Surface(40, 100);
  const uint32_t black = UiColor(0, 0, 0);
  const uint32_t white = UiColor(200, 200, 200);
  PaintGradientBackground(image, black, white, 4, 0, 0, 0);
  for (int band = 0; band < 4; ++band) {
    const uint32_t colour = GradientStepColor(black, white, band, 4);
    EXPECT_EQ(At(image, 10, band * 25), colour) << band;
    EXPECT_EQ(At(image, 10, band * 25 + 24), colour) << band;
  }
  EXPECT_EQ(GradientStepColor(black, white, 2, 4), UiColor(100, 100, 100));
}

TEST_F(GradientBackdropTest, NoStepsOrAnUnknownStyleDrawNothing) {
  for (const auto& [steps, style] :
       {std::pair{0, 7}, std::pair{-3, 0}, std::pair{40, 8}, std::pair{40, -1}}) {
    QImage image = Surface(50, 30);
    PaintGradientBackground(image, kBackdropOuterColor, kBackdropInnerColor, steps, style, 5, 5);
    EXPECT_EQ(image, Surface(50, 30)) << steps << " steps, style " << style;
  }
}

// Five rings are drawn, at offsets 0 to 4. The corners show which side wins where two meet: top
// over left, right over top, and bottom over both left and right. This is the result of painting
// left, top, right and bottom in that order.
TEST_F(GradientBackdropTest, BorderSidesMeetOnTheDiagonals) {
  const int w = 100;
  const int h = 60;
  QImage image = Surface(w, h);
  DrawColorBorder(image);
  const uint32_t left = UiColor(144, 160, 255);
  const uint32_t top = UiColor(255, 60, 160);
  const uint32_t right = UiColor(80, 160, 255);
  const uint32_t bottom = UiColor(96, 192, 192);
  EXPECT_EQ(At(image, 0, 0), top);
  EXPECT_EQ(At(image, 4, 4), top);
  EXPECT_EQ(At(image, w - 1, 0), right);
  EXPECT_EQ(At(image, w - 5, 4), right);
  EXPECT_EQ(At(image, 0, h - 1), bottom);
  EXPECT_EQ(At(image, 4, h - 5), bottom);
  EXPECT_EQ(At(image, w - 1, h - 1), bottom);
  EXPECT_EQ(At(image, w - 5, h - 5), bottom);
  EXPECT_EQ(At(image, 0, 1), left);
  EXPECT_EQ(At(image, 2, h / 2), left);
  EXPECT_EQ(At(image, w / 2, 3), top);
  EXPECT_EQ(At(image, w - 2, h / 2), right);
  EXPECT_EQ(At(image, w / 2, h - 4), bottom);
  // Nothing inside the innermost ring is touched.
  for (int y = 5; y < h - 5; ++y) {
    for (int x = 5; x < w - 5; ++x) ASSERT_EQ(At(image, x, y), kSentinel) << x << "," << y;
  }
}

}  // namespace
}  // namespace ruvo
