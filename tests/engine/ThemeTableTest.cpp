// The 24 built-in theme rows: their layout, the values that every theme
// row is given, and that every field lies inside the range of its reader.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/PropertyCycling.h"
#include "engine/PropertySet.h"
#include "engine/ThemeTable.h"
#include "services/NumberText.h"

namespace ruvo {
namespace {

// Checks the built-in theme rows, each one line of text with fields separated by commas and known
// only by their position. The tests go from layout to content: the pieces are counted and parsed,
// selected fields are compared with literal text, every field is held to the range of its reader,
// and last come rules that join several fields of a row. A field put in the middle of a row would
// shift all later positions, so the numbers used here and the tables below must move together.
std::vector<std::string> SplitAtCommas(std::string_view row) {
  // The list starts with one empty piece, and each comma opens another. Empty pieces and the text
  // after the last comma are therefore kept: "a,, " gives "a", "" and " ".
  std::vector<std::string> pieces(1);
  for (char c : row) {
    if (c == ',') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

// Reads a row through CsvField, the accessor under test, rather than through the splitter above,
// so the two ways of reading check each other.
std::vector<std::string> Fields(int theme) {
  std::vector<std::string> fields;
  for (int f = 0; f < kThemeFieldCount; ++f) fields.push_back(CsvField(GetThemeString(theme), f));
  return fields;
}

TEST(ThemeTable, OnlyThemesOneToTwentyFourHaveRows) {
  // Numbers on either side of 1 to 24 give an empty row, not the nearest theme.
  EXPECT_EQ(GetThemeString(0), "");
  EXPECT_EQ(GetThemeString(25), "");
  EXPECT_EQ(GetThemeString(-1), "");
  for (int theme = 1; theme <= kThemeCount; ++theme) EXPECT_FALSE(GetThemeString(theme).empty());
  EXPECT_EQ(GetThemeString(7), GetThemeString(7));
}

TEST(ThemeTable, EveryRowSplitsIntoNinetyPieces) {
  for (int theme = 1; theme <= kThemeCount; ++theme) {
    const std::string_view row = GetThemeString(theme);
    const std::vector<std::string> pieces = SplitAtCommas(row);
    // There are 89 fields, numbered 0 to 88, and each row ends in a comma and a space, which makes
    // the ninetieth piece. The check is an assertion because the code below indexes the pieces
    // without testing their number.
    ASSERT_EQ(pieces.size(), 90u) << "theme " << theme;
    EXPECT_EQ(pieces.back(), " ") << "theme " << theme;
    EXPECT_EQ(row.substr(row.size() - 2), ", ") << "theme " << theme;
    // These two positions hold no value but still take up a place, so the fields after them keep
    // their numbers. They may be empty or consist of spaces.
    for (int blank : {58, 64}) {
      EXPECT_EQ(pieces[blank].find_first_not_of(' '), std::string::npos)
          << "theme " << theme << " piece " << blank;
    }
    for (int f = 0; f < kThemeFieldCount; ++f) {
      if (f == 58 || f == 64) continue;
      double value = 0;
      // Every other piece must be a number in full, so stray characters after the digits are
      // caught here, whereas a reader of leading numbers could pass over them.
      EXPECT_TRUE(ParseWholeNumber(pieces[f], value))
          << "theme " << theme << " field " << f << " '" << pieces[f] << "'";
    }
  }
  EXPECT_EQ(CsvField(GetThemeString(1), 0), "18");
  EXPECT_EQ(CsvField(GetThemeString(1), 88), "3400");
}

TEST(ThemeTable, ThemesOneNineAndSeventeenAsGiven) {
  // Twelve values stand on each line, so the fifth line starts at field 48 and its eleventh value
  // is the empty field 58. The comparison is by text: "0.80" would not match "0.8".
  const std::vector<std::string> theme1 = {
      "18",   "5000", "20",   "0.8",  "5",    "0.97", "0.015", "3",    "0.12", "45", "100",  "200",
      "1.2",  "35",   "0.95", "0.05", "0.93", "5",    "12",    "10",   "0",    "15", "30",   "20",
      "500",  "40",   "1",    "15",   "25",   "12",   "2",     "0.9",  "70",   "1",  "7",    "5",
      "300",  "65",   "10",   "30",   "5",    "500",  "30",    "5",    "3",    "5",  "15",   "20",
      "12",   "2",    "30",   "0.95", "0",    "5",    "80",    "400",  "90",   "50", "",     "85",
      "100",  "15",   "120",  "30",   "",     "90",   "150",   "1500", "5000", "0",  "1",    "50",
      "100",  "3000", "100",  "300",  "1350", "1",    "2",     "1200", "5",    "4",  "3200", "0.95",
      "0.99", "3600", "0.15", "0.12", "3400",
  };
  const std::vector<std::string> theme9 = {
      "14",   "7500", "30",   "1",    "7",    "0.95", "0.0", "3",    "0.1",  "30", "0",    "200",
      "1",    "40",   "0.85", "0.15", "0.90", "10",   "13",  "35",   "0",    "15", "15",   "16",
      "400",  "50",   "1",    "10",   "30",   "12",   "6",   "0.85", "85",   "1",  "5",    "7",
      "200",  "75",   "10",   "30",   "9",    "600",  "25",  "10",   "3",    "5",  "10",   "16",
      "15",   "1",    "25",   "0.93", "0",    "5",    "90",  "250",  "90",   "50", "",     "86",
      "100",  "20",   "150",  "30",   "",     "75",   "150", "3000", "6000", "0",  "1",    "0",
      "0",    "1800", "100",  "300",  "1500", "1",    "3",   "1200", "3",    "5",  "2400", "0.96",
      "0.98", "2100", "0.02", "0.05", "900",
  };
  const std::vector<std::string> theme17 = {
      "13",  "6500", "12",   "1",    "5",    "0.97", "0.03", "3",    "0.1",    "30",
      "100", "150",  "1",    "60",   "0.85", "0.10", "0.90", "100",  "40",     "0",
      "0",   "0",    "25",   "10",   "500",  "50",   "1",    "0",    "40",     "6",
      "3",   "0.85", "75",   "1",    "0",    "5",    "500",  "80",   "0",      "30",
      "5",   "500",  "25",   "0",    "3",    "5",    "0",    "10",   "15",     "3",
      "20",  "0.92", "0",    "0",    "60",   "800",  "80",   "60",   "",       "96",
      "100", "20",   "150",  "30",   "",     "0",    "5",    "360",  "2.9995", "20",
      "1",   "100",  "100",  "900",  "75",   "300",  "1500", "1",    "1",      "1200",
      "4",   "6",    "2400", "0.96", "0.98", "1000", "0.08", "0.13", "2100",
  };
  EXPECT_EQ(Fields(1), theme1);
  EXPECT_EQ(Fields(9), theme9);
  EXPECT_EQ(Fields(17), theme17);
}

// The values that give each theme its character, and its burst mix.
TEST(ThemeTable, CharacterAndBurstMixOfEveryTheme) {
  // Column i of the table below belongs to the field at position i here. The order is not
  // ascending, as field 10 comes before 6 and 8, so the columns must be changed in step with this
  // list.
  const std::array<int, 10> characterFields = {0, 1, 2, 10, 6, 8, 59, 65, 66, 68};
  const std::array<std::array<std::string_view, 10>, kThemeCount> character = {{
      {"18", "5000", "20", "100", "0.015", "0.12", "85", "90", "150", "5000"},
      {"18", "5500", "20", "75", "0.04", "0.175", "83", "60", "150", "3000"},
      {"14", "6000", "10", "100", "0.04", "0.3", "85", "60", "110", "3000"},
      {"17", "5000", "10", "100", "0.05", "0.2", "85", "60", "135", "3000"},
      {"18", "5000", "15", "100", "0.02", "0.125", "90", "60", "150", "6000"},
      {"14", "7000", "35", "100", "0.02", "0.075", "90", "60", "135", "2400"},
      {"12", "8000", "75", "100", "0.01", "0.10", "86", "45", "120", "3000"},
      {"14", "6000", "8", "100", "0.02", "0.15", "78", "30", "90", "2100"},
      {"14", "7500", "30", "0", "0.0", "0.1", "86", "75", "150", "6000"},
      {"8", "9500", "40", "0", "0", "0.02", "95", "60", "100", "4500"},
      {"12", "7000", "50", "0", "0", "0.01", "92", "30", "90", "2000"},
      {"15", "6000", "60", "0", "0.02", "0.2", "88", "75", "120", "3600"},
      {"40", "2250", "20", "100", "0.03", "0.175", "82", "120", "120", "3200"},
      {"20", "5000", "15", "100", "0.02", "0.175", "88", "60", "160", "6000"},
      {"14", "5500", "25", "100", "0.04", "0.4", "88", "75", "140", "3600"},
      {"13", "6000", "10", "100", "0.06", "0.25", "90", "45", "90", "4000"},
      {"13", "6500", "12", "100", "0.03", "0.1", "96", "0", "5", "2.9995"},
      {"30", "2750", "15", "100", "0.03", "0.175", "94", "55", "110", "4200"},
      {"16", "5400", "7", "0", "0.02", "0.02", "80", "20", "50", "120"},
      {"16", "4500", "30", "100", "0.075", "0.14", "98", "45", "100", "4200"},
      {"15", "5500", "30", "100", "0.012", "0.175", "85", "100", "170", "3000"},
      {"15", "6000", "50", "100", "0.03", "0.175", "80", "90", "135", "4500"},
      {"90", "1000", "25", "100", "0.02", "0.175", "85", "150", "150", "6000"},
      {"18", "7500", "75", "100", "0.015", "0.1", "80", "100", "150", "6000"},
  }};
  // Pairs with the columns of the next table in the same way. Theme 1 has 5 in field 17, 10 in
  // field 19 and 0 in field 20, the first three values of its line.
  const std::array<int, 10> mixFields = {17, 19, 20, 21, 27, 34, 38, 43, 46, 53};
  const std::array<std::array<std::string_view, 10>, kThemeCount> mix = {{
      {"5", "10", "0", "15", "15", "7", "10", "5", "15", "5"},
      {"0", "25", "0", "0", "0", "100", "0", "0", "0", "0"},
      {"0", "0", "0", "0", "100", "0", "0", "0", "0", "0"},
      {"0", "25", "0", "0", "20", "40", "0", "0", "0", "40"},
      {"0", "25", "5", "100", "0", "0", "0", "0", "0", "0"},
      {"0", "0", "0", "0", "0", "0", "0", "100", "0", "0"},
      {"0", "0", "0", "0", "0", "0", "0", "100", "0", "0"},
      {"0", "0", "0", "0", "0", "0", "0", "0", "100", "0"},
      {"10", "35", "0", "15", "10", "5", "10", "10", "10", "5"},
      {"0", "0", "5", "0", "0", "0", "0", "0", "0", "0"},
      {"100", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
      {"0", "0", "10", "0", "0", "0", "0", "0", "0", "0"},
      {"5", "15", "0", "15", "8", "5", "10", "5", "10", "5"},
      {"5", "25", "0", "15", "5", "25", "30", "0", "0", "25"},
      {"5", "25", "0", "15", "7", "4", "10", "6", "10", "5"},
      {"0", "0", "0", "0", "100", "0", "0", "0", "0", "0"},
      {"100", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
      {"0", "0", "0", "60", "0", "20", "20", "0", "0", "0"},
      {"0", "0", "0", "0", "0", "5", "12", "78", "5", "0"},
      {"5", "20", "0", "10", "8", "6", "12", "4", "12", "8"},
      {"0", "40", "10", "15", "0", "4", "10", "7", "0", "5"},
      {"0", "40", "0", "0", "45", "0", "0", "0", "55", "0"},
      {"3", "15", "5", "15", "10", "4", "10", "4", "10", "5"},
      {"0", "25", "0", "15", "10", "10", "10", "10", "10", "10"},
  }};
  for (int theme = 1; theme <= kThemeCount; ++theme) {
    const std::string_view row = GetThemeString(theme);
    for (size_t i = 0; i < characterFields.size(); ++i) {
      // Texts are compared, so a zero written as "0.0" for theme 9 and as "0" for theme 10 has to
      // be kept in exactly that form.
      EXPECT_EQ(CsvField(row, characterFields[i]), character[theme - 1][i])
          << "theme " << theme << " field " << characterFields[i];
      EXPECT_EQ(CsvField(row, mixFields[i]), mix[theme - 1][i])
          << "theme " << theme << " field " << mixFields[i];
    }
  }
}

TEST(ThemeTable, ValuesCommonToAllRows) {
  for (int theme = 1; theme <= kThemeCount; ++theme) {
    const std::string_view row = GetThemeString(theme);
    EXPECT_EQ(CsvField(row, 26), "1") << theme;    // FireMultiMoment
    EXPECT_EQ(CsvField(row, 52), "0") << theme;    // FireTwistOrbit
    EXPECT_EQ(CsvField(row, 70), "1") << theme;    // FireCycleProps
    EXPECT_EQ(CsvField(row, 60), "100") << theme;  // HWC_ConeBright
    EXPECT_EQ(CsvField(row, 63), "30") << theme;   // HWC_ConeTwist
    const std::string symmetry = CsvField(row, 3);
    // The themes named here are held to their exact spelling, which is why theme 18 needs "0.80"
    // while themes 1 and 13 need "0.8".
    switch (theme) {
      case 1:
      case 13:
        EXPECT_EQ(symmetry, "0.8");
        break;
      case 7:
        EXPECT_EQ(symmetry, "0.5");
        break;
      case 14:
        EXPECT_EQ(symmetry, "0.75");
        break;
      case 15:
        EXPECT_EQ(symmetry, "0.9");
        break;
      case 18:
        EXPECT_EQ(symmetry, "0.80");
        break;
      case 19:
        EXPECT_EQ(symmetry, "0.20");
        break;
      case 20:
        EXPECT_EQ(symmetry, "0.7");
        break;
      default:
        // The remaining themes are compared as numbers, so any spelling of one will do.
        EXPECT_EQ(LeadingNumber(symmetry), 1) << theme;
    }
  }
}

// Every field against the bounds of the reader that takes it: the property
// set's show-run bounds, the colour cone's bounds and the cycling limits.
TEST(ThemeTable, EveryFieldInsideItsReadersRange) {
  // The limits are inclusive, and the flag says that a value may have no fraction.
  struct Range {
    double low, high;
    bool whole;
  };
  std::array<Range, kThemeFieldCount> ranges{};
  // Records which fields have been given a range, so that a field nobody described can be told
  // from one whose range is zero to zero.
  std::array<bool, kThemeFieldCount> covered{};
  for (const PropertyDescriptor& d : FireworksPropertyTable()) {
    // A real property still has to be whole when its store reader is the one for long values.
    const bool whole = d.kind != PropKind::kReal || d.storeReader == StoreReader::kLong;
    // A property without bounds is held to 0 or 1, the range of a switch.
    ranges[d.themeField] = d.bounded ? Range{d.low, d.high, whole} : Range{0, 1, true};
    covered[d.themeField] = true;
  }
  // These fields are not taken from the property table, so their limits are written out. Field 64
  // is missing because it is blank, and only field 68 may have a fraction, which theme 17 uses
  // with 2.9995.
  const std::array<std::pair<int, Range>, 9> cone = {{{60, {0, 100, true}},
                                                      {61, {0, 100, true}},
                                                      {62, {0, 999, true}},
                                                      {63, {-999, 999, true}},
                                                      {65, {0, 360, true}},
                                                      {66, {0, 360, true}},
                                                      {67, {1, 99999, true}},
                                                      {68, {1, 99999, false}},
                                                      {69, {0, 360, true}}}};
  for (const auto& [field, range] : cone) ranges[field] = range, covered[field] = true;
  for (int k = 0; k < kCycleRowCount; ++k) {
    // The limits pass through a 32-bit float because the row values do so below. Otherwise a value
    // equal to its limit could fall just outside it: 0.95 as a float is not the same number as
    // 0.95 as a double.
    const double low = static_cast<float>(LeadingNumber(GetCyclePropDefault(k, 0)));
    const double high = static_cast<float>(LeadingNumber(GetCyclePropDefault(k, 1)));
    // The third default decides how the row's two values are checked: at 5 or less they must be
    // whole, above that they may have fractions.
    const bool whole = std::stoi(GetCyclePropDefault(k, 2)) <= 5;
    // Every cycle row takes three neighbouring fields, two values within the row's limits and then
    // a whole number from 1 up. For k = 1 these are the fields 3, 4 and 5 after the first cycle
    // field.
    ranges[kThemeCycleField + 3 * k] = {low, high, whole};
    ranges[kThemeCycleField + 3 * k + 1] = {low, high, whole};
    ranges[kThemeCycleField + 3 * k + 2] = {1, 99999, true};
    for (int i = 0; i < 3; ++i) covered[kThemeCycleField + 3 * k + i] = true;
  }
  for (int f = 0; f < kThemeFieldCount; ++f) {
    // Exactly the two blank fields may lack a range. Without this check a new field that no table
    // describes would be skipped by the loop below and never tested.
    EXPECT_EQ(covered[f], f != 58 && f != 64) << "field " << f;
  }
  for (int theme = 1; theme <= kThemeCount; ++theme) {
    const std::string_view row = GetThemeString(theme);
    for (int f = 0; f < kThemeFieldCount; ++f) {
      if (!covered[f]) continue;
      // Reals as the 32-bit floats the readers keep, so 99.9 meets 99.9.
      const double v =
          ranges[f].whole ? FieldNumber(row, f) : static_cast<float>(FieldNumber(row, f));
      EXPECT_GE(v, ranges[f].low) << "theme " << theme << " field " << f;
      EXPECT_LE(v, ranges[f].high) << "theme " << theme << " field " << f;
      if (ranges[f].whole) {
        // The cast cuts off the fraction, so 2.5 would be compared with 2 and fail, while 2 equals
        // itself.
        EXPECT_EQ(v, static_cast<int64_t>(v)) << "theme " << theme << " field " << f;
      }
    }
  }
}

// What the properties dialog would hold the rows to: the eight burst-kind
// percentages and the two velocity percentages within 100, and sparks enough
// for every group the burst kinds make.
TEST(ThemeTable, RowsAreConsistentShows) {
  for (int theme = 1; theme <= kThemeCount; ++theme) {
    const std::string_view row = GetThemeString(theme);
    const auto at = [&](int field) { return FieldNumber(row, field); };
    EXPECT_LE(at(17) + at(19), 100) << theme;
    // Theme 19 reaches the limit exactly with 0 + 0 + 5 + 12 + 78 + 5 + 0 = 100, so raising any
    // one of these fields means lowering another.
    EXPECT_LE(at(21) + at(27) + at(34) + at(38) + at(43) + at(46) + at(53), 100) << theme;
    // The product is the number of particles a show asks for. Theme 24 has the largest, 18 * 7500
    // = 135000, so a change to either factor has to be checked against the other.
    EXPECT_LE(at(0) * at(1), 199999) << theme;
    EXPECT_LE(at(11), at(1)) << theme;
    // Field 47 counts twice against the sparks of one shell: for theme 1 that is 2 * 20 = 40 out
    // of 5000.
    EXPECT_LE(2 * at(47), at(1)) << theme;
  }
  // The rows at the ends of the shell and spark counts.
  for (int theme = 1; theme <= kThemeCount; ++theme) {
    const std::string_view row = GetThemeString(theme);
    // These bounds are the extremes found in the rows themselves and are narrower than a reader's
    // range needs to be. A new theme outside them means changing the numbers here.
    EXPECT_LE(FieldNumber(row, 0), 90);
    EXPECT_GE(FieldNumber(row, 0), 8);
    EXPECT_GE(FieldNumber(row, 1), 1000);
    EXPECT_LE(FieldNumber(row, 1), 9500);
  }
  // Pins the upper ends to the rows that reach them. The same two themes hold the lower ends,
  // theme 10 with 8 in field 0 and theme 23 with 1000 in field 1.
  EXPECT_EQ(CsvField(GetThemeString(23), 0), "90");
  EXPECT_EQ(CsvField(GetThemeString(10), 1), "9500");
}

}  // namespace
}  // namespace ruvo
