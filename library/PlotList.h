// The plot list: renderers queue coloured points during a frame and write
// them all at its end, where a point replaces a pixel only if it is brighter
// (sum of the three colour bytes) than what is there.
#pragma once

#include <cstdint>

#include "library/LibraryStatics.h"

namespace ruvo {

constexpr int32_t kPlotListCapacity = 200000;

struct PlotRecord {
  int32_t pixelIndex;  // x + y * row stride, from the flush origin
  int32_t brightness;
  uint32_t colour;
};

struct PlotList {
  PlotRecord records[kPlotListCapacity];
  int32_t fill;
};

extern PlotList gPlotList;

// The brightness a plot record carries for a frame colour: R + G + B.
inline int32_t ColourBrightness(uint32_t colour) {
  return static_cast<int32_t>((colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF));
}

inline void ResetPlotList() { gPlotList.fill = 0; }

// Appends one record without a range test. A frame that asks for more than
// the list holds loses its further points, never memory past the list.
inline void AppendPlot(int32_t pixelIndex, int32_t brightness, uint32_t colour) {
  PlotList& list = gPlotList;
  if (list.fill >= kPlotListCapacity) return;
  list.records[list.fill++] = PlotRecord{pixelIndex, brightness, colour};
}

// 0 <= value < limit, tested as unsigned numbers.
inline bool InPlotRange(int32_t value, int32_t limit) {
  return static_cast<uint32_t>(value) < static_cast<uint32_t>(limit);
}

// Queues point (x, y) when it lies within the plot limits; the unsigned
// comparison drops negative coordinates too.
inline void PushPlot(int32_t x, int32_t y, uint32_t colour, int32_t brightness) {
  if (InPlotRange(x, gPlot.xLimit) && InPlotRange(y, gPlot.yLimit)) {
    AppendPlot(x + y * gPlot.rowStride, brightness, colour);
  }
}

// A renderer's own drawing limit from its frame geometry (width - 1, say). A
// limit of 0 or less becomes 0, which draws nothing: as an unsigned number it
// would let every point through.
inline int32_t DrawingLimit(int64_t limit) {
  if (limit <= 0) return 0;
  return limit > INT32_MAX ? INT32_MAX : static_cast<int32_t>(limit);
}

// Writes records [0, end) in the order queued onto the frame at origin.
void FlushPlotList(uint32_t* origin, int32_t end);

}  // namespace ruvo
