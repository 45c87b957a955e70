// The brightness of a colour as the plot list compares it: the sum of its
// three colour bytes, the top byte taken as the signed high half.
#pragma once

#include <cstdint>

namespace ruvo {

inline int32_t ColourSum(uint32_t c) {
  return static_cast<int32_t>(c & 0xFF) + static_cast<int32_t>((c >> 8) & 0xFF) +
         (static_cast<int32_t>(c) >> 16);
}

}  // namespace ruvo
