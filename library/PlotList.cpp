#include "library/PlotList.h"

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
    const uint32_t p = *pixel;
    // The top byte is 0 in a frame, so this is B + G + R; it is taken signed
    // as the pixel's high half would be.
    const int32_t current = static_cast<int32_t>(p & 0xFF) + static_cast<int32_t>((p >> 8) & 0xFF) +
                            (static_cast<int32_t>(p) >> 16);
    if (r.brightness > current) *pixel = r.colour;
  }
}

}  // namespace ruvo
