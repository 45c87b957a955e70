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

}  // namespace ruvo
