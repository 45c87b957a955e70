/*
 * Rounds, bounds and compares numbers, and runs a random table that is read while it is being
 * changed. The table must be filled before TableRandom is called, since an all-zero table yields
 * only zeros.
 */
#include "services/ValueHelpers.h"

#include <chrono>
#include <cmath>
#include <random>

namespace ruvo {

int16_t MaxInt(int16_t a, int16_t b) { return b < a ? a : b; }
int32_t MaxLong(int32_t a, int32_t b) { return b < a ? a : b; }
int16_t MinInt(int16_t a, int16_t b) { return a < b ? a : b; }
int32_t MinLong(int32_t a, int32_t b) { return a < b ? a : b; }
float MaxSingle(float a, float b) { return a > b ? a : b; }

float ClampSingle(float x, float lo, float hi) {
  // Both comparisons are false for NaN, so without the isnan test it would pass through unbounded.
  if (x < lo || std::isnan(x)) return lo;
  if (x > hi) return hi;
  return x;
}

int32_t ClampLong(int32_t x, int32_t lo, int32_t hi) {
  if (x < lo) return lo;
  if (x > hi) return hi;
  return x;
}

// nearbyint rounds in the current rounding mode, which the program never
// changes from the default: to nearest, halves to even.
double RoundHalfEven(double v) { return std::nearbyint(v); }

bool RoundToLong(double v, int32_t& out) {
  const double rounded = RoundHalfEven(v);
  // The rounded value is tested, so 2147483647.4 still fits, while a cast outside the range would
  // be undefined.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return false;  // also NaN
  out = static_cast<int32_t>(rounded);
  return true;
}

ProgramRandomTableState gProgramRandomTable;

namespace {

// Leaves the cursor alone, so equal seeds repeat a sequence only from equal cursor positions.
void FillRandomTable(uint64_t seed) {
  std::mt19937_64 generator(seed);
  for (int32_t& entry : gProgramRandomTable.entries) {
    const double unit = static_cast<double>(generator() >> 11) * 0x1p-53;  // in [0, 1)
    entry = static_cast<int32_t>(std::floor(unit * 32767.0));
  }
}

}  // namespace

void InitRandomTable() {
  FillRandomTable(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void InitRandomTableSeeded(uint64_t seed) { FillRandomTable(seed); }

double TableRandom() {
  ProgramRandomTableState& table = gProgramRandomTable;
  const int32_t i = table.cursor;
  // The mask wraps 16383 to 0 and needs a power-of-two table size.
  const int32_t next = (i + 1) & (kProgramRandomTableSize - 1);
  // Entries stay within 15 bits under XOR: 5 and 3 give 6, returned as 6/32768.
  table.entries[i] ^= table.entries[next];
  table.cursor = next;
  return table.entries[i] * (1.0 / 32768.0);
}

}  // namespace ruvo
