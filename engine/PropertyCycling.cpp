/*
 * Moves six triples of low, high and period between the shared ranges, the settings store, a
 * template and a fixed-width text table, and turns a triple into a point on a sine wave. Loading
 * from a theme row, the store or a template does not bound the values; the action
 * CyclePropsSetMinMaxRange does that as a separate step, so it has to run after loading where the
 * table's limits matter. Until something is loaded the shared periods are 0 and CyclePropValue
 * returns nothing.
 */
#include "engine/PropertyCycling.h"

#include <cmath>
#include <limits>

#include "services/NumberText.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"
#include "templates/TemplateFile.h"

namespace ruvo {

namespace {

constexpr std::string_view kSection = "CycleProps";
// Cells are found by offset alone, so both widths must match the padding of kCyclePropDefaults
// exactly: six cells of 10 characters make a row of 60.
constexpr int32_t kCellWidth = 10;
constexpr int32_t kRowWidth = 60;
// The lower bound of 1 keeps the divisor in CyclePropValue positive.
constexpr int32_t kPeriodLow = 1;
constexpr int32_t kPeriodHigh = 99999;

// Columns of kCyclePropDefaults.
enum DefaultColumn : int32_t {
  // Column 2, the text length of the dialog boxes, is not read here, hence the gap between 1 and
  // 3.
  kAllowedLow = 0,
  kAllowedHigh = 1,
  kFactoryLow = 3,
  kFactoryHigh = 4,
  kFactoryPeriod = 5,
};

std::string PointText(std::string text) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return text;
}

float DefaultNumber(int32_t row, int32_t column) {
  return static_cast<float>(LeadingNumber(GetCyclePropDefault(row, column)));
}

struct RowKeys {
  std::string min, max, fra;
};

RowKeys KeysOf(int32_t k) {
  // One digit is enough for rows 0 to 5; row 3 gets PropCycle_03_Min. The store and the templates
  // share these names, so changing them would cut off values already saved.
  const std::string stem = "PropCycle_0" + std::to_string(k);
  return {stem + "_Min", stem + "_Max", stem + "_Fra"};
}

}  // namespace

// clang-format off
const std::string_view kCyclePropDefaults =
    "         0       100         3        50       100      2750"
    "        10       999         3       100       300      2500"
    "       0.1      99.9         8      0.50       2.0      2350"
    "       0.1      99.9         8         5         8      3000"
    "      0.25      0.99         8      0.94      0.97      2700"
    "       0.0       1.0         8      0.14      0.17      2400";
// clang-format on

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // Without this exit a text of blanks alone would make substr throw on npos.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

CycleRanges& CyclePropRanges() {
  static CycleRanges ranges;
  return ranges;
}

std::string GetCyclePropDefault(int32_t row, int32_t column) {
  if (row < 0 || row >= kCycleRowCount || column < 0 || column > 5) return {};
  // Row 2, column 3 starts at 60 * 2 + 10 * 3 = 150 and yields "0.50".
  return std::string(
      TrimBlanks(kCyclePropDefaults.substr(kRowWidth * row + kCellWidth * column, kCellWidth)));
}

std::optional<double> CyclePropValue(int32_t k, double phase, float scale,
                                     const CycleRanges& ranges) {
  if (k < 0 || k >= kCycleRowCount || ranges.period[k] <= 0) return std::nullopt;
  // Low 50 and high 100 give sin * 25 + 75, which swings from 50 to 100 before scaling. The sine
  // repeats after 2 * pi * period in phase, about 17279 for a period of 2750.
  const double low = ranges.low[k];
  const double high = ranges.high[k];
  return (std::sin(phase / ranges.period[k]) * (high - low) * 0.5 + (low + high) * 0.5) *
         static_cast<double>(scale);
}

std::string CsvField(std::string_view text, int32_t n) {
  if (n < 0) return {};
  size_t start = 0;
  for (int32_t i = 0; i < n; ++i) {
    const size_t comma = text.find(',', start);
    // The appended comma ends the last field; past it there is none.
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  // The last field may have no comma after it and then runs to the end of the text: field 1 of "4,
  // 7" is "7".
  const size_t end = text.find(',', start);
  const size_t length = end == std::string_view::npos ? std::string_view::npos : end - start;
  return std::string(TrimBlanks(text.substr(start, length)));
}

double FieldNumber(std::string_view row, int32_t n) { return LeadingNumber(CsvField(row, n)); }

bool ToSingle(double v, float& out) {
  // Also false for infinity and for a value that is no number.
  if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
  out = static_cast<float>(v);
  return true;
}

void ParseCycleRanges(std::string_view row, int32_t first, CycleRanges& ranges) {
  for (int32_t k = 0; k < kCycleRowCount; ++k) {
    // The three values of one row stand together: with first 10, row 2 reads fields 16, 17 and 18.
    const int32_t f = first + 3 * k;
    // A number beyond the float range leaves the previous limit in place, while a missing field
    // reads as 0 and overwrites it.
    ToSingle(FieldNumber(row, f), ranges.low[k]);
    ToSingle(FieldNumber(row, f + 1), ranges.high[k]);
    RoundToLong(FieldNumber(row, f + 2), ranges.period[k]);
  }
}

void TransferCycleProps(std::string_view action, CycleRanges& ranges) {
  // The action is compared again for each row; an unknown one returns in the first pass, before
  // anything is read or written.
  for (int32_t k = 0; k < kCycleRowCount; ++k) {
    const RowKeys keys = KeysOf(k);
    if (action == "CyclePropsArraysToReg") {
      WriteSetting(kSection, keys.min, FormatDecimalDot(ranges.low[k]));
      WriteSetting(kSection, keys.max, FormatDecimalDot(ranges.high[k]));
      WriteSetting(kSection, keys.fra, ranges.period[k]);
    } else if (action == "CyclePropsRegToArrays") {
      ranges.low[k] = ReadSettingSingle(kSection, keys.min, DefaultNumber(k, kFactoryLow));
      ranges.high[k] = ReadSettingSingle(kSection, keys.max, DefaultNumber(k, kFactoryHigh));
      ranges.period[k] = ReadSettingLong(
          kSection, keys.fra,
          static_cast<int32_t>(LeadingNumber(GetCyclePropDefault(k, kFactoryPeriod))));
    } else if (action == "CyclePropsArraysToTemp") {
      WriteTemplateEntry(kSection, keys.min, FormatDecimalDot(ranges.low[k]));
      WriteTemplateEntry(kSection, keys.max, FormatDecimalDot(ranges.high[k]));
      WriteTemplateEntry(kSection, keys.fra, ranges.period[k]);
    } else if (action == "CyclePropsTempToArrays") {
      ToSingle(
          LeadingNumber(ReadTemplateValue(kSection, keys.min, GetCyclePropDefault(k, kFactoryLow))),
          ranges.low[k]);
      ToSingle(LeadingNumber(
                   ReadTemplateValue(kSection, keys.max, GetCyclePropDefault(k, kFactoryHigh))),
               ranges.high[k]);
      // A period that is not a whole number's text leaves the period as it was.
      double period = 0;
      if (ParseWholeNumber(
              ReadTemplateValue(kSection, keys.fra, GetCyclePropDefault(k, kFactoryPeriod)),
              period)) {
        RoundToLong(period, ranges.period[k]);
      }
    } else if (action == "CyclePropsTempToRegArrays") {
      CopyTemplateToRegistry(kSection, keys.min, GetCyclePropDefault(k, kFactoryLow));
      CopyTemplateToRegistry(kSection, keys.max, GetCyclePropDefault(k, kFactoryHigh));
      CopyTemplateToRegistry(kSection, keys.fra, GetCyclePropDefault(k, kFactoryPeriod));
    } else if (action == "CyclePropsResetToFactory") {
      // Changes the store but not the ranges, so CyclePropsRegToArrays has to follow before the
      // factory values take effect in the engine.
      WriteSetting(kSection, keys.min, PointText(GetCyclePropDefault(k, kFactoryLow)));
      WriteSetting(kSection, keys.max, PointText(GetCyclePropDefault(k, kFactoryHigh)));
      WriteSetting(kSection, keys.fra, GetCyclePropDefault(k, kFactoryPeriod));
    } else if (action == "CyclePropsSetMinMaxRange") {
      const float allowedLow = DefaultNumber(k, kAllowedLow);
      const float allowedHigh = DefaultNumber(k, kAllowedHigh);
      // Low and high are bounded independently and are not put in order. In row 0 a high of 120
      // becomes 100.
      ranges.low[k] = ClampSingle(ranges.low[k], allowedLow, allowedHigh);
      ranges.high[k] = ClampSingle(ranges.high[k], allowedLow, allowedHigh);
      ranges.period[k] = ClampLong(ranges.period[k], kPeriodLow, kPeriodHigh);
    } else {
      return;
    }
  }
}

}  // namespace ruvo
