// The fireworks property set: the 58 burst properties, the frame-blend level
// FireBlendMult and the property-cycling switch FireCycleProps, held in the
// units of the stored settings. One descriptor table gives, for every value,
// its setting key, kind, default, theme-row field, properties-dialog
// control, show-run bounds, conversion into library units and the argument
// positions at which the rendering library receives it.
//
// LoadFireworksProps fills the engine's set from a built-in theme or the
// settings store. ConvertForShow makes the bounded, converted copy that one
// show hands to the library; the loaded set itself is never converted, so a
// show that runs again on the same set converts the same values again.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ruvo {

struct FireworksPropertySet {
  int32_t FireWorks = 0;
  int32_t FireSparks = 0;
  int32_t FireLength = 0;
  float FireSymmetry = 0;
  float FireSpeed = 0;
  float FirePersist = 0;
  float FireGravity = 0;
  int32_t FireSizeDev = 0;
  float FireDamping = 0;
  int32_t FireBurstAng = 0;
  int32_t FireLaunchPct = 0;
  int32_t FireLaunchPixel = 0;
  float FireLaunchRadius = 0;
  int32_t FireLaunchSteps = 0;
  float FireLaunchPersist = 0;
  float FireLaunchPersEnd = 0;
  float FireLaunchMomPers = 0;
  int32_t FireSplinePct = 0;
  int32_t FireSplineKnot = 0;
  int32_t FirePatternPct = 0;
  int32_t FireBurstPattern = 0;
  int32_t FireMultiPct = 0;
  int32_t FireMultiAge = 0;
  int32_t FireMultiBurst = 0;
  float FireMultiMagnit = 0;
  int32_t FireMultiBright = 0;
  int32_t FireMultiMoment = 0;
  int32_t FireBurstPct = 0;
  int32_t FireBurstAge = 0;
  int32_t FireBurstCount = 0;
  float FireBurstRadius = 0;
  float FireBurstPersist = 0;
  int32_t FireBurstBright = 0;
  int32_t FireBurstShell = 0;
  int32_t FireScintPct = 0;
  int32_t FireScintStyle = 0;
  float FireScintMagnit = 0;
  int32_t FireScintBright = 0;
  int32_t FireSparkPct = 0;
  int32_t FireSparkAge = 0;
  int32_t FireSparkPix = 0;
  float FireSparkMagnit = 0;
  int32_t FireSparkBright = 0;
  int32_t FireRingPct = 0;
  int32_t FireRingEmb = 0;
  int32_t FireRingDeg = 0;
  int32_t FireTwistPct = 0;
  int32_t FireTwistCnt = 0;
  int32_t FireTwistDeg = 0;
  float FireTwistRad = 0;
  int32_t FireTwistExt = 0;
  float FireTwistPers = 0;
  int32_t FireTwistOrbit = 0;
  int32_t FireDecayPct = 0;
  int32_t FireDecayCnt = 0;
  float FireDecayMSize = 0;
  int32_t FireDecayMLife = 0;
  int32_t FireDecayBright = 0;
  int32_t FireBlendMult = 0;
  bool FireCycleProps = false;
};

enum class PropKind : uint8_t {
  kWhole,   // 32-bit signed whole number
  kReal,    // 32-bit float
  kSwitch,  // on/off, stored as "1" or "0"
};

// What the show run does to a value after bounding it.
enum class ShowConversion : uint8_t {
  kNone,
  kRadius,      // x 0.0025 first; bounded in library units
  kGravity,     // x 0.005
  kDamping,     // (1 - v) x 0.5 + 0.5
  kHueDegrees,  // nearest whole number to v x 2.8444445
  kMagnitude,   // rounded to whole first, bounded, x 0.001
  kRounded,     // rounded to whole first, bounded
  kConeLevel,   // nearest whole number to v x 0.63
};

// How a value is handed to the library at its call.
enum class CallConversion : uint8_t {
  kAsIs,
  kProbability,  // nearest whole number to percent x 327.68
  kFraction,     // nearest whole number to v x 32767
  kTwistExtent,  // the real v x 0.0025
};

// The settings reader a store load uses for a value.
enum class StoreReader : uint8_t {
  kLong,    // ReadSettingLong
  kSingle,  // ReadSettingSingle (a whole value is then rounded)
};

// The settings section (and template section) of the property set.
inline constexpr std::string_view kFireworksSection = "Zarurovev";

struct PropertyDescriptor {
  std::string_view key;  // setting key in section kFireworksSection
  PropKind kind;
  double defaultValue;  // also the factory value
  int16_t themeField;
  std::string_view control;  // properties-dialog control
  int16_t controlIndex;      // txtFire box, -1 for other controls
  bool bounded;              // false: the show run leaves the value alone
  float low, high;           // show-run bounds in setting units
  ShowConversion showConversion;
  CallConversion callConversion;
  int8_t setPropsPosition;  // 1-based argument of FireworksSetProps, 0: not passed
  int8_t brightPosition;    // 1-based argument of SetBrightFireworks, 0: not passed
  StoreReader storeReader;
  int32_t FireworksPropertySet::*whole;
  float FireworksPropertySet::*real;
  bool FireworksPropertySet::*flag;
};

// The 60 descriptors in key order (FireWorks first, FireCycleProps last).
std::span<const PropertyDescriptor> FireworksPropertyTable();
// The descriptor of a key; nullptr when there is none.
const PropertyDescriptor* FindProperty(std::string_view key);

// The value of a descriptor's field as a double, and its assignment (a
// whole value is rounded halves-to-even, a real held as a 32-bit float).
double PropertyValue(const FireworksPropertySet& set, const PropertyDescriptor& d);

// Every value at its default.
FireworksPropertySet DefaultFireworksProps();

// The three spline knot arrays X, Y, Z, each with indexes 0..FireSplineKnot;
// the library writes the knots.
struct SplineKnots {
  std::vector<float> x, y, z;
};

// The engine's loaded set and its knot arrays.
FireworksPropertySet& FireworksProps();
SplineKnots& SplineKnotArrays();

// Makes the stored colour filter current (SelectFilterEffect with the stored
// DX_FilterIndex, from the settings), then loads the engine's set, its knot
// arrays, the cycling ranges and the colour cone: themeIndex 0 from the
// settings store (FireSparks multiplied by particleMult), 1..24 from that
// built-in theme (multiplied by perfMult, the render surface's PerfMult,
// instead). Then FireSparks is capped at 199999 \ FireWorks and
// FireLaunchPixel at FireSparks, FireSplineKnot is brought into 4..99 and
// the knot arrays are sized anew.
void LoadFireworksProps(int32_t themeIndex, float particleMult, float perfMult);

// The copy of a loaded set that one show hands to the library: every value
// bounded to its show-run bounds in table order, gravity, damping, hue angle,
// radii, magnitudes and brightness levels converted. Percentages and
// persistence fractions stay as they are; the call conversions below turn
// them into library units at the call.
FireworksPropertySet ConvertForShow(const FireworksPropertySet& loaded);

// Nearest whole number to percent x 327.68 (100 gives 32768).
int32_t ProbabilityFromPercent(int32_t percent);
// Nearest whole number to v x 32767.
int32_t FixedFromFraction(float v);
// The twister extent in library units, v x 0.0025.
float TwistExtentToLibrary(int32_t v);

// One argument of a library call, a whole number or a real.
struct LibraryArgument {
  bool isReal = false;
  int32_t whole = 0;
  float real = 0;
};
// Arguments taken from a show copy, indexed by their 1-based position
// (FireworksSetProps 9..57 but 20, SetBrightFireworks 3..12 and 16..18); the
// positions the set does not fill stay zero for the caller to supply.
std::array<LibraryArgument, 61> SetPropsArguments(const FireworksPropertySet& show);
std::array<LibraryArgument, 24> SetBrightArguments(const FireworksPropertySet& show);

}  // namespace ruvo
