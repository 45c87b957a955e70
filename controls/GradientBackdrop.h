// The colour backdrop of the About and welcome windows: a gradient of bands
// painted over the whole picture, and a five-pixel frame round its edge with
// each side in its own colour. Both draw in pixels on the window's
// persistent picture (a QImage or QPixmap), origin at the top-left corner.
// Colours are user-interface colours: red in bits 0-7, green 8-15, blue 16-23.
#pragma once

#include <cstdint>

class QPaintDevice;

namespace ruvo {

constexpr uint32_t UiColor(uint32_t red, uint32_t green, uint32_t blue) {
  return red + 256 * green + 65536 * blue;
}

// What both windows paint: concentric discs from a dark violet outside to a
// steel blue towards (60, 48), in 40 steps.
inline constexpr uint32_t kBackdropOuterColor = UiColor(32, 16, 64);
inline constexpr uint32_t kBackdropInnerColor = UiColor(64, 128, 176);
inline constexpr int32_t kBackdropSteps = 40;
inline constexpr int32_t kBackdropStyle = 7;
inline constexpr int32_t kBackdropCentreX = 60;
inline constexpr int32_t kBackdropCentreY = 48;

// Paints steps bands from colour1 to colour2, each over the ones before:
// style 0 horizontal stripes from the top, 1 vertical stripes from the left,
// 2 rectangles shrinking towards the centre, 3 to 6 rectangles shrinking
// towards the bottom-right, bottom-left, top-left and top-right corners, 7
// discs round (x, y) shrinking from the farthest corner. Nothing for steps
// of 0 or less or another style.
void PaintGradientBackground(QPaintDevice& surface, uint32_t colour1, uint32_t colour2,
                             int32_t steps, int32_t style, int32_t x, int32_t y);

// The colour of band i of steps: each channel interpolated where it stands
// in the colour word, rounded halves to even, then cut to its byte.
uint32_t GradientStepColor(uint32_t colour1, uint32_t colour2, int32_t i, int32_t steps);

// The five-pixel frame: left, top, right and bottom in their colours, drawn
// ring by ring from the edge inwards, so the sides meet on the diagonals.
void DrawColorBorder(QPaintDevice& surface);

}  // namespace ruvo
