// The crossfade table of the path renderers: 1024 pairs of weights (1 - f / 2,
// f / 2) with f rising from near 0 to 1 along a power curve. A renderer draws
// one of its 2048 values to jitter a birth point along its path and to set
// the birth brightness.
#pragma once

#include <cstdint>

namespace ruvo {

constexpr int32_t kCrossfadePairs = 1024;
constexpr int32_t kCrossfadeValues = 2 * kCrossfadePairs;

// Rebuilds table (kCrossfadeValues floats) when *counter is 0, with
// f = ((k + 1) / 1024) ^ exponent for pair k; otherwise leaves it alone.
// Either way *counter becomes (*counter + 1) & 3, so a caller that keeps the
// counter gets a rebuild on every fourth call.
void BuildCrossfadeTable(float* table, int32_t* counter, float exponent);

}  // namespace ruvo
