/*
 * Pins down how doubles and floats become int32_t: the fraction is dropped toward zero, and NaN,
 * the infinities and values out of range give INT32_MIN. The double conversion is held to
 * written-out results, and the float one is then held to the double one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "library/Truncate.h"

namespace ruvo {
namespace {

TEST(TruncToInt, TruncatesTowardZeroAndGivesIntMinOutsideTheRange) {
  // The limit applies after the fraction is gone: 2147483647.9 still fits, while 2147483648.0
  // doesn't.
  struct Case {
    double in;
    int32_t out;
  } cases[] = {{2.9, 2},
               {-2.9, -2},
               {-0.5, 0},
               {2147483647.0, 2147483647},
               {2147483647.9, 2147483647},
               {-2147483648.0, INT32_MIN},
               {-2147483648.9, INT32_MIN},
               {2147483648.0, INT32_MIN},
               {1e30, INT32_MIN},
               {-1e30, INT32_MIN},
               {std::numeric_limits<double>::infinity(), INT32_MIN},
               {std::numeric_limits<double>::quiet_NaN(), INT32_MIN}};
  for (const Case& c : cases) EXPECT_EQ(TruncToInt(c.in), c.out) << c.in;
}

TEST(TruncToInt, FloatVersionAgreesWithTheDoubleOne) {
  const float inf = std::numeric_limits<float>::infinity();
  // 2147483520 is the largest float below 2 to the 31st, and -2147483904 the first one below the
  // int32_t range.
  const float cases[] = {2.9f,          -2.9f,         -0.5f,          0.0f,           -0.0f,
                         2147483520.0f, 2147483648.0f, -2147483648.0f, -2147483904.0f, 1e30f,
                         -1e30f,        inf,           -inf,           std::nanf("")};
  for (float v : cases) EXPECT_EQ(TruncFloatToInt(v), TruncToInt(v)) << v;
}

}  // namespace
}  // namespace ruvo
