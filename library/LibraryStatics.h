// The statics that every renderer of the library shares: the plot limits,
// the row stride and colour-table address, and the spline knot arrays.
// Whichever call set them last is what the next call draws against.
#pragma once

#include <cstdint>

namespace ruvo {

struct PlotStatics {
  int32_t xLimit;              // a queued point needs 0 <= x < xLimit
  int32_t yLimit;              // a queued point needs 0 <= y < yLimit
  int32_t rowStride;           // pixels per frame row
  const uint32_t* colourTable; // the hue-cone table that colour look-ups read
};

struct KnotArrays {
  float* x;
  float* y;
  float* z;
};

extern PlotStatics gPlot;
extern KnotArrays gKnots;

}  // namespace ruvo
