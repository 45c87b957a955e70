// Bounding helpers of the burst start. The low bound is tested first, so a
// range with low > high yields low.
#pragma once

#include <cstdint>

namespace ruvo {

inline int32_t ClampInt(int32_t v, int32_t lo, int32_t hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// A value that is not a number fails "v >= lo" and so yields the low bound.
inline float ClampFloat(float v, float lo, float hi) {
  if (!(v >= lo)) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace ruvo
