#include "library/PlotList.h"

#include "library/ColourSum.h"

namespace ruvo {

PlotStatics gPlot;
KnotArrays gKnots;
PlotList gPlotList;

void FlushPlotList(uint32_t* origin, int32_t end) {
  if (end > kPlotListCapacity) end = kPlotListCapacity;
  // Points land all over the frame: fetching the pixel of a record a few
  // records ahead hides most of the wait for it.
  constexpr int32_t kFetchAhead = 16;
  for (int32_t n = 0; n < end; ++n) {
    if (n + kFetchAhead < end) {
      __builtin_prefetch(origin + gPlotList.records[n + kFetchAhead].pixelIndex, 1);
    }
    const PlotRecord& r = gPlotList.records[n];
    uint32_t* pixel = origin + r.pixelIndex;
    // The top byte is 0 in a frame, so this is B + G + R.
    if (r.brightness > ColourSum(*pixel)) *pixel = r.colour;
  }
}

}  // namespace ruvo
