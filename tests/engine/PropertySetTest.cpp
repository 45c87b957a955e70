// The fireworks property set: the descriptor table, loads from the settings
// store and from the built-in themes with their caps and multipliers, and
// the bounded, converted copy that a show hands to the library.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/FilterPresets.h"
#include "engine/HueWheel.h"
#include "engine/PropertyCycling.h"
#include "engine/PropertySet.h"
#include "engine/ThemeTable.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"

namespace ruvo {
namespace {

// Values go in as text, so a test can store numbers out of range or words that are not numbers and
// see what the loader makes of them.
void Store(std::string_view key, std::string_view value) { WriteSetting("Zarurovev", key, value); }

// The descriptors tie a settings key to a theme field, to argument positions in two library calls
// and to a text box. Two descriptors sharing a position would overwrite each other's value, so the
// sets collect the numbers and an insert that reports a duplicate fails the test.
TEST(PropertyTable, OneDescriptorPerValueAndLibraryPosition) {
  const auto table = FireworksPropertyTable();
  // Theme fields 0 to 57 plus 59 and 70 make 60 entries.
  ASSERT_EQ(table.size(), 60u);
  EXPECT_EQ(table.front().key, "FireWorks");
  EXPECT_EQ(table.back().key, "FireCycleProps");
  std::set<std::string_view> keys;
  std::set<int> fields, setProps, bright, boxes;
  for (const PropertyDescriptor& d : table) {
    EXPECT_TRUE(keys.insert(d.key).second) << d.key;
    EXPECT_TRUE(fields.insert(d.themeField).second) << d.key;
    // Position 0 means that the value is not passed in that call, so it may occur many times and
    // is left out of the duplicate check.
    if (d.setPropsPosition) {
      EXPECT_TRUE(setProps.insert(d.setPropsPosition).second) << d.key;
    }
    if (d.brightPosition) {
      EXPECT_TRUE(bright.insert(d.brightPosition).second) << d.key;
    }
    // A negative index marks a value without a text box.
    if (d.controlIndex >= 0) {
      EXPECT_EQ(d.control, "txtFire");
      EXPECT_TRUE(boxes.insert(d.controlIndex).second) << d.key;
    }
    // Exactly one of the three member pointers may be set, since it decides which kind of member
    // the value is read from.
    EXPECT_EQ((d.whole != nullptr) + (d.real != nullptr) + (d.flag != nullptr), 1) << d.key;
    // The addresses are compared, so the lookup has to return the table's own entry and not a
    // copy.
    EXPECT_EQ(FindProperty(d.key), &d);
  }
  EXPECT_EQ(FindProperty("FireNothing"), nullptr);
  std::set<int> expectedFields, expectedSetProps, expectedBright, expectedBoxes;
  for (int f = 0; f <= 57; ++f) expectedFields.insert(f);
  expectedFields.insert({59, 70});
  for (int p = 9; p <= 57; ++p) {
    // Positions 9 to 57 without 20 leave 48 values.
    if (p != 20) expectedSetProps.insert(p);
  }
  for (int p : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18}) expectedBright.insert(p);
  // Box numbers have gaps between the groups: 17 + 3 + 5 + 6 + 4 + 5 + 3 + 6 + 5 boxes make the 54
  // checked at the end.
  for (auto [first, last] : {std::pair{0, 16},
                             {21, 23},
                             {30, 34},
                             {40, 45},
                             {50, 53},
                             {60, 64},
                             {70, 72},
                             {80, 85},
                             {90, 94}}) {
    for (int box = first; box <= last; ++box) expectedBoxes.insert(box);
  }
  EXPECT_EQ(fields, expectedFields);
  EXPECT_EQ(setProps, expectedSetProps);
  EXPECT_EQ(bright, expectedBright);
  EXPECT_EQ(boxes, expectedBoxes);
  EXPECT_EQ(boxes.size(), 54u);
}

TEST(LoadFireworksProps, EmptyStoreGivesTheDefaults) {
  test::TempConfigHome home;
  // A filter other than none is set first, so the check after the load proves that the load
  // replaced it.
  FilterEffect().mode = kFilterXor;
  // A store load ignores perfMult.
  LoadFireworksProps(0, 1.0f, 3.0f);
  EXPECT_EQ(FilterEffect().mode, kFilterNone);
  const FireworksPropertySet& set = FireworksProps();
  const FireworksPropertySet defaults = DefaultFireworksProps();
  for (const PropertyDescriptor& d : FireworksPropertyTable()) {
    EXPECT_EQ(PropertyValue(set, d), PropertyValue(defaults, d)) << d.key;
    EXPECT_EQ(PropertyValue(set, d), static_cast<float>(d.defaultValue)) << d.key;
  }
  EXPECT_EQ(set.FireSparks, 5000);
  EXPECT_EQ(set.FireLaunchPixel, 200);
  EXPECT_TRUE(set.FireCycleProps);
  // The loaded set stays in setting units.
  EXPECT_EQ(set.FireLaunchRadius, 1.2f);
  EXPECT_EQ(set.FireGravity, 0.015f);
  // There is one array element more than FireSplineKnot says. The load also fills the spline
  // arrays, the cycle ranges and the colour cone, not just the property set.
  EXPECT_EQ(SplineKnotArrays().x.size(), 13u);
  EXPECT_EQ(CyclePropRanges().period[0], 2750);
  EXPECT_EQ(ColorCone().HWC_WedgeMax, 427);
}

TEST(LoadFireworksProps, StoreLoadsWithCapsAndMultipliers) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string_view, std::string_view>> stored;
    float particleMult;
    // The last number is the length of the knot arrays, one above the bounded setting: a stored 2
    // is raised to 4 and gives 5 elements, and 500 is lowered to 99 and gives 100.
    int32_t works, sparks, launchPixel, knots;
  };
  // Sparks are multiplied and rounded first, then capped so that works times sparks stays below
  // 200000: 99 * 2020 = 199980, 40 * 4999 = 199960 and 18 * 11111 = 199998. Launch sparks are
  // limited last, to the final spark count, so 50 sparks doubled to 100 pull 300 launch sparks
  // down to 100. A product of 2.5 rounds to the even 2.
  const Case cases[] = {
      {"defaults", {}, 1.0f, 18, 5000, 200, 13},
      {"99 works x 9999 sparks",
       {{"FireWorks", "99"}, {"FireSparks", "9999"}},
       1,
       99,
       2020,
       200,
       13},
      {"half the sparks", {{"FireWorks", "40"}, {"FireSparks", "5000"}}, 0.5f, 40, 2500, 200, 13},
      {"twice the sparks, capped",
       {{"FireWorks", "40"}, {"FireSparks", "5000"}},
       2,
       40,
       4999,
       200,
       13},
      {"launch sparks within the sparks",
       {{"FireSparks", "50"}, {"FireLaunchPixel", "300"}},
       2,
       18,
       100,
       100,
       13},
      {"rounded product", {{"FireSparks", "5"}}, 0.5f, 18, 2, 2, 13},
      {"no shells: no division", {{"FireWorks", "0"}}, 1, 0, 5000, 200, 13},
      {"huge multiplier holds at the cap", {}, 1e9f, 18, 11111, 200, 13},
      {"a stored count beyond 32 bits reads 0", {{"FireSparks", "3000000000"}}, 1, 18, 0, 0, 13},
      {"knots below the range", {{"FireSplineKnot", "2"}}, 1, 18, 5000, 200, 5},
      {"knots above the range", {{"FireSplineKnot", "500"}}, 1, 18, 5000, 200, 100},
  };
  for (const Case& c : cases) {
    // A new home for each case keeps the keys stored by one case from reaching the next.
    test::TempConfigHome home;
    for (auto [key, value] : c.stored) Store(key, value);
    LoadFireworksProps(0, c.particleMult, 1.0f);
    const FireworksPropertySet& set = FireworksProps();
    EXPECT_EQ(set.FireWorks, c.works) << c.name;
    EXPECT_EQ(set.FireSparks, c.sparks) << c.name;
    EXPECT_EQ(set.FireLaunchPixel, c.launchPixel) << c.name;
    EXPECT_EQ(SplineKnotArrays().y.size(), static_cast<size_t>(c.knots)) << c.name;
    EXPECT_EQ(SplineKnotArrays().z.size(), static_cast<size_t>(set.FireSplineKnot + 1)) << c.name;
  }
}

TEST(LoadFireworksProps, MakesTheStoredFilterCurrent) {
  test::TempConfigHome home;
  WriteSetting("DirectX", "DX_FilterIndex", 8);
  WriteSetting("DirectX", "DX_FilterMaskG", 255);
  WriteSetting("DirectX", "DX_DesktopPercent", 150);
  // A theme is loaded here, not the store, and the filter still comes from the settings.
  LoadFireworksProps(3, 1.0f, 1.0f);
  EXPECT_EQ(FilterEffect().mode, kFilterXor);
  EXPECT_EQ(FilterEffect().mask, 0x00FF00);
  EXPECT_EQ(FilterEffect().desktopPercent, 150);
}

// The readers differ by kind of value. A whole number rounds halves to even, so 90.5 gives 90; the
// magnitude rounds to 501 although it is held as a float; the symmetry keeps its fraction; and a
// text that is no number gives 20 for the length instead of 0.
TEST(LoadFireworksProps, StoredTextsReadAsTheirReaders) {
  test::TempConfigHome home;
  Store("FireCycleProps", "0");
  Store("FireMultiMagnit", "500.7");
  Store("FireDecayMLife", "90.5");
  Store("FireSymmetry", "0.25");
  Store("FireLength", "abc");
  LoadFireworksProps(0, 1, 1.0f);
  const FireworksPropertySet& set = FireworksProps();
  EXPECT_FALSE(set.FireCycleProps);
  EXPECT_EQ(set.FireMultiMagnit, 501.0f);
  EXPECT_EQ(set.FireDecayMLife, 90);
  EXPECT_EQ(set.FireSymmetry, 0.25f);
  EXPECT_EQ(set.FireLength, 20);
  // Any number but 0 would be too much to claim from one case, but 5 shows that the switch does
  // not need exactly 1.
  Store("FireCycleProps", "5");
  LoadFireworksProps(0, 1, 1.0f);
  EXPECT_TRUE(FireworksProps().FireCycleProps);
}

// Theme 1 after the show run's bounds and conversions, worked out by hand.
TEST(ConvertForShow, ThemeOneInLibraryUnits) {
  test::TempConfigHome home;
  LoadFireworksProps(1, 2.0f, 1.0f);
  const FireworksPropertySet& loaded = FireworksProps();
  EXPECT_EQ(loaded.FireSparks, 5000);  // a theme load ignores particleMult
  EXPECT_EQ(loaded.FireDamping, 0.12f);
  // The conversion works on a copy, and that copy is what the two argument builders below take.
  const FireworksPropertySet show = ConvertForShow(loaded);
  EXPECT_EQ(show.FireWorks, 18);
  EXPECT_EQ(show.FireSparks, 5000);
  EXPECT_EQ(show.FireSymmetry, 0.8f);
  EXPECT_EQ(show.FireGravity, static_cast<float>(0.015f * 0.005));  // 0.000075
  EXPECT_EQ(show.FireDamping, 0.94f);                               // (1 - 0.12) / 2 + 0.5
  EXPECT_EQ(show.FireBurstAng, 128);                                // 45 degrees
  // The product is formed in double from the float constant and narrowed once. Plain float
  // arithmetic could differ in the last bit, which this exact comparison would notice.
  EXPECT_EQ(show.FireLaunchRadius, static_cast<float>(1.2f * static_cast<double>(0.0025f)));
  EXPECT_NEAR(show.FireLaunchRadius, 0.003, 1e-9);
  EXPECT_NEAR(show.FireBurstRadius, 0.005, 1e-9);
  EXPECT_NEAR(show.FireTwistRad, 0.005, 1e-9);
  EXPECT_EQ(show.FireMultiMagnit, 0.5f);
  EXPECT_EQ(show.FireScintMagnit, 0.3f);
  EXPECT_EQ(show.FireSparkMagnit, 0.5f);
  EXPECT_EQ(show.FireDecayMSize, 400.0f);
  EXPECT_EQ(show.FireMultiBright, 25);  // 40 x 0.63 = 25.2
  EXPECT_EQ(show.FireBurstBright, 44);  // 70 x 0.63 = 44.1
  EXPECT_EQ(show.FireScintBright, 41);  // 65 x 0.63 = 40.95
  EXPECT_EQ(show.FireSparkBright, 19);  // 30 x 0.63 = 18.9
  // 50 x 0.63 as 32-bit float is 31.4999998, so 31 and not the even 32.
  EXPECT_EQ(show.FireDecayBright, 31);
  EXPECT_EQ(show.FireTwistExt, 30);
  EXPECT_EQ(show.FireBlendMult, 85);
  EXPECT_EQ(show.FirePersist, 0.97f);
  EXPECT_EQ(show.FireLaunchPct, 100);

  // Arguments are indexed by the library's own positions, the same numbers that the descriptors
  // carry, so the index here is the position in the call.
  const auto sp = SetPropsArguments(show);
  // On the scale of ProbabilityFromPercent, 32768 is 100 percent, so 10 percent is 3276.8, rounded
  // to 3277, and 5 percent is 1638.4, rounded to 1638.
  const std::pair<int, int32_t> wholeArgs[] = {
      {9, 32768}, {10, 200},   {11, 35},    {16, 1638}, {17, 12},   {18, 3277},
      {19, 0},    {21, 4915},  {22, 30},    {23, 20},   {25, 25},   {26, 1},
      {27, 4915}, {31, 29490}, {32, 44},    {33, 1},    {34, 2294}, {38, 3277},
      {43, 1638}, {46, 4915},  {51, 31129}, {52, 0},    {53, 1638}, {57, 31}};
  for (auto [position, value] : wholeArgs) {
    // An argument holds either a whole number or a real one, so the kind is checked along with the
    // value.
    EXPECT_FALSE(sp[position].isReal) << position;
    EXPECT_EQ(sp[position].whole, value) << position;
  }
  EXPECT_TRUE(sp[50].isReal);
  // The twist extent is still 30 in the converted set; it is scaled only when the arguments are
  // built, to about 0.075.
  EXPECT_EQ(sp[50].real, static_cast<float>(30 * static_cast<double>(0.0025f)));
  EXPECT_TRUE(sp[12].isReal);
  EXPECT_EQ(sp[12].real, show.FireLaunchRadius);
  EXPECT_EQ(sp[24].real, 0.5f);
  const auto sb = SetBrightArguments(show);
  EXPECT_EQ(sb[3].whole, 18);
  EXPECT_EQ(sb[4].whole, 5000);
  EXPECT_EQ(sb[7].whole, 128);
  EXPECT_EQ(sb[10].whole, 31784);  // 0.97 x 32767
  EXPECT_EQ(sb[11].real, show.FireGravity);
  EXPECT_EQ(sb[12].real, 0.94f);
  EXPECT_EQ(sb[16].whole, 32768);
  EXPECT_EQ(sb[18].real, show.FireLaunchRadius);
}

// Values are bounded in setting units and converted afterwards. A launch radius of 200 is held at
// 99.9 and becomes 99.9 * 0.0025 = 0.24975; a burst radius of 0.1 is raised to 0.25 and becomes
// 0.000625; an angle of 400 is held at 360 degrees, which is 1024. Converting first would compare
// library units with limits meant for settings.
TEST(ConvertForShow, BoundsInTheTablesOrderAndLeavesTheLoadedSetAlone) {
  test::TempConfigHome home;
  Store("FireLaunchRadius", "200");
  Store("FireBurstRadius", "0.1");
  Store("FireTwistRad", "0.01");
  Store("FireScintMagnit", "50");
  Store("FireMultiMagnit", "0");
  Store("FireGravity", "20");
  Store("FireDamping", "-1");
  Store("FireBurstAng", "400");
  Store("FireBurstPattern", "-1");
  Store("FireTwistOrbit", "7");
  Store("FireMultiMoment", "7");
  Store("FireBlendMult", "150");
  Store("FireWorks", "0");
  LoadFireworksProps(0, 1, 1.0f);
  // This takes a copy, so the later reads through FireworksProps show whether the shared set
  // itself was touched.
  const FireworksPropertySet loaded = FireworksProps();
  const FireworksPropertySet show = ConvertForShow(loaded);
  EXPECT_EQ(show.FireLaunchRadius, 0.24975f);
  EXPECT_EQ(show.FireBurstRadius, 0.000625f);
  EXPECT_EQ(show.FireTwistRad, 0.00025f);
  EXPECT_EQ(show.FireScintMagnit, 0.1f);
  EXPECT_EQ(show.FireMultiMagnit, 0.001f);
  EXPECT_EQ(show.FireGravity, static_cast<float>(9.9f * 0.005));
  // Damping of -1 is raised to 0 first, and (1 - 0) / 2 + 0.5 is 1.
  EXPECT_EQ(show.FireDamping, 1.0f);
  EXPECT_EQ(show.FireBurstAng, 1024);
  EXPECT_EQ(show.FireBurstPattern, 0);
  EXPECT_EQ(show.FireTwistOrbit, 1);
  EXPECT_EQ(show.FireMultiMoment, 7);  // not bounded
  EXPECT_EQ(show.FireBlendMult, 100);
  // A stored 0 skips the division at load and is raised to 1 only in the show's copy.
  EXPECT_EQ(show.FireWorks, 1);
  EXPECT_LE(show.FireWorks * show.FireSparks, 9999);
  // A show that runs again on the same set gets the same values: nothing
  // is converted twice.
  const FireworksPropertySet again = ConvertForShow(FireworksProps());
  EXPECT_EQ(again.FireGravity, show.FireGravity);
  EXPECT_EQ(again.FireLaunchRadius, show.FireLaunchRadius);
  EXPECT_EQ(again.FireBurstAng, show.FireBurstAng);
  // The shared set still holds the stored 20 and 200, neither bounded nor converted, which is what
  // lets a second show start from the same values.
  EXPECT_EQ(FireworksProps().FireGravity, 20.0f);
  EXPECT_EQ(FireworksProps().FireLaunchRadius, 200.0f);
}

TEST(LoadFireworksProps, EveryThemeLoadsItsRow) {
  test::TempConfigHome home;
  for (int theme = 1; theme <= kThemeCount; ++theme) {
    // The last argument halves the sparks of a theme; the one before it has no effect on theme
    // loads.
    LoadFireworksProps(theme, 1, 0.5f);
    const FireworksPropertySet& set = FireworksProps();
    const std::string_view row = GetThemeString(theme);
    for (const PropertyDescriptor& d : FireworksPropertyTable()) {
      // These two are not plain copies of their fields: sparks are multiplied and launch sparks
      // limited to them, so both are checked separately below.
      if (d.whole == &FireworksPropertySet::FireSparks ||
          d.whole == &FireworksPropertySet::FireLaunchPixel) {
        continue;
      }
      const double field = FieldNumber(row, d.themeField);
      // Whole numbers and switches are compared with the rounded field, while real values are
      // narrowed to float because that is how the set holds them.
      const double expected = d.real ? static_cast<float>(field) : std::nearbyint(field);
      EXPECT_EQ(PropertyValue(set, d), expected) << "theme " << theme << " " << d.key;
    }
    EXPECT_EQ(set.FireSparks, static_cast<int32_t>(std::nearbyint(FieldNumber(row, 1) * 0.5)))
        << theme;
    EXPECT_LE(set.FireLaunchPixel, set.FireSparks) << theme;
    EXPECT_EQ(SplineKnotArrays().x.size(), static_cast<size_t>(set.FireSplineKnot + 1));
    CycleRanges fromRow;
    // Parsing the row again on its own gives the expected ranges, so this checks that the load
    // used the same row and start field.
    ParseCycleRanges(row, kThemeCycleField, fromRow);
    EXPECT_EQ(CyclePropRanges().low, fromRow.low) << theme;
    EXPECT_EQ(CyclePropRanges().period, fromRow.period) << theme;
    // The cone's field is in degrees, and the cast drops any fraction before the conversion to
    // wheel units.
    EXPECT_EQ(ColorCone().HWC_WedgeMin, DegreesToWheel(static_cast<int32_t>(FieldNumber(row, 65))));
    // The show run's bounds leave a theme's values as they are.
    const FireworksPropertySet show = ConvertForShow(set);
    EXPECT_EQ(show.FireWorks, set.FireWorks) << theme;
    EXPECT_EQ(show.FireSplineKnot, set.FireSplineKnot) << theme;
    EXPECT_EQ(show.FireSpeed, set.FireSpeed) << theme;
  }
}

TEST(LoadFireworksProps, ThemeOutsideTheTableReadsZeros) {
  test::TempConfigHome home;
  // Theme 1 goes in first so that the fields which keep their old values have known ones to keep.
  LoadFireworksProps(1, 1, 1.0f);
  LoadFireworksProps(25, 1, 1.0f);
  const FireworksPropertySet& set = FireworksProps();
  EXPECT_EQ(set.FireWorks, 0);
  EXPECT_EQ(set.FireSparks, 0);
  // The two check-box fields and the switch fail on an empty text and keep
  // the previous theme's values.
  EXPECT_EQ(set.FireMultiMoment, 1);
  EXPECT_EQ(set.FireBurstShell, 1);
  EXPECT_TRUE(set.FireCycleProps);
  const FireworksPropertySet show = ConvertForShow(set);
  EXPECT_EQ(show.FireWorks, 1);
  // The show's lower bounds turn the zeros into 1 shell with 10 sparks, so even a row that does
  // not exist yields a set that can run.
  EXPECT_EQ(show.FireSparks, 10);
}

// The two scales end at different values, 32768 for 100 percent and 32767 for a fraction of 1, so
// the functions can't stand in for each other.
TEST(LibraryUnits, ProbabilitiesAndFractions) {
  EXPECT_EQ(ProbabilityFromPercent(0), 0);
  EXPECT_EQ(ProbabilityFromPercent(50), 16384);
  EXPECT_EQ(ProbabilityFromPercent(100), 32768);
  EXPECT_EQ(FixedFromFraction(0), 0);
  EXPECT_EQ(FixedFromFraction(1), 32767);
  EXPECT_EQ(FixedFromFraction(0.5f), 16384);  // 16383.5 to even
  // An extent of 400 comes to about 1 in library units, and the conversion itself applies no bound
  // to it.
  EXPECT_EQ(TwistExtentToLibrary(400), static_cast<float>(400 * static_cast<double>(0.0025f)));
}

}  // namespace
}  // namespace ruvo
