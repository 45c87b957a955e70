#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "library/Truncate.h"

namespace ruvo {
namespace {

TEST(TruncToInt, TruncatesTowardZeroAndGivesIntMinOutsideTheRange) {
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

}  // namespace
}  // namespace ruvo
