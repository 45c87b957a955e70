/*
 * Turns random draws into points on a closed path and hues. MakePathValues prepares the scales,
 * RandomPathPoint uses them to reach ClosedPathPoint, and the segment position that comes back
 * feeds PathSwingHue.
 */
#include "library/SplinePath.h"

#include <cmath>

#include "library/BurstVelocity.h"
#include "library/CrossfadeTable.h"
#include "library/DoubleTrig.h"
#include "library/HueCone.h"
#include "library/RandomTable.h"
#include "library/Truncate.h"

namespace ruvo {

namespace {
constexpr float kTwoPi = 6.2831855f;
}

float ClosedPathPoint(float s, int32_t knots, float& x, float& y, float& z) {
  if (knots < 1) {
    x = y = z = 0.0f;
    return 0.0f;
  }
  int32_t m = TruncToInt(s);
  const float frac = s - std::trunc(s);
  // With 5 knots, s = 5.25 becomes segment 0 and returns 0.25, while s = 12.5 drops to 7, is held
  // at 4 and returns 4.5.
  if (m >= knots) m -= knots;
  if (m < 0) m = 0;
  if (m >= knots) m = knots - 1;
  SplinePoint(x, y, z, frac, m, m + 1, m + 2, m + 3);
  return static_cast<float>(m) + frac;
}

PathValues MakePathValues(int32_t knots, int32_t steps, float hueSwing, float offset) {
  const float k = static_cast<float>(knots);
  const float n = static_cast<float>(steps);
  // The swing is halved because 1 - cos in PathSwingHue runs from 0 to 2.
  return PathValues{knots, k / n, n / 32768, 1 / k, kTwoPi / k, hueSwing * 0.5f, offset};
}

float RandomPathPoint(const PathValues& path, const float* crossfade, float& x, float& y,
                      float& z) {
  const int32_t step = TruncToInt(RandomInt() * path.drawScale);
  // The mask reaches every table entry only while kCrossfadeValues is a power of two.
  const float u =
      static_cast<float>(step) + crossfade[RandomInt() & (kCrossfadeValues - 1)] + path.offset;
  return ClosedPathPoint(u * path.pathScale, path.knots, x, y, z);
}

int32_t PathSwingHue(const PathValues& path, float position, int32_t hueBase) {
  const float angle = position * path.angleScale;
  return HueOf(TruncToInt(path.halfSwing - path.halfSwing * Cos(angle)), hueBase);
}

}  // namespace ruvo
