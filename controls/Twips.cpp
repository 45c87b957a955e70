/*
 * Converts lengths and rectangles between twips and pixels, each axis with its own factor, which
 * is read anew from ScreenMetrics on every call.
 */
#include "controls/Twips.h"

#include <QWidget>
#include <algorithm>

#include "services/RunState.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

constexpr int32_t kUsualTwipsPerPixel = 15;

int Pixels(double twips, int32_t twipsPerPixel) {
  // At 15 twips per pixel, 37.5 twips are 2.5 pixels and give 2, the even neighbour.
  return static_cast<int>(RoundHalfEven(twips / twipsPerPixel));
}

// Wide, so that a window placed far outside any screen gives the nearest
// 32-bit length instead of wrapping.
int32_t Twips(int pixels, int32_t twipsPerPixel) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{pixels} * twipsPerPixel, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t TwipsPerPixelX() {
  // A figure of 0 or less counts as not recorded; the fallback also keeps Pixels from dividing by
  // zero.
  const int32_t t = ScreenMetrics().TwipsPerPixelX;
  return t > 0 ? t : kUsualTwipsPerPixel;
}

int32_t TwipsPerPixelY() {
  const int32_t t = ScreenMetrics().TwipsPerPixelY;
  return t > 0 ? t : kUsualTwipsPerPixel;
}

int PixelsFromTwipsX(double twips) { return Pixels(twips, TwipsPerPixelX()); }
int PixelsFromTwipsY(double twips) { return Pixels(twips, TwipsPerPixelY()); }
int32_t TwipsFromPixelsX(int pixels) { return Twips(pixels, TwipsPerPixelX()); }
int32_t TwipsFromPixelsY(int pixels) { return Twips(pixels, TwipsPerPixelY()); }

QRect RectFromTwips(int32_t left, int32_t top, int32_t width, int32_t height) {
  // Position and size are rounded separately: at 15, left 20 and width 20 give 1 and 1, though 40
  // twips alone would round to 3.
  return QRect(PixelsFromTwipsX(left), PixelsFromTwipsY(top), PixelsFromTwipsX(width),
               PixelsFromTwipsY(height));
}

void PlaceInTwips(QWidget& control, int32_t left, int32_t top, int32_t width, int32_t height) {
  control.setGeometry(RectFromTwips(left, top, width, height));
}

}  // namespace ruvo
