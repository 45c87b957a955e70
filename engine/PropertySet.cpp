/*
 * Loads, bounds and packs the firework settings, driven by one table of property descriptors.
 * LoadFireworksProps fills the shared set from the settings store or a theme row and applies the
 * caps; ConvertForShow then makes a bounded copy in library units; SetPropsArguments and
 * SetBrightArguments place that copy's values at their positions in two argument lists. The steps
 * must run in this order, with one conversion per copy, because nothing in the set records whether
 * its values are still in settings units.
 */
#include "engine/PropertySet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/FilterPresets.h"
#include "engine/HueWheel.h"
#include "engine/PropertyCycling.h"
#include "engine/ThemeTable.h"
#include "services/NumberText.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"

namespace ruvo {

namespace {

using S = ShowConversion;
using C = CallConversion;
using P = FireworksPropertySet;

// Name of the text box array. A row's box number is the index in it; rows with a control of their
// own carry -1 instead.
constexpr std::string_view kFire = "txtFire";

// Library constants held as 32-bit floats and used in a wider precision.
constexpr double kPercentToProbability = 327.68f;
// The float's rounding shows in results: 0.63f lies just below 0.63, so 50 percent gives
// 31.4999998 and rounds to 31 instead of meeting a tie at 31.5.
constexpr double kPercentToConeLevel = 0.63f;
// Used for the radii and for the twist extent; a setting of 2 becomes 0.005.
constexpr double kRadiusToLibrary = 0.0025f;
// Maps the full 360 degrees to 1024 units, so 45 degrees become 128.
constexpr double kDegreesToWheelUnits = 2.8444445f;
constexpr double kGravityToLibrary = 0.005;
constexpr double kMagnitudeToLibrary = 0.001;

// Shells times sparks that the library can hold.
constexpr int32_t kParticleCapacity = 199999;
// Limits for the knot setting; they match the bounds of the FireSplineKnot row and also limit the
// size of the knot arrays.
constexpr int32_t kKnotLow = 4;
constexpr int32_t kKnotHigh = 99;

// Sets the whole-number member pointer and leaves the other two null. Later code tells the kinds
// apart by which pointer is set, so each row must have exactly one.
constexpr PropertyDescriptor Whole(std::string_view key, double def, int16_t field,
                                   std::string_view control, int16_t box, bool bounded, float low,
                                   float high, S show, C call, int8_t sp, int8_t sb,
                                   int32_t P::*member, StoreReader reader = StoreReader::kLong) {
  // The values are positional and have to follow the field order of PropertyDescriptor; the last
  // three are the whole, real and switch members.
  return {key, PropKind::kWhole, def,    field,   control, box, bounded, low, high, show, call, sp,
          sb,  reader,           member, nullptr, nullptr};
}

// Real rows are always bounded and always sit in the text box array, so neither is a parameter.
// Rows whose setting is stored as a whole number, such as FireMultiMagnit, pass kLong as the
// reader.
constexpr PropertyDescriptor Real(std::string_view key, double def, int16_t field, int16_t box,
                                  float low, float high, S show, C call, int8_t sp, int8_t sb,
                                  float P::*member, StoreReader reader = StoreReader::kSingle) {
  return {key, PropKind::kReal, def,     field,  kFire,  box, true, low, high, show, call, sp,
          sb,  reader,          nullptr, member, nullptr};
}

// The property table: key, default, theme field, control and box, bounds,
// show conversion, call conversion, FireworksSetProps and SetBrightFireworks
// positions.
// clang-format off
constexpr std::array<PropertyDescriptor, 60> kProperties = {{
  Whole("FireWorks",        18,   0, kFire,  0, true, 1, 99,    S::kNone, C::kAsIs, 0, 3, &P::FireWorks),
  Whole("FireSparks",       5000, 1, kFire,  1, true, 10, 9999, S::kNone, C::kAsIs, 0, 4, &P::FireSparks),
  Whole("FireLength",       20,   2, kFire,  2, true, 1, 99,    S::kNone, C::kAsIs, 0, 5, &P::FireLength),
  Real("FireSymmetry",      0.8,   3,  3, 0, 1,         S::kNone,    C::kAsIs,     0, 8,  &P::FireSymmetry),
  Real("FireSpeed",         5,     4,  4, 0.1f, 99.9f,  S::kNone,    C::kAsIs,     0, 9,  &P::FireSpeed),
  Real("FirePersist",       0.97,  5,  5, 0.25f, 0.99f, S::kNone,    C::kFraction, 0, 10, &P::FirePersist),
  Real("FireGravity",       0.015, 6,  6, 0, 9.9f,      S::kGravity, C::kAsIs,     0, 11, &P::FireGravity),
  Whole("FireSizeDev",      3,    7, kFire,  7, true, 1, 99,    S::kNone, C::kAsIs, 0, 6, &P::FireSizeDev),
  Real("FireDamping",       0.125, 8,  8, 0, 1,         S::kDamping, C::kAsIs,     0, 12, &P::FireDamping),
  Whole("FireBurstAng",     45,   9, kFire,  9, true, 0, 360, S::kHueDegrees, C::kAsIs, 0, 7, &P::FireBurstAng),
  Whole("FireLaunchPct",    100, 10, kFire, 10, true, 0, 100,  S::kNone, C::kProbability, 9, 16, &P::FireLaunchPct),
  Whole("FireLaunchPixel",  200, 11, kFire, 11, true, 10, 999, S::kNone, C::kAsIs,       10, 17, &P::FireLaunchPixel),
  Real("FireLaunchRadius",  1.2,  12, 12, 0.25f, 99.9f, S::kRadius, C::kAsIs, 12, 18, &P::FireLaunchRadius),
  Whole("FireLaunchSteps",  35,  13, kFire, 13, true, 1, 999,  S::kNone, C::kAsIs, 11, 0, &P::FireLaunchSteps),
  Real("FireLaunchPersist", 0.95, 14, 14, 0.01f, 0.99f, S::kNone, C::kAsIs, 13, 0, &P::FireLaunchPersist),
  Real("FireLaunchPersEnd", 0.05, 15, 15, 0.01f, 0.99f, S::kNone, C::kAsIs, 14, 0, &P::FireLaunchPersEnd),
  Real("FireLaunchMomPers", 0.93, 16, 16, 0.5f, 0.999f, S::kNone, C::kAsIs, 15, 0, &P::FireLaunchMomPers),
  Whole("FireSplinePct",    5,   17, kFire, 21, true, 0, 100, S::kNone, C::kProbability, 16, 0, &P::FireSplinePct),
  Whole("FireSplineKnot",   12,  18, kFire, 22, true, 4, 99,  S::kNone, C::kAsIs,        17, 0, &P::FireSplineKnot),
  Whole("FirePatternPct",   10,  19, kFire, 23, true, 0, 100, S::kNone, C::kProbability, 18, 0, &P::FirePatternPct),
  Whole("FireBurstPattern", 0,   20, "cboFirePattern", -1, true, 0, 10, S::kNone, C::kAsIs, 19, 0, &P::FireBurstPattern),
  Whole("FireMultiPct",     15,  21, kFire, 30, true, 0, 100, S::kNone, C::kProbability, 21, 0, &P::FireMultiPct),
  Whole("FireMultiAge",     30,  22, kFire, 31, true, 5, 99,  S::kNone, C::kAsIs,        22, 0, &P::FireMultiAge),
  Whole("FireMultiBurst",   20,  23, kFire, 32, true, 1, 99,  S::kNone, C::kAsIs,        23, 0, &P::FireMultiBurst),
  Real("FireMultiMagnit",   500, 24, 33, 1, 9999, S::kMagnitude, C::kAsIs, 24, 0, &P::FireMultiMagnit, StoreReader::kLong),
  Whole("FireMultiBright",  40,  25, kFire, 34, true, 0, 100, S::kConeLevel, C::kAsIs, 25, 0, &P::FireMultiBright),
  Whole("FireMultiMoment",  1,   26, "chkMultiMom", -1, false, 0, 0, S::kNone, C::kAsIs, 26, 0, &P::FireMultiMoment),
  Whole("FireBurstPct",     15,  27, kFire, 40, true, 0, 100, S::kNone, C::kProbability, 27, 0, &P::FireBurstPct),
  Whole("FireBurstAge",     25,  28, kFire, 41, true, 5, 99,  S::kNone, C::kAsIs,        28, 0, &P::FireBurstAge),
  Whole("FireBurstCount",   12,  29, kFire, 42, true, 1, 99,  S::kNone, C::kAsIs,        29, 0, &P::FireBurstCount),
  Real("FireBurstRadius",   2,   30, 43, 0.25f, 99.9f, S::kRadius, C::kAsIs,    30, 0, &P::FireBurstRadius),
  Real("FireBurstPersist",  0.9, 31, 44, 0.25f, 0.99f, S::kNone, C::kFraction,  31, 0, &P::FireBurstPersist),
  Whole("FireBurstBright",  70,  32, kFire, 45, true, 0, 100, S::kConeLevel, C::kAsIs, 32, 0, &P::FireBurstBright),
  Whole("FireBurstShell",   1,   33, "chkJetBurst", -1, false, 0, 0, S::kNone, C::kAsIs, 33, 0, &P::FireBurstShell),
  Whole("FireScintPct",     7,   34, kFire, 50, true, 0, 100, S::kNone, C::kProbability, 34, 0, &P::FireScintPct),
  Whole("FireScintStyle",   5,   35, kFire, 51, true, 1, 9,   S::kNone, C::kAsIs,        35, 0, &P::FireScintStyle),
  Real("FireScintMagnit",   300, 36, 52, 100, 9999, S::kMagnitude, C::kAsIs, 36, 0, &P::FireScintMagnit, StoreReader::kLong),
  Whole("FireScintBright",  65,  37, kFire, 53, true, 0, 100, S::kConeLevel, C::kAsIs, 37, 0, &P::FireScintBright),
  Whole("FireSparkPct",     10,  38, kFire, 60, true, 0, 100, S::kNone, C::kProbability, 38, 0, &P::FireSparkPct),
  Whole("FireSparkAge",     30,  39, kFire, 61, true, 5, 99,  S::kNone, C::kAsIs,        39, 0, &P::FireSparkAge),
  Whole("FireSparkPix",     5,   40, kFire, 62, true, 1, 30,  S::kNone, C::kAsIs,        40, 0, &P::FireSparkPix),
  Real("FireSparkMagnit",   500, 41, 63, 1, 9999, S::kMagnitude, C::kAsIs, 41, 0, &P::FireSparkMagnit, StoreReader::kLong),
  Whole("FireSparkBright",  30,  42, kFire, 64, true, 0, 100, S::kConeLevel, C::kAsIs, 42, 0, &P::FireSparkBright),
  Whole("FireRingPct",      5,   43, kFire, 70, true, 0, 100, S::kNone, C::kProbability, 43, 0, &P::FireRingPct),
  Whole("FireRingEmb",      3,   44, kFire, 71, true, 1, 99,  S::kNone, C::kAsIs,        44, 0, &P::FireRingEmb),
  Whole("FireRingDeg",      5,   45, kFire, 72, true, 0, 180, S::kNone, C::kAsIs,        45, 0, &P::FireRingDeg),
  Whole("FireTwistPct",     15,  46, kFire, 80, true, 0, 100, S::kNone, C::kProbability, 46, 0, &P::FireTwistPct),
  Whole("FireTwistCnt",     20,  47, kFire, 81, true, 1, 99,  S::kNone, C::kAsIs,        47, 0, &P::FireTwistCnt),
  Whole("FireTwistDeg",     12,  48, kFire, 82, true, 0, 90,  S::kNone, C::kAsIs,        48, 0, &P::FireTwistDeg),
  Real("FireTwistRad",      2,   49, 83, 0.1f, 99.9f, S::kRadius, C::kAsIs,     49, 0, &P::FireTwistRad),
  Whole("FireTwistExt",     30,  50, kFire, 84, true, 1, 999, S::kNone, C::kTwistExtent, 50, 0, &P::FireTwistExt),
  Real("FireTwistPers",     0.95, 51, 85, 0.25f, 0.99f, S::kNone, C::kFraction, 51, 0, &P::FireTwistPers),
  Whole("FireTwistOrbit",   0,   52, "chkTwistOrb", -1, true, 0, 1, S::kNone, C::kAsIs, 52, 0, &P::FireTwistOrbit),
  Whole("FireDecayPct",     5,   53, kFire, 90, true, 0, 100, S::kNone, C::kProbability, 53, 0, &P::FireDecayPct),
  Whole("FireDecayCnt",     80,  54, kFire, 91, true, 1, 99,  S::kNone, C::kAsIs,        54, 0, &P::FireDecayCnt),
  Real("FireDecayMSize",    400, 55, 92, 1, 9999, S::kRounded, C::kAsIs, 55, 0, &P::FireDecayMSize, StoreReader::kLong),
  Whole("FireDecayMLife",   90,  56, kFire, 93, true, 1, 999, S::kNone, C::kAsIs, 56, 0, &P::FireDecayMLife, StoreReader::kSingle),
  Whole("FireDecayBright",  50,  57, kFire, 94, true, 0, 100, S::kConeLevel, C::kAsIs, 57, 0, &P::FireDecayBright),
  Whole("FireBlendMult",    85,  59, "txtBlendMult", -1, true, 0, 100, S::kNone, C::kAsIs, 0, 0, &P::FireBlendMult),
  {"FireCycleProps", PropKind::kSwitch, 1, 70, "chkCycleProps", -1, false, 0, 0, S::kNone, C::kAsIs, 0, 0,
   StoreReader::kLong, nullptr, nullptr, &P::FireCycleProps},
}};
// clang-format on

// The theme fields that hold a check box's value as the text of a 16-bit
// whole number; a text that is not one keeps the previous value.
bool IsCheckBoxField(int16_t field) { return field == 26 || field == 33; }

// The number that a whole field's text holds ("1", " 0 "); false for an
// empty or non-numeric text.
bool FieldAsNumber(std::string_view row, int16_t field, double& number) {
  return ParseWholeNumber(CsvField(row, field), number);
}

// Stores a number in whichever member the row points to. A value too large for a float leaves a
// real member as it was, and a switch turns on for any number but 0.
void AssignNumber(P& set, const PropertyDescriptor& d, double number) {
  if (d.whole) {
    RoundToLong(number, set.*d.whole);
  } else if (d.real) {
    ToSingle(number, set.*d.real);
  } else {
    set.*d.flag = number != 0;
  }
}

// FireSparks x mult, rounded; a product beyond the 32-bit range is held at
// its end instead of wrapping, and a product that is no number is skipped.
void MultiplySparks(P& set, float mult) {
  // Computed in double so that the product can exceed 32 bits before it is clamped: 5000 sparks
  // times 0.5 give 2500.
  const double product = set.FireSparks * static_cast<double>(mult);
  // Has to come before the clamp, because std::clamp passes NaN through. Zero sparks times an
  // infinite factor would give one.
  if (std::isnan(product)) return;
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  RoundToLong(std::clamp(product, kLowest, kHighest), set.FireSparks);
}

// Reads each row with the reader it names, handing the table default to the store in the matching
// type. The scaling works on the set in memory and is not written back, so a later load starts
// again from the stored spark count.
void LoadFromStore(P& set, float particleMult) {
  for (const PropertyDescriptor& d : kProperties) {
    if (d.flag) {
      // The switch is handled apart and does not go through AssignNumber; any stored number but 0
      // turns it on.
      set.*d.flag =
          ReadSettingLong(kFireworksSection, d.key, static_cast<int32_t>(d.defaultValue)) != 0;
    } else if (d.storeReader == StoreReader::kLong) {
      AssignNumber(set, d,
                   ReadSettingLong(kFireworksSection, d.key, static_cast<int32_t>(d.defaultValue)));
    } else {
      AssignNumber(set, d,
                   ReadSettingSingle(kFireworksSection, d.key, static_cast<float>(d.defaultValue)));
    }
  }
  LoadColorCone();
  // Has to follow the loop, which would otherwise overwrite the scaled count with the stored one.
  MultiplySparks(set, particleMult);
  TransferCycleProps("CyclePropsRegToArrays");
}

// Reads the row's fields by number. An empty ordinary field gives 0 and replaces the previous
// value, to be raised to its lower bound later; the two check box fields and the cycling switch
// keep the previous value when their text is not a number.
void LoadFromTheme(P& set, int32_t themeIndex, float perfMult) {
  const std::string_view row = GetThemeString(themeIndex);
  // Relies on FireCycleProps being the last row of the table. New rows must go before it, since
  // the loop below stops there.
  const PropertyDescriptor& cycleSwitch = kProperties.back();
  for (const PropertyDescriptor& d : kProperties) {
    if (&d == &cycleSwitch) break;
    double number = 0;
    if (!IsCheckBoxField(d.themeField)) {
      AssignNumber(set, d, FieldNumber(row, d.themeField));
    } else if (FieldAsNumber(row, d.themeField, number)) {
      // Rounded before the range test, so 32767.4 still passes as 32767 and 32768 is skipped,
      // leaving the previous value.
      const double rounded = RoundHalfEven(number);
      if (rounded >= INT16_MIN && rounded <= INT16_MAX)
        set.*d.whole = static_cast<int32_t>(rounded);
    }
  }
  LoadColorCone(row, kThemeColorField);
  double cycling = 0;
  // Any number but 0 switches cycling on, and a text that is not a number leaves the switch as it
  // was.
  if (FieldAsNumber(row, cycleSwitch.themeField, cycling)) set.*cycleSwitch.flag = cycling != 0;
  ParseCycleRanges(row, kThemeCycleField);
  MultiplySparks(set, perfMult);
}

// Starts from 0 so that the result is defined even when RoundToLong stores nothing.
int32_t RoundedWhole(double v) {
  int32_t out = 0;
  RoundToLong(v, out);
  return out;
}

// Bounds one value in place and converts it into library units.
void BoundForShow(P& show, const PropertyDescriptor& d) {
  // Lets the unbounded check boxes and the cycling switch through unchanged. The switch has
  // neither a whole nor a real member, so going on would use a null member pointer.
  if (!d.bounded) return;
  if (d.whole) {
    int32_t& v = show.*d.whole;
    // The bounds are in settings units, so clamping has to come before the conversions below: 400
    // degrees are held at 360 and then become 1024.
    v = ClampLong(v, static_cast<int32_t>(d.low), static_cast<int32_t>(d.high));
    if (d.showConversion == S::kHueDegrees) v = RoundedWhole(v * kDegreesToWheelUnits);
    if (d.showConversion == S::kConeLevel) v = RoundedWhole(v * kPercentToConeLevel);
    return;
  }
  float& v = show.*d.real;
  switch (d.showConversion) {
    case S::kRadius: {
      // Converted first and bounded in library units.
      const auto low = static_cast<float>(d.low * kRadiusToLibrary);
      const auto high = static_cast<float>(d.high * kRadiusToLibrary);
      // The limits pass through the same factor and the same narrowing to float as the value, so a
      // setting exactly on a limit stays on it. A radius of 1.2 becomes 0.003, and the row's
      // limits 0.25 and 99.9 become 0.000625 and 0.24975.
      v = ClampSingle(static_cast<float>(v * kRadiusToLibrary), low, high);
      return;
    }
    case S::kGravity:
      // Bounded first in settings units: 12 is held at 9.9 and becomes 0.0495.
      v = static_cast<float>(ClampSingle(v, d.low, d.high) * kGravityToLibrary);
      return;
    case S::kDamping:
      // Reverses the direction: settings 0 to 1 become 1 down to 0.5, and the default 0.125 gives
      // 0.9375.
      v = static_cast<float>((1.0 - ClampSingle(v, d.low, d.high)) * 0.5 + 0.5);
      return;
    case S::kMagnitude:
    case S::kRounded: {
      // The bounds are whole numbers, so bounding before rounding gives the
      // same value as rounding first, and never overflows.
      const double whole = RoundHalfEven(ClampSingle(v, d.low, d.high));
      // A magnitude of 500 becomes 0.5, while a kRounded value such as 400 stays 400.
      v = static_cast<float>(d.showConversion == S::kMagnitude ? whole * kMagnitudeToLibrary
                                                               : whole);
      return;
    }
    default:
      v = ClampSingle(v, d.low, d.high);
      return;
  }
}

// Picks the value for one argument from a set that ConvertForShow has already treated, and isReal
// says which of the two value fields holds it. The conversion must suit the row's kind:
// kProbability and kTwistExtent read the whole member and kFraction the real one, so a mismatched
// row would use a null member pointer.
LibraryArgument ArgumentOf(const P& show, const PropertyDescriptor& d) {
  LibraryArgument a;
  switch (d.callConversion) {
    case C::kProbability:
      a.whole = ProbabilityFromPercent(show.*d.whole);
      break;
    case C::kFraction:
      a.whole = FixedFromFraction(show.*d.real);
      break;
    case C::kTwistExtent:
      a.isReal = true;
      // The member is a whole number and could not hold the scaled extent, so this conversion
      // waits until the call instead of happening in BoundForShow.
      a.real = TwistExtentToLibrary(show.*d.whole);
      break;
    case C::kAsIs:
      if (d.real) {
        a.isReal = true;
        a.real = show.*d.real;
      } else {
        // A row without a real member is taken as whole here. The cycling switch has neither, but
        // both of its positions are 0, so it is not passed to this function.
        a.whole = show.*d.whole;
      }
      break;
  }
  return a;
}

}  // namespace

std::span<const PropertyDescriptor> FireworksPropertyTable() { return kProperties; }

// Searches the table in order with an exact, case-sensitive match; nullptr means that no row has
// the key. The result points into the constant table and stays valid while the program runs.
const PropertyDescriptor* FindProperty(std::string_view key) {
  for (const PropertyDescriptor& d : kProperties) {
    if (d.key == key) return &d;
  }
  return nullptr;
}

// Gives each kind of member as a double, with a switch as 1 or 0. The value comes back in the
// units the set is in, so a loaded set and a converted copy can differ for the same row.
double PropertyValue(const FireworksPropertySet& set, const PropertyDescriptor& d) {
  if (d.whole) return set.*d.whole;
  if (d.real) return set.*d.real;
  return set.*d.flag ? 1 : 0;
}

// Builds a separate set from the table defaults in settings units; the shared set is left alone.
FireworksPropertySet DefaultFireworksProps() {
  FireworksPropertySet set;
  for (const PropertyDescriptor& d : kProperties) AssignNumber(set, d, d.defaultValue);
  return set;
}

// The loaded set stays in settings units and is overwritten in place by LoadFireworksProps, so a
// reference kept by a caller sees the new values.
FireworksPropertySet& FireworksProps() {
  static FireworksPropertySet set;
  return set;
}

SplineKnots& SplineKnotArrays() {
  static SplineKnots knots;
  return knots;
}

void LoadFireworksProps(int32_t themeIndex, float particleMult, float perfMult) {
  SelectFilterEffect(ReadSettingLong("DirectX", "DX_FilterIndex", 0), kFilterFromSettings);
  FireworksPropertySet& set = FireworksProps();
  // Index 0 stands for the user's own settings. Each source has its own spark factor: particleMult
  // applies to the settings only and perfMult to themes only.
  if (themeIndex == 0) {
    LoadFromStore(set, particleMult);
  } else {
    LoadFromTheme(set, themeIndex, perfMult);
  }
  // Caps: shells x sparks within the library's capacity, and a rocket's
  // trail within its shell's sparks. FireWorks 0 skips the first cap; the
  // show run's bounds then keep the product within 99 x 9999.
  if (set.FireWorks != 0) {
    // The division drops the remainder, so the product cannot pass the capacity: 40 shells allow
    // 199999 / 40 = 4999 sparks each.
    set.FireSparks = MinLong(set.FireSparks, kParticleCapacity / set.FireWorks);
  }
  // Has to follow the cap above, because it compares with the final spark count: with 150 sparks a
  // setting of 200 is cut to 150.
  set.FireLaunchPixel = MinLong(set.FireLaunchPixel, set.FireSparks);
  // Bounded already here and not just in ConvertForShow, because the array sizes below depend on
  // it; a negative count would turn into a huge size.
  set.FireSplineKnot = ClampLong(set.FireSplineKnot, kKnotLow, kKnotHigh);
  SplineKnots& knots = SplineKnotArrays();
  // One element more than the knot count, so that the count itself is a valid index: 12 knots give
  // indices 0 to 12.
  const auto size = static_cast<size_t>(set.FireSplineKnot) + 1;
  // assign also clears what an earlier load left in the arrays, not just newly added elements.
  knots.x.assign(size, 0.0f);
  knots.y.assign(size, 0.0f);
  knots.z.assign(size, 0.0f);
}

FireworksPropertySet ConvertForShow(const FireworksPropertySet& loaded) {
  // Works on a copy so that the loaded set keeps its settings units. Converting a result again
  // would corrupt it: a burst angle of 45 becomes 128, and a second pass would make that 364.
  FireworksPropertySet show = loaded;
  for (const PropertyDescriptor& d : kProperties) BoundForShow(show, d);
  return show;
}

int32_t ProbabilityFromPercent(int32_t percent) {
  // 50 percent gives 16384 and 100 percent gives 32768.
  return RoundedWhole(percent * kPercentToProbability);
}

// 1 becomes 32767, and 0.97 becomes 31784.
int32_t FixedFromFraction(float v) { return RoundedWhole(v * 32767.0); }

// An extent of 30 becomes 0.075.
float TwistExtentToLibrary(int32_t v) { return static_cast<float>(v * kRadiusToLibrary); }

std::array<LibraryArgument, 61> SetPropsArguments(const FireworksPropertySet& show) {
  std::array<LibraryArgument, 61> args{};
  for (const PropertyDescriptor& d : kProperties) {
    // Position 0 means that the property is not part of this call. The slots no row claims, which
    // are 0 to 8, 20 and 58 to 60, keep their initial value and are left to the caller.
    if (d.setPropsPosition > 0) args[d.setPropsPosition] = ArgumentOf(show, d);
  }
  return args;
}

std::array<LibraryArgument, 24> SetBrightArguments(const FireworksPropertySet& show) {
  std::array<LibraryArgument, 24> args{};
  for (const PropertyDescriptor& d : kProperties) {
    // The rows claim slots 3 to 12 and 16 to 18 here; the others keep their initial value. A row
    // may have a position in both lists, as FireLaunchPct does with 9 and 16.
    if (d.brightPosition > 0) args[d.brightPosition] = ArgumentOf(show, d);
  }
  return args;
}

}  // namespace ruvo
