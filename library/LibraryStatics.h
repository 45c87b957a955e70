// The statics that every renderer of the library shares: the plot limits,
// the row stride and colour-table address, and the spline knot arrays.
// Whichever call set them last is what the next call draws against.
#pragma once

#include <cstdint>

namespace ruvo {

struct PlotStatics {
  int32_t xLimit;               // a queued point needs 0 <= x < xLimit
  int32_t yLimit;               // a queued point needs 0 <= y < yLimit
  int32_t rowStride;            // pixels per frame row
  const uint32_t* colourTable;  // the hue-cone table that colour look-ups read
};

struct KnotArrays {
  float* x;
  float* y;
  float* z;
};

extern PlotStatics gPlot;
extern KnotArrays gKnots;

// Stores the plot statics of a renderer's frame. A limit of 0 or less is kept
// as 0: the unsigned range test would let every point through a negative
// limit, and a limit of 0 drops every point instead.
inline void SetPlotStatics(int32_t xLimit, int32_t yLimit, int32_t rowStride,
                           const uint32_t* colourTable) {
  gPlot = PlotStatics{xLimit > 0 ? xLimit : 0, yLimit > 0 ? yLimit : 0, rowStride, colourTable};
}

}  // namespace ruvo
