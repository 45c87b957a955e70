#include "library/CrossfadeTable.h"

#include <cmath>

namespace ruvo {

void BuildCrossfadeTable(float* table, int32_t* counter, float exponent) {
  if (*counter == 0) {
    for (int32_t k = 0; k < kCrossfadePairs; ++k) {
      const float base = static_cast<float>(k + 1) / kCrossfadePairs;
      const float f = static_cast<float>(std::pow(static_cast<double>(base), exponent));
      table[2 * k] = 1.0f - f / 2;
      table[2 * k + 1] = f / 2;
    }
  }
  // Unsigned, so that any counter the caller holds steps without overflow.
  *counter = static_cast<int32_t>((static_cast<uint32_t>(*counter) + 1u) & 3u);
}

}  // namespace ruvo
