/*
 * Draws small pixel buffers through a FrameView and checks the colours read back from a grab of
 * the widget, covering the unused top byte, stretching, uncovered areas and clearing.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "engine/FrameView.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

class FrameViewTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, because Qt widgets need an application object before
  // they are constructed.
  static void SetUpTestSuite() { test::TestApplication(); }
};

TEST_F(FrameViewTest, ShowsTheFramesPixelsWithTheirTopByteZero) {
  FrameView view;
  view.resize(8, 6);
  view.show();
  // Frame pixels are 0x00RRGGBB: the top byte is 0, not an opaque alpha.
  std::vector<uint32_t> frame(8 * 6, 0x00FF8000);
  frame[0] = 0x00102030;
  view.ShowFrame({{frame.data(), 8, 6, QRect(0, 0, 8, 6)}});
  // RGB32 pixels read back with 0xFF in the top byte, so the checks mask it off.
  const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0x102030u);
  EXPECT_EQ(shown.pixel(7, 5) & 0xFFFFFF, 0xFF8000u);
}

TEST_F(FrameViewTest, StretchesEachPartIntoItsRectangleAndLeavesTheRestBlack) {
  FrameView view;
  view.resize(40, 10);
  view.show();
  std::vector<uint32_t> main = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFFFF};  // 2 x 2
  std::vector<uint32_t> second(4, 0x00808080);
  // The parts cover columns 0 to 19 and 24 to 31 of 40, so columns 22 and 39 probe the gap and the
  // right margin.
  view.ShowFrame(
      {{main.data(), 2, 2, QRect(0, 0, 20, 10)}, {second.data(), 2, 2, QRect(24, 0, 8, 10)}});
  const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(shown.pixel(19, 0) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(shown.pixel(0, 9) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shown.pixel(19, 9) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(shown.pixel(28, 5) & 0xFFFFFF, 0x808080u);
  EXPECT_EQ(shown.pixel(22, 5) & 0xFFFFFF, 0u);
  EXPECT_EQ(shown.pixel(39, 5) & 0xFFFFFF, 0u);
  // Pixel (5, 5) lay inside the first part, so black there shows that the old frame is gone.
  view.ClearFrame();
  EXPECT_EQ(view.grab().toImage().pixel(5, 5) & 0xFFFFFF, 0u);
}

}  // namespace
}  // namespace ruvo
