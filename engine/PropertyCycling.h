// Property cycling: while it is on, six properties of the running show swing
// along a sine wave between a low and a high value, each with its own period
// in frames. This file owns the ranges, their factory table, the cycle
// formula, the loading of ranges from a theme row, the comma-field reader
// of theme rows and the transfers of the ranges between the engine, the
// settings store, template files and the factory table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ruvo {

constexpr int32_t kCycleRowCount = 6;

// Cycle rows: which property each row drives in the show loop.
enum CycleRow : int32_t {
  kCycleLaunchPct = 0,     // FireLaunchPct, rounded to whole
  kCycleLaunchPixel = 1,   // FireLaunchPixel, rounded, at most FireSparks
  kCycleLaunchRadius = 2,  // FireLaunchRadius, scale 0.0025
  kCycleSpeed = 3,         // FireSpeed
  kCyclePersist = 4,       // FirePersist
  kCycleDamping = 5,       // FireDamping, then (1 - v) * 0.5 + 0.5
};

// Low, high and period (frames per swing) of the six cycle rows, in the
// units of the settings (the launch emit radius before its conversion).
struct CycleRanges {
  std::array<float, kCycleRowCount> low{};
  std::array<float, kCycleRowCount> high{};
  std::array<int32_t, kCycleRowCount> period{};
};

// The engine's ranges, zero at process start; the properties dialog edits
// them in place while it is open.
CycleRanges& CyclePropRanges();

// Six rows of six right-aligned 10-character cells: allowed low limit,
// allowed high limit, text length of the dialog boxes (above 5: decimal),
// factory low, factory high, factory period.
extern const std::string_view kCyclePropDefaults;

// The cell of row and column 0..5 without its blanks; empty outside 0..5.
std::string GetCyclePropDefault(int32_t row, int32_t column);

// (sin(phase / period) * (high - low) * 0.5 + (low + high) * 0.5) * scale in
// 64-bit precision. Empty (the statement fails) for a row outside 0..5 or a
// period of 0 or less, which would give no number.
std::optional<double> CyclePropValue(int32_t k, double phase, float scale,
                                     const CycleRanges& ranges = CyclePropRanges());

// The text without the blanks before and after it.
std::string_view TrimBlanks(std::string_view text);

// Field n (from 0) of a comma-separated text without its surrounding blanks;
// the empty text when there is no field n.
std::string CsvField(std::string_view text, int32_t n);

// The numeric value of field n: the number at the start of the field, with a
// point as decimal separator; an empty or non-numeric field gives 0.
double FieldNumber(std::string_view row, int32_t n);

// v as a 32-bit float into out; false (out untouched) when v lies beyond the
// float range, so that the caller skips the statement.
bool ToSingle(double v, float& out);

// Loads the six triples from fields first .. first + 17 of a theme row.
void ParseCycleRanges(std::string_view row, int32_t first, CycleRanges& ranges = CyclePropRanges());

// The seven transfer actions, matched exactly and with case; any other text
// does nothing:
//   "CyclePropsArraysToReg"     ranges into the settings store
//   "CyclePropsRegToArrays"     settings store into the ranges
//   "CyclePropsArraysToTemp"    ranges into the template being written
//   "CyclePropsTempToArrays"    the template into the ranges
//   "CyclePropsTempToRegArrays" the template's texts into the settings store
//   "CyclePropsResetToFactory"  the factory cells into the settings store
//   "CyclePropsSetMinMaxRange"  bounds the ranges to the table's limits
// The template actions read and write the current template file
// (templates/TemplateFile.h).
void TransferCycleProps(std::string_view action, CycleRanges& ranges = CyclePropRanges());

}  // namespace ruvo
