// The Velnor renderer's state kept between calls: the table of lives that
// re-born stars take in turn, and its own crossfade table.
#pragma once

#include <cstdint>

#include "library/CrossfadeTable.h"

namespace ruvo {

constexpr int32_t kLifeTableEntries = 64;

struct VelnorState {
  int32_t lifeTable[kLifeTableEntries];
  int32_t lifeCursor;   // next life table entry, 0..63
  int32_t survivalKey;  // trunc(survival * 32768) at the last life-table build
  float crossfade[kCrossfadeValues];
};

// The survival key starts 64 below 0, so the first call builds the table.
extern VelnorState gVelnor;

}  // namespace ruvo
