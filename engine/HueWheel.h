// The hue-wheel colour model. The wheel has 1024 positions; five boundaries
// set in degrees divide it into six segments, in each of which one colour
// channel ramps between 55 and 255 while the other two stay at 55 or 255. A
// moving brightness bubble can whiten a band around its position. The
// wheel's colours form HuePalette, from which the rendering library builds
// the hue-cone table; each frame AnimateHueCone turns the base hue, lets the
// colour wedge breathe between two widths and moves the bubble.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "library/RuvoM6.h"

namespace ruvo {

constexpr int32_t kHueWheelSize = 1024;
// 1024 / 360 held as a 32-bit float.
constexpr float kDegreesToWheel = 2.8444445f;
constexpr int32_t kHueConeLevels = 64;

// Degrees to wheel units, rounded halves to even (90 gives 256, 100 gives 284).
int32_t DegreesToWheel(int32_t degrees);

struct HueWheelLayout {
  std::array<int32_t, 5> WheelBound{};   // segment boundaries, 0..1024, never decreasing
  std::array<int32_t, 6> WheelSegLen{};  // segment lengths, adding up to 1024
  float BubbleStart = 0;                 // current wheel position of the bubble
  float BubbleLevel = 0;                 // brightening at its centre, 0..1
  float BubbleSpan = 0;                  // reach to each side, 0..1023.9 units
  float BubbleSpeed = 0;                 // units moved per step, 0..9.999
  bool BubbleOn() const { return BubbleLevel > 0 && BubbleSpan > 0; }
};

// The nine values of section "GenColor"; the wedge widths and the start
// angle in wheel units, the others as stored.
struct ColorConeProps {
  int32_t HWC_ConeBright = 0;  // percent
  int32_t HWC_ConeBlack = 0;   // percent
  int32_t HWC_ConeBBias = 0;
  int32_t HWC_ConeTwist = 0;
  int32_t HWC_WedgeMin = 0;  // wheel units
  int32_t HWC_WedgeMax = 0;  // wheel units
  int32_t HWC_WedgeFra = 0;  // frames per breath of the wedge
  float HWC_StartFra = 0;    // frames per turn of the base hue
  int32_t HWC_StartAng = 0;  // wheel units: the base hue every show starts with
};

using HuePaletteArray = std::array<uint32_t, kHueWheelSize>;
using HueConeTableArray = std::array<uint32_t, kHueWheelSize * kHueConeLevels>;

// The engine's wheel, cone values, palettes (frame pixels 0x00RRGGBB; the
// base palette is the wheel without the bubble) and hue-cone table.
HueWheelLayout& HueWheel();
ColorConeProps& ColorCone();
HuePaletteArray& HuePalette();
HuePaletteArray& HueBasePalette();
HueConeTableArray& HueConeTable();

// The nine hue-wheel values in the order of the advanced dialog's boxes:
// the five boundaries in degrees, the bubble start in degrees, its level in
// percent, its span in ten-thousandths of a turn and its speed.
using HueWheelValues = std::array<int32_t, 9>;

// Fills HueWheel() from section "Advanced" (Adv_HueWheel0..4, Adv_HWB_*).
void LoadHueWheel();
// Fills HueWheel() from the nine values, bounded and converted as stored
// values are (the advanced dialog passes its boxes).
void LoadHueWheel(const HueWheelValues& values);

// Fills ColorCone() from section "GenColor".
void LoadColorCone();
// Fills ColorCone() from a theme row: fields first + 0..3 and + 5..9.
void LoadColorCone(std::string_view row, int32_t firstField);
// Fills ColorCone() from the texts of the properties dialog's boxes
// txtColorProps 0, 1, 2, 3, 10, 11, 12, 13, 14.
void LoadColorConeFromTexts(const std::array<std::string_view, 9>& boxes);

// The cone black level that FireworksSetProps receives: the nearest whole
// number to HWC_ConeBlack / 100 x 64.
int32_t ConeBlackLevel(const ColorConeProps& cone = ColorCone());

// User-interface colour 0x00BBGGRR of wheel position index AND 1023.
uint32_t HueWheelColor(int32_t index);
// User-interface colour of a hue in degrees on an even wheel of six 60-degree
// segments.
uint32_t HueColorDegrees(int32_t degrees);
// Exchanges the lowest and the third byte (0x00BBGGRR <-> 0x00RRGGBB).
uint32_t ToDisplayColor(uint32_t colour);
// Moves each colour byte toward 255 by the fraction f (0..1).
uint32_t BrightenColor(uint32_t colour, float f);

// rebuild: both palettes from the wheel; refresh: the bubble applied to
// HuePalette (advancing it one step).
void BuildHuePalette(bool rebuild, bool refresh);
// Applies the bubble of HueWheel() to live, starting from base. Without force
// nothing changes while the bubble's whole position stays the same.
void ApplyHueBubble(HuePaletteArray& live, const HuePaletteArray& base, bool force, bool advance);

// The library's hue-cone builder, or nullptr when the library is missing.
using CalcHueConeFn = decltype(&::CalcHueConeBrightness);
// Redraws the properties dialog's hue wheel (when the bubble is on) and its
// wedge marks at the hue position and wedge width.
using HueWheelRedraw = std::function<void(bool bubbleOn, float huePosition, float wedge)>;

// One frame's colour step: advances the phase by 2 pi and the hue position by
// 1024 / HWC_StartFra, sets the breathing wedge, moves the bubble and lets
// calc rebuild the hue-cone table (always when force). With redraw the
// dialog's wheel is redrawn through redrawWheel.
void AnimateHueCone(double& huePosition, double& phase, int32_t& wedge, bool redraw, bool force,
                    CalcHueConeFn calc, const HueWheelRedraw& redrawWheel = {});

}  // namespace ruvo
