/*
 * Draws the properties dialog's hue wheel and places the five wedge lines over it. A wheel picture
 * starts as 1024 palette colours, which the library's cone builder turns into a table of 64 levels
 * per wheel unit; a point list then maps each disc pixel to one table entry. That list is shared
 * state, kept between drawings because working out an angle for every pixel is slow. The lines
 * take a separate path: dialog texts or animation values become wheel units, then angles, then
 * line ends that the dialog places.
 */
#include "engine/HueWheelDrawing.h"

#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/LibraryBinding.h"
#include "engine/PropertyCycling.h"
#include "platform/ScreenPixels.h"
#include "services/NumberText.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

constexpr double kPi = std::numbers::pi;
// Wheel units per radian and radians per wheel unit, as 32-bit floats.
constexpr float kUnitsPerRadian = static_cast<float>(kHueWheelSize / (2 * kPi));
constexpr float kRadiansPerUnit = static_cast<float>(2 * kPi / kHueWheelSize);
// Masking wraps a unit to the wheel because 1024 is a power of two, and it works for negative
// units too: -10 becomes 1014.
constexpr int32_t kUnitMask = kHueWheelSize - 1;

// Where the wedge lines start, as fractions of the image's width; they all
// end at kLineEnd.
constexpr double kCurrentAngleStart = 0.1;
constexpr double kInnerWedgeStart = 0.325;
constexpr double kOuterWedgeStart = 0.4;
constexpr double kLineEnd = 0.475;

// A user-interface colour 0x00BBGGRR as a picture pixel.
QRgb PixelOf(uint32_t colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16); }

// A text's leading number with its fraction cut off; false when it is no
// 32-bit whole number then.
bool TruncatedNumber(std::string_view text, int32_t& out) {
  const double v = std::trunc(LeadingNumber(text));
  // Written as a negated range test so that a NaN, which fails both comparisons, is rejected
  // before the cast.
  if (!(v >= INT32_MIN && v <= INT32_MAX)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// A text's leading number as a 32-bit float; false beyond the float range.
bool SingleNumber(std::string_view text, float& out) { return ToSingle(LeadingNumber(text), out); }

// Angles run counter-clockwise from the right, while y grows downward, hence the subtracted sines.
// Both distances come from the width alone. In a 200 x 200 rectangle at 0, 0, an angle of a
// quarter turn with innerFraction 0.1 gives a line from (100, 80) to (100, 5).
LineEnds LineAlong(const QRectF& rect, double angle, double innerFraction) {
  const double centreX = rect.left() + rect.width() * 0.5;
  const double centreY = rect.top() + rect.height() * 0.5;
  const double inner = rect.width() * innerFraction;
  const double outer = rect.width() * kLineEnd;
  return {centreX + inner * std::cos(angle), centreY - inner * std::sin(angle),
          centreX + outer * std::cos(angle), centreY - outer * std::sin(angle)};
}

// The angle of a wedge edge: the rounded unit, wrapped to the wheel; false
// when the edge is no 32-bit number.
bool WedgeEdgeAngle(double units, double& angle) {
  int32_t unit = 0;
  if (!RoundToLong(units, unit)) return false;
  angle = (unit & kUnitMask) * static_cast<double>(kRadiansPerUnit);
  return true;
}

}  // namespace

HueWheelPointList& HueWheelPoints() {
  static HueWheelPointList points;
  return points;
}

// Lists the pixels of the disc with the cone table index of each. The sizes are in device pixels;
// ratio only scales the capacity and is stored so that the caller can tell when the list no longer
// fits.
HueWheelPointList ComputeHueWheelPoints(int32_t width, int32_t height, double ratio) {
  HueWheelPointList points;
  points.ready = true;
  points.ratio = ratio;
  // The number of pixels grows with the square of the ratio, so ratio 2 allows four times as many
  // points; ratios below 1 keep the plain capacity.
  const double capacity = std::ceil(HueWheelPointList::kCapacity * std::max(1.0, ratio * ratio));
  const auto cx = static_cast<int32_t>(RoundHalfEven(width * 0.5));
  const auto cy = static_cast<int32_t>(RoundHalfEven(height * 0.5 - 1));
  const auto radius = static_cast<float>(cx);
  const auto levelsPerPixel = static_cast<float>(63 / radius);
  for (int32_t y = 0; y <= 2 * cy + 1; ++y) {
    for (int32_t x = 0; x <= 2 * cx; ++x) {
      const double dx = x - cx;
      const double dy = y - cy;
      const auto r = static_cast<float>(std::sqrt(dx * dx + dy * dy));
      // The strict test keeps the level below from going negative, and it rejects every pixel when
      // the radius is 0.
      if (!(r < radius)) continue;
      if (points.count >= capacity) return points;
      // The tiny addend avoids a division by zero in the centre column; straight above the centre
      // t is then practically a quarter turn.
      const double t = std::atan((cy - y) / ((cx - x) + 0.000000001));
      // The counter-clockwise angle seen from the centre, plus whole turns.
      const double a = x > cx ? 2 * kPi - t : 3 * kPi - t;
      // The mask removes the whole turns: straight up, a is 2.5 pi, which gives unit 1280 and
      // wraps to 256.
      const auto unit = static_cast<int32_t>(RoundHalfEven(kUnitsPerRadian * a)) & kUnitMask;
      // The level falls from 63 at the centre to 0 at the rim. With radius 50 and r 25 it is 31.5,
      // cut to 31.
      const auto level = static_cast<int32_t>((static_cast<double>(radius) - r) *
                                              static_cast<double>(levelsPerPixel));
      points.x.push_back(x - 1);
      points.y.push_back(y);
      points.coneIndex.push_back(unit * kHueConeLevels + level);
      ++points.count;
    }
  }
  return points;
}

// All or nothing: one missing box or unusable number gives no cone at all. Fractions are cut off,
// not rounded, so 12.9 counts as 12.
std::optional<std::array<int32_t, 4>> DialogConeValues() {
  const PropertiesDialogView* dialog = PropertiesDialogInstance();
  if (!dialog) return std::nullopt;
  std::array<int32_t, 4> cone{};
  for (int i = 0; i < 4; ++i) {
    const std::optional<std::string> text = dialog->ControlText("txtColorProps", i);
    if (!text || !TruncatedNumber(*text, cone[i])) return std::nullopt;
  }
  return cone;
}

QImage HueWheelPicture(QSize size, const std::optional<std::array<int32_t, 4>>& cone,
                       CalcHueConeFn calc, double ratio) {
  // The palette holds user-interface colours, so the table built from it
  // does too.
  HuePaletteArray palette{};
  for (int32_t i = 0; i < kHueWheelSize; ++i) palette[i] = HueWheelColor(i);
  // The palette serves as both source and result, which works because it was freshly filled
  // without the bubble.
  ApplyHueBubble(palette, palette, true, true);
  // Starts as zeros, so without cone values or the library's builder the disc comes out black
  // instead of failing.
  std::vector<uint32_t> table(static_cast<size_t>(kHueWheelSize) * kHueConeLevels + 1, 0);
  if (cone && calc) {
    const HueWheelLayout& wheel = HueWheel();
    calc(palette.data(), table.data(), 1, (*cone)[0], (*cone)[1], (*cone)[2], (*cone)[3],
         wheel.BubbleLevel, wheel.BubbleSpan, wheel.BubbleStart);
  }

  const QSize pixels(DevicePixelsOf(size.width(), ratio), DevicePixelsOf(size.height(), ratio));
  HueWheelPointList& points = HueWheelPoints();
  // Points depend on the ratio, so moving to a screen with another one rebuilds the list.
  if (!points.ready || points.ratio != ratio) {
    points = ComputeHueWheelPoints(pixels.width(), pixels.height(), ratio);
  }

  QImage picture(pixels, QImage::Format_RGB32);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::black);
  for (int32_t i = 0; i < points.count; ++i) {
    const int32_t x = points.x[i];
    const int32_t y = points.y[i];
    // Points may fall outside the picture, as their centre is rounded and their x shifted by one.
    if (x < 0 || y < 0 || x >= pixels.width() || y >= pixels.height()) continue;
    picture.setPixel(x, y, PixelOf(table[points.coneIndex[i]]));
  }
  return picture;
}

void DrawHueWheel(QLabel& picture, QLabel& image) {
  const RuvoLibraryFunctions* library = RuvoLibrary();
  const QPixmap drawn = QPixmap::fromImage(HueWheelPicture(
      picture.size(), DialogConeValues(), library ? library->CalcHueConeBrightness : nullptr,
      image.devicePixelRatioF()));
  picture.setPixmap(drawn);
  image.setPixmap(drawn);
}

void RefreshHueWheel(QLabel& picture, QLabel& image) {
  LoadHueWheel();
  DrawHueWheel(picture, image);
}

std::array<std::optional<LineEnds>, 5> HueWedgeLines(const QRectF& rect, float start, float width,
                                                     float outer) {
  std::array<std::optional<LineEnds>, 5> lines{};
  // The current angle is not rounded to a whole unit; the wedge edges are.
  lines[0] = LineAlong(rect, start * static_cast<double>(kRadiansPerUnit), kCurrentAngleStart);
  const std::array<double, 4> edges = {start - width * 0.5, start + width * 0.5,
                                       start - outer * 0.5, start + outer * 0.5};
  for (int i = 0; i < 4; ++i) {
    double angle = 0;
    if (!WedgeEdgeAngle(edges[i], angle)) continue;
    lines[i + 1] = LineAlong(rect, angle, i < 2 ? kInnerWedgeStart : kOuterWedgeStart);
  }
  return lines;
}

void DrawHueWedge(float start, float width, float outer, bool inDegrees, bool showOuter) {
  PropertiesDialogView* dialog = PropertiesDialogInstance();
  if (!dialog) return;
  if (inDegrees) {
    start = start * kDegreesToWheel;
    width = width * kDegreesToWheel;
    outer = outer * kDegreesToWheel;
  }
  const std::array<std::optional<LineEnds>, 5> lines =
      HueWedgeLines(dialog->HueWheelImageRect(), start, width, outer);
  // A line whose angle cannot be had stays where it was.
  auto place = [dialog, &lines](int line) {
    if (lines[line]) dialog->PlaceWedgeLine(line, *lines[line]);
  };
  for (int i = 0; i < 3; ++i) place(i);
  const bool outerShown = showOuter && dialog->WedgePageSelected();
  dialog->ShowWedgeLine(3, outerShown);
  dialog->ShowWedgeLine(4, outerShown);
  // A negative outer means that there is no outer wedge, so its lines are hidden even on the wedge
  // page.
  if (showOuter && outer >= 0) {
    place(3);
    place(4);
  } else {
    dialog->ShowWedgeLine(3, false);
    dialog->ShowWedgeLine(4, false);
  }
}

// The wheel is redrawn before the boxes are read, so an unreadable number leaves only the lines as
// they were. The boxes hold degrees, which DrawHueWedge converts.
void RefreshHueWedge(PropertiesDialogView& dialog) {
  RefreshHueWheel(dialog.HueWheelPicture(), dialog.HueWheelImage());
  std::array<float, 3> wedge{};  // start angle, wedge minimum, wedge maximum
  const std::array<int, 3> boxes = {14, 10, 11};
  for (size_t i = 0; i < boxes.size(); ++i) {
    const std::optional<std::string> text = dialog.ControlText("txtColorProps", boxes[i]);
    if (!text || !SingleNumber(*text, wedge[i])) return;
  }
  DrawHueWedge(wedge[0], wedge[1], wedge[2], true, true);
}

// Takes wheel units, unlike the boxes. Without the bubble the disc is left alone and just the
// lines move; the -1 hides the outer pair.
void RedrawDialogHueWheel(bool bubbleOn, float huePosition, float wedge) {
  PropertiesDialogView* dialog = PropertiesDialogInstance();
  if (!dialog) return;
  if (bubbleOn) DrawHueWheel(dialog->HueWheelPicture(), dialog->HueWheelImage());
  DrawHueWedge(huePosition, wedge, -1, false, false);
}

}  // namespace ruvo
