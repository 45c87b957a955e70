// The cycling ranges: the cycle formula, the comma-field reader, loading from
// a theme row and the seven transfers between the engine, the settings
// store, template files and the factory table.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/PropertyCycling.h"
#include "engine/ThemeTable.h"
#include "services/SettingsStore.h"
#include "templates/TemplateFile.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"

namespace ruvo {
namespace {

// One row of expected values. CycleRanges keeps lows, highs and periods in three separate arrays,
// so this lets a table be written row by row.
struct Triple {
  float low, high;
  int32_t period;
};

// Lows and highs are compared within a few units in the last place, since they are parsed from
// text; periods are whole and must match exactly.
void ExpectRanges(const CycleRanges& r, const std::array<Triple, 6>& expected) {
  for (int k = 0; k < kCycleRowCount; ++k) {
    EXPECT_FLOAT_EQ(r.low[k], expected[k].low) << "row " << k;
    EXPECT_FLOAT_EQ(r.high[k], expected[k].high) << "row " << k;
    EXPECT_EQ(r.period[k], expected[k].period) << "row " << k;
  }
}

// These are the last three columns of the default cells as numbers, so a change to a cell there
// has to be made here too.
constexpr std::array<Triple, 6> kFactory = {{{50, 100, 2750},
                                             {100, 300, 2500},
                                             {0.5f, 2, 2350},
                                             {5, 8, 3000},
                                             {0.94f, 0.97f, 2700},
                                             {0.14f, 0.17f, 2400}}};

// The first two columns are the limits that bounding applies to a row, and the last three are its
// factory low, high and period. The texts matter as well as the values, because a factory reset
// stores "0.50" as it stands.
TEST(CyclePropDefaults, CellsWithoutBlanks) {
  EXPECT_EQ(kCyclePropDefaults.size(), 360u);
  const std::array<std::array<std::string_view, 6>, 6> cells = {{
      {"0", "100", "3", "50", "100", "2750"},
      {"10", "999", "3", "100", "300", "2500"},
      {"0.1", "99.9", "8", "0.50", "2.0", "2350"},
      {"0.1", "99.9", "8", "5", "8", "3000"},
      {"0.25", "0.99", "8", "0.94", "0.97", "2700"},
      {"0.0", "1.0", "8", "0.14", "0.17", "2400"},
  }};
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 6; ++column) {
      EXPECT_EQ(GetCyclePropDefault(row, column), cells[row][column]) << row << "," << column;
    }
  }
  // A row or column outside the table gives an empty text rather than a read past its end.
  EXPECT_EQ(GetCyclePropDefault(6, 0), "");
  EXPECT_EQ(GetCyclePropDefault(0, -1), "");
}

// The value is the middle of the range plus half its width times the sine of phase / period, all
// times the scale. For 50 to 100 that is 75 at phase 0, 75 + 25 = 100 at a quarter turn and 75 -
// 25 = 50 at three quarters.
TEST(CyclePropValue, SwingsAroundTheMiddleOfTheRange) {
  CycleRanges r;
  r.low = {50, 0, 0.5f, 0, 0, 0};
  r.high = {100, 0, 2, 0, 0, 0};
  r.period = {2750, 1, 2350, 1, 1, 0};
  const double pi = std::numbers::pi;
  struct Case {
    int32_t k;
    double phase;
    float scale;
    double expected;
  };
  const Case cases[] = {
      {0, 0, 1, 75},
      {0, 2750 * pi / 2, 1, 100},
      {0, 2750 * 3 * pi / 2, 1, 50},
      {2, 2350 * pi / 2, 0.0025f, 2 * 0.0025},
      {2, 2350 * 3 * pi / 2, 0.0025f, 0.5 * 0.0025},
  };
  for (const Case& c : cases) {
    const auto v = CyclePropValue(c.k, c.phase, c.scale, r);
    // This has to stop the test on an empty result, because dereferencing an empty optional is
    // undefined.
    ASSERT_TRUE(v.has_value());
    // The scale is passed as a float, so 0.0025 is slightly off its double value; the tolerance
    // covers that.
    EXPECT_NEAR(*v, c.expected, 1e-9) << "row " << c.k << " phase " << c.phase;
  }
  // A low above high only inverts the swing.
  r.low[1] = 300;
  r.high[1] = 100;
  r.period[1] = 1000;
  // The middle is 200 and the half width is (100 - 300) / 2 = -100, so the quarter turn that
  // normally reaches the top gives 100.
  EXPECT_NEAR(*CyclePropValue(1, 1000 * pi / 2, 1, r), 100, 1e-9);
  // No number can come from a period of 0 or a row that does not exist.
  EXPECT_FALSE(CyclePropValue(5, 0, 1, r).has_value());
  // A negative period is refused just as 0 is, although a division by it would be possible.
  r.period[5] = -3;
  EXPECT_FALSE(CyclePropValue(5, 0, 1, r).has_value());
  EXPECT_FALSE(CyclePropValue(6, 0, 1, r).has_value());
  EXPECT_FALSE(CyclePropValue(-1, 0, 1, r).has_value());
}

// Fields count from 0 and lose the blanks around them. An index before the first field or past the
// last one gives an empty text, so callers can't tell a missing field from an empty one.
TEST(CsvField, TrimsAndGivesEmptyBeyondTheEnd) {
  EXPECT_EQ(CsvField("a, b ,c", 1), "b");
  EXPECT_EQ(CsvField("a, b ,c", 2), "c");
  EXPECT_EQ(CsvField("a,b", 2), "");
  EXPECT_EQ(CsvField("a,b", 7), "");
  EXPECT_EQ(CsvField("a,b", -1), "");
  EXPECT_EQ(CsvField("", 0), "");
  EXPECT_EQ(CsvField(" 18, 5000, ", 0), "18");
  // The blank after the last comma is a field of its own that trims to nothing.
  EXPECT_EQ(CsvField(" 18, 5000, ", 2), "");
}

// A row holds its triples one after another as low, high and period, so 18 fields are read from
// the given start field onward.
TEST(ParseCycleRanges, ReadsTheSixTriplesOfARow) {
  CycleRanges r;
  ParseCycleRanges(GetThemeString(1), kThemeCycleField, r);
  // Theme 1 keeps its inverted speed and damping ranges as they stand.
  ExpectRanges(r, {{{50, 100, 3000},
                    {100, 300, 1350},
                    {1, 2, 1200},
                    {5, 4, 3200},
                    {0.95f, 0.99f, 3600},
                    {0.15f, 0.12f, 3400}}});
  // Fields are trimmed; an empty field reads 0; a period is rounded.
  std::string row(71, ',');
  // The 71 commas make fields 0 to 70 empty, so this text begins at field 71. Halves go to the
  // even number: 2750.5 gives 2750 and 2751.5 gives 2752. The x is no number and reads 0, as do
  // the fields beyond the end of the row.
  row += " 50 ,x,2750.5, 7,,2751.5,";
  ParseCycleRanges(row, 71, r);
  EXPECT_EQ(r.low[0], 50);
  EXPECT_EQ(r.high[0], 0);
  EXPECT_EQ(r.period[0], 2750);
  EXPECT_EQ(r.low[1], 7);
  EXPECT_EQ(r.period[1], 2752);
  EXPECT_EQ(r.period[5], 0);
}

// A missing key falls back to the factory cell of its row, so a load from an empty store still
// fills all six rows.
TEST(TransferCycleProps, EmptyStoreGivesTheFactoryRanges) {
  test::TempConfigHome home;
  CycleRanges r;
  TransferCycleProps("CyclePropsRegToArrays", r);
  ExpectRanges(r, kFactory);
}

// The reset copies the cell texts without a detour through numbers, which would turn "0.50" into
// "0.5". The fallback "?" would show up if a key had not been written.
TEST(TransferCycleProps, FactoryResetStoresTheCellTexts) {
  test::TempConfigHome home;
  TransferCycleProps("CyclePropsResetToFactory");
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_02_Min", "?"), "0.50");
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_02_Max", "?"), "2.0");
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_05_Min", "?"), "0.14");
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_00_Fra", "?"), "2750");
  CycleRanges r;
  TransferCycleProps("CyclePropsRegToArrays", r);
  ExpectRanges(r, kFactory);
}

// The values are short decimals, so their stored texts parse back to the very same floats and
// exact comparison is right.
TEST(TransferCycleProps, StoreRoundTripWithPointTexts) {
  test::TempConfigHome home;
  CycleRanges r;
  r.low = {10, 20, 0.25f, 3.5f, 0.9f, 0.015f};
  r.high = {90, 500, 1.75f, 9, 0.98f, 0.5f};
  r.period = {1, 2, 3, 99999, 5, 6};
  TransferCycleProps("CyclePropsArraysToReg", r);
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_05_Min", "?"), "0.015");
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_03_Fra", "?"), "99999");
  CycleRanges back;
  TransferCycleProps("CyclePropsRegToArrays", back);
  for (int k = 0; k < kCycleRowCount; ++k) {
    EXPECT_EQ(back.low[k], r.low[k]);
    EXPECT_EQ(back.high[k], r.high[k]);
    EXPECT_EQ(back.period[k], r.period[k]);
  }
}

// The eighth digit decides the rounding: 0.12345679 becomes 0.1234568, and 66.666664 becomes
// 66.66666. The store and the template must write the same text.
TEST(TransferCycleProps, RangesAreWrittenWithUpToSevenSignificantDigits) {
  test::TempConfigHome home;
  CycleRanges r;
  r.low = {0.123456789f, 20, 0.25f, 3.5f, 0.9f, 0.015f};
  r.high = {66.666664f, 500, 1.75f, 9, 0.98f, 0.5f};
  r.period = {1, 2, 3, 4, 5, 6};
  TransferCycleProps("CyclePropsArraysToReg", r);
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_00_Min", "?"), "0.1234568");
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_00_Max", "?"), "66.66666");
  const std::string path = home.path() + "/Seven.fwx";
  // The path has to be set before the transfer, which writes to the current template, and the file
  // closed before it is read back.
  SetCurrentTemplatePath(path);
  TransferCycleProps("CyclePropsArraysToTemp", r);
  ASSERT_TRUE(CloseTemplateOutputFile());
  EXPECT_TRUE(test::ReadWhole(path).starts_with(
      "\r\n[CycleProps]\r\nPropCycle_00_Min=0.1234568\r\nPropCycle_00_Max=66.66666\r\n"));
}

// Lows and highs are bounded one by one and are not put in order. In row 3 the low of 100 falls to
// 99.9 and the high of 0.05 rises to 0.1, which leaves the range inverted. Periods are held
// between 1 and 99999.
TEST(TransferCycleProps, BoundsToTheTableLimits) {
  CycleRanges r;
  r.low = {-5, 5, 0, 100, 0.1f, -1};
  r.high = {101, 2000, 100, 0.05f, 1, 2};
  r.period = {0, 0, -7, 100000, 1, 99999};
  TransferCycleProps("CyclePropsSetMinMaxRange", r);
  ExpectRanges(r, {{{0, 100, 1},
                    {10, 999, 1},
                    {0.1f, 99.9f, 1},
                    {99.9f, 0.1f, 99999},
                    {0.25f, 0.99f, 1},
                    {0, 1, 99999}}});
}

TEST(TransferCycleProps, ActionsAreMatchedWithCase) {
  test::TempConfigHome home;
  CycleRanges r;
  // A low of 5 would change under either action: bounding would raise it to 10 and an empty store
  // would load 100. Staying at 5 proves that neither the lower-case name nor the one with a
  // trailing blank did anything.
  r.low[1] = 5;
  TransferCycleProps("cyclepropssetminmaxrange", r);
  TransferCycleProps("CyclePropsRegToArrays ", r);
  EXPECT_EQ(r.low[1], 5);
  TransferCycleProps("CYCLEPROPSRESETTOFACTORY", r);
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_00_Min", "none"), "none");
}

TEST(TransferCycleProps, TemplateWriteReadAndCopy) {
  test::TempConfigHome home;
  const std::string path = home.path() + "/Cycle.fwx";
  SetCurrentTemplatePath(path);
  CycleRanges r;
  r.low = {10, 20, 0.25f, 3.5f, 0.9f, 0.015f};
  r.high = {90, 500, 1.75f, 9, 0.98f, 0.5f};
  r.period = {100, 200, 300, 400, 500, 600};
  TransferCycleProps("CyclePropsArraysToTemp", r);
  // The output has to be finished here, because the checks and the later load read the file from
  // disk.
  ASSERT_TRUE(CloseTemplateOutputFile());
  const std::string text = test::ReadWhole(path);
  EXPECT_TRUE(text.starts_with(
      "\r\n[CycleProps]\r\nPropCycle_00_Min=10\r\nPropCycle_00_Max=90\r\nPropCycle_00_Fra=100\r\n"))
      << text;
  EXPECT_NE(text.find("PropCycle_05_Min=0.015\r\nPropCycle_05_Max=0.5\r\nPropCycle_05_Fra=600\r\n"),
            std::string::npos);

  CycleRanges back;
  // The cache is cleared ahead of the load so that text held from another template can't answer
  // for this file.
  ClearTemplateTextCache();
  TransferCycleProps("CyclePropsTempToArrays", back);
  for (int k = 0; k < kCycleRowCount; ++k) {
    EXPECT_EQ(back.low[k], r.low[k]);
    EXPECT_EQ(back.high[k], r.high[k]);
    EXPECT_EQ(back.period[k], r.period[k]);
  }
  // This variant also puts the template's texts into the settings store, which the checks below
  // read.
  TransferCycleProps("CyclePropsTempToRegArrays", back);
  ClearTemplateTextCache();
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_02_Max", "?"), "1.75");
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_04_Fra", "?"), "500");
}

TEST(TransferCycleProps, TemplateWithoutEntriesGivesTheFactoryCells) {
  test::TempConfigHome home;
  const std::string path = home.path() + "/Sparse.fwx";
  // Only two entries are given and neither is a plain number: one has no digits at all, the other
  // has a leading blank and a trailing letter.
  test::WriteWhole(path, "\r\n[CycleProps]\r\nPropCycle_01_Fra=abc\r\nPropCycle_03_Min= 7.5x\r\n");
  SetCurrentTemplatePath(path);
  CycleRanges r;
  // A mark that no default uses, so a kept period can be told from one replaced by the factory's
  // 2500.
  r.period[1] = 42;
  ClearTemplateTextCache();
  TransferCycleProps("CyclePropsTempToArrays", r);
  EXPECT_EQ(r.low[0], 50);
  EXPECT_EQ(r.high[2], 2);
  EXPECT_EQ(r.period[5], 2400);
  // A period that is not a number keeps what the row held; a leading number counts.
  EXPECT_EQ(r.period[1], 42);
  EXPECT_EQ(r.low[3], 7.5f);
  TransferCycleProps("CyclePropsTempToRegArrays", r);
  ClearTemplateTextCache();
  // The store receives texts, not parsed numbers: a missing entry arrives as the factory cell
  // "0.50", and "abc" is passed on although the array ignored it.
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_02_Min", "?"), "0.50");
  EXPECT_EQ(ReadSettingString("CycleProps", "PropCycle_01_Fra", "?"), "abc");
}

}  // namespace
}  // namespace ruvo
