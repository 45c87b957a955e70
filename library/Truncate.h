// Real-to-whole conversion of the rendering library: truncation toward zero.
#pragma once

#include <cstdint>

namespace ruvo {

// Truncates toward zero. NaN and values outside the 32-bit range give
// INT32_MIN, the x86 "integer indefinite" value, instead of undefined behaviour.
inline int32_t TruncToInt(double v) {
  if (v > -2147483649.0 && v < 2147483648.0) return static_cast<int32_t>(v);
  return INT32_MIN;
}

}  // namespace ruvo
