// How the fireworks engine walks a shell's block of sparks: spark records by
// number, and the group leaders 0, g, 2g, ... up to and including G - g.
#pragma once

#include <cstdint>

#include "library/ShowState.h"

namespace ruvo {

struct SparkBlock {
  int32_t* partLong;
  float* partSingle;

  int32_t* Long(int32_t spark) const { return partLong + spark * kPartLongSlots; }
  float* Single(int32_t spark) const { return partSingle + spark * kPartSingleSlots; }
};

// Calls visit(leader) for every group leader of sparks sparks in groups of
// groupSize, in increasing order. A group size below 1 has no leaders.
template <typename Visit>
inline void ForEachLeader(int32_t sparks, int32_t groupSize, Visit visit) {
  if (groupSize < 1) return;
  for (int32_t leader = 0; leader <= sparks - groupSize; leader += groupSize) visit(leader);
}

}  // namespace ruvo
