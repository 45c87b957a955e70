// The credits star backdrop and its star sprite, which the Morvane renderer
// also uses for its attractors.
#pragma once

#include <cstdint>

namespace ruvo {

// One credits star: 8 floats, of which the library moves fields 0-4.
enum CreditStarField : int32_t {
  kStarX,
  kStarY,
  kStarZ,
  kStarDriftX,
  kStarDriftY,
  kCreditStarFields = 8,
};

// Queues a plus-shaped star sprite centred on (x, y) through PushPlot: 1 point
// at depth 0.9 or more, up to 29 as the depth falls towards 0.1. Colours come
// from the hue-cone row of colourIndex (its low 6 bits are ignored).
void PlotStarSprite(int32_t x, int32_t y, float depth, int32_t colourIndex);

}  // namespace ruvo
