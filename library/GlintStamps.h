// Glint stamps: the small star-shaped patterns of points with which four
// burst kinds draw their group leaders. The extent follows the leader's size
// on screen, the number of points the number of sparks it stands for. Every
// point goes through PushPlot with the leader's colour and brightness; a stamp
// whose centre lies outside the plot limits queues nothing.
#pragma once

#include <cstdint>

namespace ruvo {

// Scintillating bursts, by group size (5, 9, ..., 37).
void PlotScintStamp(int32_t x, int32_t y, float size, int32_t groupSize, uint32_t colour,
                    int32_t brightness);

// First break of a multi-break, by group size.
void PlotMultiStamp(int32_t x, int32_t y, float size, int32_t groupSize, uint32_t colour,
                    int32_t brightness);

// Twinkling sparklers, by the sparkler pixels setting.
void PlotSparkleStamp(int32_t x, int32_t y, float size, uint32_t colour, int32_t brightness);

// Decay stars, contracting with the remaining life.
void PlotDecayStamp(int32_t x, int32_t y, float z, int32_t remainingLife, uint32_t colour,
                    int32_t brightness);

}  // namespace ruvo
