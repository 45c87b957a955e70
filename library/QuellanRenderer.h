// The Quellan renderer's state kept between calls, one record per emitter
// index: the orbit arms and their stored seed points (made on reset), the
// turning direction and the solid walk.
#pragma once

#include <cstdint>

#include "library/WeightedEmitters.h"

namespace ruvo {

constexpr int32_t kStoredPoints = 64;
constexpr int32_t kMaxSolidCorners = 7;

// A seed point of orbit emission around stored points.
struct StoredPoint {
  float x, y, z;
  float scatter;  // radius of the cloud of emissions around it
  int32_t hue;
};

struct QuellanEmitterState {
  float inverseSize;  // 1 / size at the last reset
  int32_t armCount;   // 1..8 orbit arms
  float armStep;      // pi / arm count
  float swirlStep;    // 2 pi / arm count
  float armPhase;     // 1.0 at reset, then 0.0015707964 less every call
  StoredPoint stored[kStoredPoints];
  float direction[3];  // the turning direction
  float directionLength;
  int32_t directionCounter;  // emissions since the direction was drawn afresh
  int32_t cornerCount;       // 4..7, 0 until the emitter's first solid walk
  float corners[kMaxSolidCorners][3];
  float solidStep;  // fraction of the way to a corner moved per emission
  float walk[3];    // the current point of the walk
};

extern QuellanEmitterState gQuellanEmitters[kMaxEmitters];

}  // namespace ruvo
