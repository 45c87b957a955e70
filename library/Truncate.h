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

// The same for a 32-bit real, without widening it to double first: no
// float lies between -2147483649 and -2147483648, so the range is the same.
inline int32_t TruncFloatToInt(float v) {
  if (v >= -2147483648.0f && v < 2147483648.0f) return static_cast<int32_t>(v);
  return INT32_MIN;
}

}  // namespace ruvo
