// The Calipse renderer's state: per system index the inverse size and the
// turn matrix of the last call, and the satellites' turned positions.
#pragma once

#include <cstdint>

#include "library/WeightedEmitters.h"

namespace ruvo {

constexpr int32_t kMaxSatellites = 1000;

struct CalipseSystemState {
  float inverseSize;  // 1 / size
  float turn[9];      // rows first: a turn by tilt beta about the axis (cos alpha, 0, -sin alpha)
};

extern CalipseSystemState gCalipseSystems[kMaxEmitters];

// Satellite positions of the last call, turned by system 0's matrix.
extern float gSatellitePositions[kMaxSatellites][3];

}  // namespace ruvo
