/*
 * Paints a gradient and a coloured frame onto a paint device from plain filled shapes.
 * PaintGradientBackground walks its bands in order, takes each band's colour from
 * GradientStepColor and lays it over the bands before it, so the drawing order shapes the picture.
 * Rectangles of both painters go through FillCorners, which rounds to whole pixels as late as
 * possible; discs go straight to the painter.
 */
#include "controls/GradientBackdrop.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

// Red sits in the low byte, the reverse of Qt's own packed colours, so the channels are taken
// apart by hand; the top byte is ignored.
QColor ToQColor(uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

int Pixel(double coordinate) { return static_cast<int>(RoundHalfEven(coordinate)); }

// A filled rectangle with both corner points included.
void FillCorners(QPainter& painter, double x1, double y1, double x2, double y2, uint32_t colour) {
  // Sorting the corners lets callers name them in either order, as styles 4 to 6 do.
  const int left = Pixel(std::min(x1, x2));
  const int top = Pixel(std::min(y1, y2));
  const int right = Pixel(std::max(x1, x2));
  const int bottom = Pixel(std::max(y1, y2));
  painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), ToQColor(colour));
}

}  // namespace

uint32_t GradientStepColor(uint32_t colour1, uint32_t colour2, int32_t i, int32_t steps) {
  uint32_t result = 0;
  for (const int shift : {0, 8, 16}) {
    const uint32_t mask = 0xFFu << shift;
    const double a = colour1 & mask;
    const double b = colour2 & mask;
    // Doubles let a channel fall as well as rise. Green 16 to 128 at band 1 of 40 gives 4096 +
    // 28672 / 40 = 4812.8, rounded to 4813; the mask then drops the low byte, leaving 18. steps
    // must not be 0.
    const double v = RoundHalfEven(a + (b - a) * i / steps);
    result |= static_cast<uint32_t>(static_cast<int64_t>(v)) & mask;
  }
  return result;
}

void PaintGradientBackground(QPaintDevice& surface, uint32_t colour1, uint32_t colour2,
                             int32_t steps, int32_t style, int32_t x, int32_t y) {
  if (steps <= 0 || style < 0 || style > 7) return;
  const float left = 0;
  const float top = 0;
  const auto width = static_cast<float>(surface.width());
  const auto height = static_cast<float>(surface.height());
  float reach = 0;
  if (style == 7) {
    const std::array<std::array<float, 2>, 4> corners = {
        {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}}};
    for (const auto& corner : corners) {
      const float dx = corner[0] - static_cast<float>(x);
      const float dy = corner[1] - static_cast<float>(y);
      // The farthest corner sets the first radius, so that disc covers the whole surface: 360 by
      // 448 pixels round (60, 48) gives 500.
      reach = std::max(reach, std::sqrt(dx * dx + dy * dy));
    }
  }
  QPainter painter(&surface);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const double s = steps;
  const double w = width;
  const double h = height;
  for (int32_t i = 0; i < steps; ++i) {
    const uint32_t colour = GradientStepColor(colour1, colour2, i, steps);
    switch (style) {
      case 0:
        FillCorners(painter, left, top + h * i / s, left + w, top + h * (i + 1) / s, colour);
        break;
      case 1:
        FillCorners(painter, left + w * i / s, top, left + w * (i + 1) / s, top + h, colour);
        break;
      case 2:
        // Both corners move inwards by half a band: at width 400, band 39 of 40 spans 195 to 205.
        FillCorners(painter, left + w * i / (2 * s), top + h * i / (2 * s),
                    left + w * (s - i / 2.0) / s, top + h * (s - i / 2.0) / s, colour);
        break;
      case 3:
        FillCorners(painter, left + w * i / s, top + h * i / s, left + w, top + h, colour);
        break;
      case 4:
        FillCorners(painter, left + w * (s - i) / s, top + h * i / s, left, top + h, colour);
        break;
      case 5:
        FillCorners(painter, left + w * (s - i) / s, top + h * (s - i) / s, left, top, colour);
        break;
      case 6:
        FillCorners(painter, left + w * i / s, top + h * (s - i) / s, left + w, top, colour);
        break;
      case 7: {
        // The radius never reaches 0, as i stops at steps - 1: from 500 in 40 steps, the last is
        // 12.5.
        const double radius = static_cast<float>(reach * (s - i) / s);
        painter.setPen(QPen(ToQColor(colour), 1));
        painter.setBrush(ToQColor(colour));
        painter.drawEllipse(QPointF(x, y), radius, radius);
        break;
      }
    }
  }
}

void DrawColorBorder(QPaintDevice& surface) {
  const int w = Pixel(surface.width());
  const int h = Pixel(surface.height());
  QPainter painter(&surface);
  for (int i = 0; i < 5; ++i) {
    // Each strip is four pixels thick, but at ring 0 three of them lie off the surface. Where
    // sides meet, the later one wins: top over left, right over top, bottom over both.
    FillCorners(painter, i - 3, h - i - 1, i, i, UiColor(144, 160, 255));             // left
    FillCorners(painter, i, i - 3, w - i - 1, i, UiColor(255, 60, 160));              // top
    FillCorners(painter, w - i - 1, i, w - i + 2, h - i - 1, UiColor(80, 160, 255));  // right
    FillCorners(painter, w - i - 1, h - i - 1, i, h - i + 2, UiColor(96, 192, 192));  // bottom
  }
}

}  // namespace ruvo
