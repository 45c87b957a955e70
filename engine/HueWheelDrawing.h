// The hue wheel as the dialogs show it: a shaded disc whose hue follows the
// direction from the centre (1024 wheel units a turn, unit 0 to the right,
// counter-clockwise) and whose brightness level falls from the centre to the
// rim, taken from a hue-cone table built with the properties dialog's cone
// values; over the properties dialog's wheel five lines mark the current
// angle and the colour wedge.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/HueWheel.h"
#include "engine/PropertiesDialogView.h"

class QLabel;

namespace ruvo {

// The disc's geometry in the device pixels of the screen: computed by the
// first drawing of the process from the size of the picture it is given, and
// kept for every later drawing into either dialog (both wheel pictures have
// the same size) on a screen of the same device pixel ratio.
struct HueWheelPointList {
  // The most points of a disc at one device pixel per logical pixel; a disc
  // drawn at ratio r may have r x r times as many.
  static constexpr int32_t kCapacity = 20001;
  bool ready = false;
  double ratio = 1;  // the device pixel ratio it was computed for
  int32_t count = 0;
  std::vector<int32_t> x;          // pixel column (one left of the grid column)
  std::vector<int32_t> y;          // pixel row
  std::vector<int32_t> coneIndex;  // hue unit x 64 + brightness level
};
HueWheelPointList& HueWheelPoints();

// The disc of a picture of width x height device pixels on a screen of
// device pixel ratio, in drawing order.
HueWheelPointList ComputeHueWheelPoints(int32_t width, int32_t height, double ratio = 1);

// The cone values the wheel is shaded with: the properties dialog's boxes
// txtColorProps(0..3), each text's leading number with its fraction cut off;
// nullopt when one of them is not there or is no 32-bit number.
std::optional<std::array<int32_t, 4>> DialogConeValues();

// The wheel's picture: the user-interface palette with the brightness bubble
// (which moves the bubble on), a hue-cone table built by calc from cone (no
// table without either, which draws black), and every point of the cached
// geometry set on a black picture of size (logical pixels) with one pixel
// on each device pixel of a screen of device pixel ratio.
QImage HueWheelPicture(QSize size, const std::optional<std::array<int32_t, 4>>& cone,
                       CalcHueConeFn calc, double ratio = 1);

// Draws the wheel into picture (its persistent image) and shows it in image,
// shaded with the properties dialog's cone values and the library's table,
// at the device pixels of image's screen.
void DrawHueWheel(QLabel& picture, QLabel& image);

// Reloads the hue-wheel layout from the settings and draws the wheel.
void RefreshHueWheel(QLabel& picture, QLabel& image);

// The five wedge lines over a wheel image at rect: line 0 the current angle
// start, lines 1 and 2 the inner wedge of width, lines 3 and 4 the outer
// wedge of outer; angles in wheel units. A wedge edge that rounds to no
// 32-bit whole number gives no line.
std::array<std::optional<LineEnds>, 5> HueWedgeLines(const QRectF& rect, float start, float width,
                                                     float outer);

// Places the properties dialog's wedge lines. start, width and outer are in
// degrees when inDegrees, else in wheel units; a negative outer means no
// outer wedge. Lines 3 and 4 show only with showOuter while the wedge page
// is selected.
void DrawHueWedge(float start, float width, float outer, bool inDegrees, bool showOuter);

// Redraws the properties dialog's wheel from the stored wheel settings and
// places its wedge lines from its boxes txtColorProps 14 (start angle), 10
// (minimum wedge) and 11 (maximum wedge).
void RefreshHueWedge(PropertiesDialogView& dialog);

// The per-frame redraw of the dialog preview: the wheel when the bubble is
// on, then the wedge lines at the current hue and wedge.
void RedrawDialogHueWheel(bool bubbleOn, float huePosition, float wedge);

}  // namespace ruvo
