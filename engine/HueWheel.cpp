/*
 * Turns the stored wheel, bubble and cone settings into wheel units and derives the colours
 * animated from them. Settings, palettes and the cone table live in function-local statics that
 * the loaders and the per-frame code share by reference. The loaders fill the wheel and the cone;
 * BuildHuePalette with rebuild then computes the base palette, and must run again after the wheel
 * changes because the palettes don't follow it by themselves. From then on AnimateHueCone advances
 * hue, wedge and bubble once per frame and hands the live palette to the library's cone builder.
 */
#include "engine/HueWheel.h"

#include <cmath>

#include "engine/PropertyCycling.h"
#include "services/NumberText.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"

namespace ruvo {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;
// Low end of a channel ramp; with kColourRamp it reaches 55 + 200 = 255. SegmentColour also writes
// 55 and 255 as literals, so a change here alone would make the colour jump where segments meet.
constexpr int32_t kColourLow = 55;
constexpr double kColourRamp = 200;

// Bounds and defaults of the nine "GenColor" values, in table order.
struct ConeField {
  std::string_view key;
  int32_t defaultValue;
  // Bounds in setting units, so the angles are limited in degrees before StoreCone converts them.
  int32_t low, high;
};
constexpr std::array<ConeField, 9> kConeFields = {{
    {"HWC_ConeBright", 100, 0, 100},
    {"HWC_ConeBlack", 15, 0, 100},
    {"HWC_ConeBBias", 120, 0, 999},
    {"HWC_ConeTwist", 30, -999, 999},
    {"HWC_WedgeMin", 90, 0, 360},
    {"HWC_WedgeMax", 150, 0, 360},
    {"HWC_WedgeFra", 1500, 1, 99999},
    {"HWC_StartFra", 5000, 1, 99999},
    {"HWC_StartAng", 0, 0, 360},
}};
// Indexes kConeFields as well as the value arrays, so the order here must match the table's rows.
enum ConeIndex {
  kBright,
  kBlack,
  kBias,
  kTwist,
  kWedgeMin,
  kWedgeMax,
  kWedgeFra,
  kStartFra,
  kStartAng
};

// The cone values in setting units (degrees), before bounds and conversion.
struct ConeValues {
  std::array<int32_t, 9> whole{};
  // Kept apart from whole because this value may have a fraction; StoreCone takes it from here and
  // ignores whole[kStartFra].
  float startFra = 0;
};

ConeValues DefaultCone() {
  ConeValues v;
  for (size_t i = 0; i < kConeFields.size(); ++i) v.whole[i] = kConeFields[i].defaultValue;
  v.startFra = static_cast<float>(kConeFields[kStartFra].defaultValue);
  return v;
}

// Applies the table's bounds and the degree conversion, then stores the result.
void StoreCone(const ConeValues& v) {
  std::array<int32_t, 9> b{};
  for (size_t i = 0; i < kConeFields.size(); ++i) {
    b[i] = ClampLong(v.whole[i], kConeFields[i].low, kConeFields[i].high);
  }
  ColorConeProps& cone = ColorCone();
  cone.HWC_ConeBright = b[kBright];
  cone.HWC_ConeBlack = b[kBlack];
  cone.HWC_ConeBBias = b[kBias];
  cone.HWC_ConeTwist = b[kTwist];
  cone.HWC_WedgeMin = DegreesToWheel(b[kWedgeMin]);
  cone.HWC_WedgeMax = DegreesToWheel(b[kWedgeMax]);
  cone.HWC_WedgeFra = b[kWedgeFra];
  cone.HWC_StartFra = ClampSingle(v.startFra, 1.0f, 99999.0f);
  cone.HWC_StartAng = DegreesToWheel(b[kStartAng]);
}

// A whole number converted to the float that the bubble fields keep.
float Scaled(int32_t value, double factor) { return static_cast<float>(value * factor); }

// The colour of one segment position: the two fixed channels and the ramp.
uint32_t PackColour(int32_t red, int32_t green, int32_t blue) {
  return static_cast<uint32_t>(red) + 256u * static_cast<uint32_t>(green) +
         65536u * static_cast<uint32_t>(blue);
}

// Colour of segment k (0..5) at fraction f of its length; fall uses f as a
// 32-bit float, as the wheel always has.
uint32_t SegmentColour(int32_t segment, double f) {
  // At f = 0 rise is 55 and fall 255; at f = 0.5 both are 155; at f = 1 they have changed places.
  // A segment therefore ends on the colour the next one starts with, and segment 5 leads back to
  // segment 0.
  const auto rise = static_cast<int32_t>(std::floor(f * kColourRamp + kColourLow));
  const double fFloat = static_cast<float>(f);
  const auto fall = static_cast<int32_t>(std::floor((1.0 - fFloat) * kColourRamp + kColourLow));
  switch (segment) {
    case 0:
      return PackColour(255, rise, 55);
    case 1:
      return PackColour(fall, 255, 55);
    case 2:
      return PackColour(55, 255, rise);
    case 3:
      return PackColour(55, fall, 255);
    case 4:
      return PackColour(rise, 55, 255);
    default:
      return PackColour(255, 55, fall);
  }
}

// Whole position at which the bubble was last drawn, whichever array it went into. It starts at 0,
// so a first bubble at position 0 appears only when ApplyHueBubble is called with force.
int32_t& LastBubblePosition() {
  static int32_t position = 0;
  return position;
}

}  // namespace

int32_t DegreesToWheel(int32_t degrees) {
  return static_cast<int32_t>(RoundHalfEven(degrees * static_cast<double>(kDegreesToWheel)));
}

HueWheelLayout& HueWheel() {
  static HueWheelLayout layout;
  return layout;
}
ColorConeProps& ColorCone() {
  static ColorConeProps cone;
  return cone;
}
HuePaletteArray& HuePalette() {
  static HuePaletteArray palette{};
  return palette;
}
HuePaletteArray& HueBasePalette() {
  static HuePaletteArray palette{};
  return palette;
}
HueConeTableArray& HueConeTable() {
  static HueConeTableArray table{};
  return table;
}

// Hands the stored numbers on as read; the overload taking values does the bounding and
// conversion, so settings and dialog boxes obey the same rules.
void LoadHueWheel() {
  static constexpr std::array<std::string_view, 9> kKeys = {
      "Adv_HueWheel0", "Adv_HueWheel1", "Adv_HueWheel2", "Adv_HueWheel3", "Adv_HueWheel4",
      "Adv_HWB_Start", "Adv_HWB_Level", "Adv_HWB_BSpan", "Adv_HWB_Speed"};
  static constexpr HueWheelValues kDefaults = {100, 150, 180, 255, 315, 0, 0, 0, 0};
  HueWheelValues values{};
  for (size_t i = 0; i < kKeys.size(); ++i) {
    values[i] = ReadSettingLong("Advanced", kKeys[i], kDefaults[i]);
  }
  LoadHueWheel(values);
}

void LoadHueWheel(const HueWheelValues& values) {
  HueWheelLayout& wheel = HueWheel();
  int32_t previous = 0;
  for (size_t k = 0; k < wheel.WheelBound.size(); ++k) {
    // The previous boundary is the lower limit of the next, so a boundary set too low collapses
    // its segment to length 0 instead of making it negative.
    previous = ClampLong(values[k], previous, 360);
    wheel.WheelBound[k] = DegreesToWheel(previous);
  }
  // Lengths are differences of the rounded boundaries, so they add up to exactly 1024. The
  // defaults 100, 150, 180, 255, 315 give boundaries 284, 427, 512, 725, 896 and lengths 284, 143,
  // 85, 213, 171, 128.
  wheel.WheelSegLen[0] = wheel.WheelBound[0];
  for (size_t k = 1; k < wheel.WheelBound.size(); ++k) {
    wheel.WheelSegLen[k] = wheel.WheelBound[k] - wheel.WheelBound[k - 1];
  }
  wheel.WheelSegLen[5] = kHueWheelSize - wheel.WheelBound[4];
  wheel.BubbleStart = Scaled(ClampLong(values[5], 0, 360), kDegreesToWheel);
  wheel.BubbleLevel = Scaled(ClampLong(values[6], 0, 100), 0.01);
  wheel.BubbleSpan = Scaled(ClampLong(values[7], 0, 9999), 0.0001 * kHueWheelSize);
  wheel.BubbleSpeed = Scaled(ClampLong(values[8], 0, 9999), 0.001);
}

void LoadColorCone() {
  ConeValues v = DefaultCone();
  for (size_t i = 0; i < kConeFields.size(); ++i) {
    // The base hue's frame count is read below as a float, which keeps a fractional setting.
    if (i == kStartFra) continue;
    v.whole[i] = ReadSettingLong("GenColor", kConeFields[i].key, kConeFields[i].defaultValue);
  }
  v.startFra = ReadSettingSingle("GenColor", kConeFields[kStartFra].key, v.startFra);
  StoreCone(v);
}

void LoadColorCone(std::string_view row, int32_t firstField) {
  // Row offsets of the nine values; offset 4 is the row's blank field.
  static constexpr std::array<int32_t, 9> kOffsets = {0, 1, 2, 3, 5, 6, 7, 8, 9};
  ConeValues v = DefaultCone();
  for (size_t i = 0; i < kConeFields.size(); ++i) {
    // With firstField 20, HWC_WedgeMin (index 4, offset 5) comes from field 25, past the blank
    // field 24.
    const double number = FieldNumber(row, firstField + kOffsets[i]);
    if (i == kStartFra) {
      ToSingle(number, v.startFra);
    } else {
      RoundToLong(number, v.whole[i]);
    }
  }
  StoreCone(v);
}

// The texts must come in the order of kConeFields. A number that can't be converted leaves the
// table's default, not the value currently in ColorCone().
void LoadColorConeFromTexts(const std::array<std::string_view, 9>& boxes) {
  ConeValues v = DefaultCone();
  for (size_t i = 0; i < kConeFields.size(); ++i) {
    const double number = LeadingNumber(boxes[i]);
    if (i == kStartFra) {
      float startFra = 0;
      if (ToSingle(number, startFra)) v.startFra = ClampSingle(startFra, 1.0f, 99999.0f);
      continue;
    }
    int32_t whole = 0;
    if (!RoundToLong(number, whole)) continue;
    // The wedge widths are first held within what their boxes allow.
    const bool wedge = i == kWedgeMin || i == kWedgeMax;
    // StoreCone still applies the table's bounds afterwards, so a typed 400 passes here and ends
    // as 360 degrees.
    v.whole[i] = wedge ? ClampLong(whole, 0, 9999)
                       : ClampLong(whole, kConeFields[i].low, kConeFields[i].high);
  }
  StoreCone(v);
}

int32_t ConeBlackLevel(const ColorConeProps& cone) {
  // The default 15 percent gives 9.6, hence 10; the bounds 0..100 map to 0..64.
  return static_cast<int32_t>(RoundHalfEven(cone.HWC_ConeBlack / 100.0 * 64));
}

uint32_t HueWheelColor(int32_t index) {
  const HueWheelLayout& wheel = HueWheel();
  // The mask wraps negative indexes too: -1 becomes 1023.
  const int32_t i = index & (kHueWheelSize - 1);
  int32_t start = 0;
  for (int32_t segment = 0; segment < 6; ++segment) {
    const int32_t length = wheel.WheelSegLen[segment];
    // Skipping empty segments also keeps the division below from dividing by zero. With the
    // default wheel, index 100 lies in segment 0 at 100 / 284, which gives red 255, green 125,
    // blue 55.
    if (length > 0 && i >= start && i < start + length) {
      return SegmentColour(segment, static_cast<double>(i - start) / length);
    }
    start = segment < 5 ? wheel.WheelBound[segment] : kHueWheelSize;
  }
  // Boundaries that do not cover the wheel (never after LoadHueWheel).
  return SegmentColour(5, 1.0);
}

uint32_t HueColorDegrees(int32_t degrees) {
  // The remainder of a negative number is negative in C++, hence the added turn: -30 becomes 330,
  // the middle of segment 5.
  const int32_t h = ((degrees % 360) + 360) % 360;
  const double f = static_cast<float>((h % 60) / 60.0);
  return SegmentColour(h / 60, f);
}

uint32_t ToDisplayColor(uint32_t colour) {
  return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

// The byte names fit 0x00BBGGRR, but the bytes are treated nearly alike, so palette pixels in
// 0x00RRGGBB work too. The masks stop a fractional gain from spilling into the byte below: green
// 54 at f = 0.5 gains 100.5, cut to 100. The lowest byte is rounded with the final sum instead.
uint32_t BrightenColor(uint32_t colour, float f) {
  const double fraction = f;
  const int64_t red = colour & 0xFF;
  const int64_t green = (colour >> 8) & 0xFF;
  const int64_t blue = (colour >> 16) & 0xFF;
  // The two upper bytes gain the whole part of their increase, cut to the byte.
  const auto greenGain =
      static_cast<int64_t>(RoundHalfEven(fraction * (255 - green) * 256)) & 0xFF00;
  const auto blueGain =
      static_cast<int64_t>(RoundHalfEven(fraction * (255 - blue) * 65536)) & 0xFF0000;
  const double sum = static_cast<double>(colour) + fraction * (255 - red) +
                     static_cast<double>(greenGain + blueGain);
  return static_cast<uint32_t>(RoundHalfEven(sum));
}

void BuildHuePalette(bool rebuild, bool refresh) {
  if (rebuild) {
    for (int32_t i = 0; i < kHueWheelSize; ++i) {
      HueBasePalette()[i] = ToDisplayColor(HueWheelColor(i));
      HuePalette()[i] = HueBasePalette()[i];
    }
  }
  // A rebuild has just wiped the bubble from the live palette, so it is passed as force; otherwise
  // an unchanged bubble position would leave the palette without one.
  if (refresh) ApplyHueBubble(HuePalette(), HueBasePalette(), rebuild, true);
}

void ApplyHueBubble(HuePaletteArray& live, const HuePaletteArray& base, bool force, bool advance) {
  HueWheelLayout& wheel = HueWheel();
  // With the bubble off, live isn't even reset to base; a bubble drawn earlier goes away with a
  // rebuild.
  if (!wheel.BubbleOn()) return;
  if (advance) {
    wheel.BubbleStart = wheel.BubbleStart + wheel.BubbleSpeed;
    // One subtraction is enough, since the loader keeps the speed below 10 units.
    if (wheel.BubbleStart >= kHueWheelSize) wheel.BubbleStart = wheel.BubbleStart - kHueWheelSize;
  }
  const auto c = static_cast<int32_t>(wheel.BubbleStart);
  // BubbleStart has advanced even when nothing is redrawn: at speed 0.5, 10.0 to 10.5 is skipped
  // and 11.0 is drawn.
  if (c == LastBubblePosition() && !force) return;
  LastBubblePosition() = c;
  // Starting from base keeps the brightening from piling up from one redraw to the next.
  live = base;

  // A narrow bubble fades to nothing at its span; a wide one covers the
  // whole wheel and fades to a floor on the opposite side.
  float step = 0;
  float floorLevel = 0;
  float amplitude = wheel.BubbleLevel;
  if (wheel.BubbleSpan < 512) {
    step = static_cast<float>(kPi / wheel.BubbleSpan);
  } else {
    step = static_cast<float>(kPi / 512);
    // For level 0.8 and span 768 the floor is 0.4 and the amplitude 0.4, so a quarter turn from
    // the centre the weight is 0.6.
    floorLevel = static_cast<float>(static_cast<double>(wheel.BubbleLevel) *
                                    (wheel.BubbleSpan - 512.0) / 512.0);
    amplitude = wheel.BubbleLevel - floorLevel;
  }
  constexpr int32_t kMask = kHueWheelSize - 1;
  live[c & kMask] = BrightenColor(live[c & kMask], wheel.BubbleLevel);
  const int32_t reach =
      ClampLong(static_cast<int32_t>(RoundHalfEven(wheel.BubbleSpan)), 0, kHueWheelSize / 2);
  float angle = 0;
  for (int32_t k = 1; k <= reach; ++k) {
    angle = angle + step;
    // The angle is summed in 32 bits; its cosine is taken in 64.
    const double cosine = std::cos(static_cast<double>(angle));
    const auto w = static_cast<float>(floorLevel + amplitude * (cosine * 0.5 + 0.5));
    live[(c + k) & kMask] = BrightenColor(live[(c + k) & kMask], w);
    live[(c - k) & kMask] = BrightenColor(live[(c - k) & kMask], w);
  }
}

void AnimateHueCone(double& huePosition, double& phase, int32_t& wedge, bool redraw, bool force,
                    CalcHueConeFn calc, const HueWheelRedraw& redrawWheel) {
  const ColorConeProps& cone = ColorCone();
  // One full circle per frame, divided by HWC_WedgeFra in the sine, makes a breath last that many
  // frames. Wrapping phase at 2 pi would cancel the step.
  phase = phase + kTwoPi;
  // The loaders keep HWC_StartFra at 1 or more; before any load it is 0.
  if (cone.HWC_StartFra > 0) {
    // The default 5000 frames give 0.2048 units per frame. With at least 1 frame per turn the step
    // is at most 1024, so a position that starts on the wheel needs a single subtraction to stay
    // there.
    huePosition = huePosition + kHueWheelSize / static_cast<double>(cone.HWC_StartFra);
    if (huePosition >= kHueWheelSize) huePosition = huePosition - kHueWheelSize;
  }
  const double middle = (cone.HWC_WedgeMin + cone.HWC_WedgeMax) * 0.5;
  const double swing = std::abs(cone.HWC_WedgeMin - cone.HWC_WedgeMax) * 0.5;
  // Default widths of 256 and 427 units give middle 341.5 and swing 85.5; over 1500 frames the
  // wedge peaks at 427 on frame 375 and is narrowest, 256, on frame 1125.
  RoundToLong(middle + swing * std::sin(phase / cone.HWC_WedgeFra), wedge);
  // Must precede calc, which reads the live palette and the bubble position this call advances.
  BuildHuePalette(false, true);
  const HueWheelLayout& wheel = HueWheel();
  if (calc) {
    calc(HuePalette().data(), HueConeTable().data(), force ? 1 : 0, cone.HWC_ConeBright,
         cone.HWC_ConeBlack, cone.HWC_ConeBBias, cone.HWC_ConeTwist, wheel.BubbleLevel,
         wheel.BubbleSpan, wheel.BubbleStart);
  }
  if (redraw && redrawWheel) {
    redrawWheel(wheel.BubbleOn(), static_cast<float>(huePosition), static_cast<float>(wedge));
  }
}

}  // namespace ruvo
