// The hue-cone colour table: 1024 hue rows of 64 brightness levels (63 the
// brightest), built by CalcHueConeBrightness from the program's palette.
#pragma once

#include <cstdint>

#include "library/LibraryStatics.h"

namespace ruvo {

constexpr int32_t kHueRows = 1024;
constexpr int32_t kConeLevels = 64;

// Each of the three low bytes b becomes (b * k) >> 8; the top byte becomes 0.
uint32_t ScaleColor(uint32_t colour, int32_t k);
// Each of the three low bytes b becomes b + (((255 - b) * k) >> 8); the top byte is kept.
uint32_t WhitenColor(uint32_t colour, int32_t k);

// The table entry of a hue (low 10 bits) and level, read through the
// colour-table address that the last renderer call stored. The level is not
// tested: callers keep it within 0..63.
inline uint32_t ConeColor(int32_t hue, int32_t level) {
  return gPlot.colourTable[(hue & 1023) * kConeLevels + level];
}

// (value + hueBase) & 1023, a hue row, without overflow for any two values.
inline int32_t HueOf(int32_t value, int32_t hueBase) {
  return static_cast<int32_t>((static_cast<uint32_t>(value) + static_cast<uint32_t>(hueBase)) &
                              (kHueRows - 1));
}

// The entry of table for a hue (low 10 bits) and a level held within 0..63,
// so that no level a renderer computes reads outside the table.
inline uint32_t ConeEntry(const uint32_t* table, int32_t hue, int32_t level) {
  if (level < 0) level = 0;
  if (level > kConeLevels - 1) level = kConeLevels - 1;
  return table[(hue & (kHueRows - 1)) * kConeLevels + level];
}

}  // namespace ruvo
