// Small helpers that every area of the program uses: larger and smaller of
// two numbers, bounding to a range (low bound tested first), rounding, and
// the program's own random table.
#pragma once

#include <array>
#include <cstdint>

namespace ruvo {

int16_t MaxInt(int16_t a, int16_t b);
int32_t MaxLong(int32_t a, int32_t b);
int16_t MinInt(int16_t a, int16_t b);
int32_t MinLong(int32_t a, int32_t b);
float MaxSingle(float a, float b);
// lo when x < lo or x is not a number; else hi when x > hi; else x.
float ClampSingle(float x, float lo, float hi);
int32_t ClampLong(int32_t x, int32_t lo, int32_t hi);

// The program's one rounding rule: to the nearest whole number, halves to
// the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double v);
// RoundHalfEven into a 32-bit whole number; false (and out untouched) when
// the value is not a number or lies outside the 32-bit range, so that the
// caller can skip the statement as the program's failure style asks.
bool RoundToLong(double v, int32_t& out);

// The program's random table: 16384 entries filled once per process from a
// clock-seeded generator of its own, read through one stirring cursor.
constexpr int32_t kProgramRandomTableSize = 16384;
void InitRandomTable();
// Seeds the table's generator with a fixed value instead (tests).
void InitRandomTableSeeded(uint64_t seed);
// The next stirred entry / 32768: in [0, 32767/32768].
double TableRandom();

// The table itself and the cursor of TableRandom (0..16383, 0 when the
// process starts); visible for tests.
struct ProgramRandomTableState {
  std::array<int32_t, kProgramRandomTableSize> entries{};
  int32_t cursor = 0;
};
extern ProgramRandomTableState gProgramRandomTable;

}  // namespace ruvo
