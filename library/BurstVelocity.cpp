/*
 * Computes the starting velocities that give a burst its form: spheres, globes, discs, solid
 * figures or a random closed spline. BurstVelocity passes a request on to the routine for its
 * mode, and those routines can also be called directly. Results go out through reference
 * parameters, and a mode, dispersion type or figure without a branch leaves them unchanged. The
 * spline mode depends on order: RandomizeSplineKnots fills the shared gKnots, which SplineVelocity
 * then samples, and both need the same centre and knot count.
 */
#include "library/BurstVelocity.h"

#include <cmath>

#include "library/DoubleTrig.h"
#include "library/FireworksSettings.h"
#include "library/LibraryStatics.h"
#include "library/RandomTable.h"
#include "library/Truncate.h"

namespace ruvo {

namespace {

constexpr float kTwoThirds = 0.6666667f;
constexpr float kTableAngle = 0.0001917476f;         // 2 pi / 32768
constexpr float kTableHalfUnit = 0.00006103515625f;  // 1 / 16384
constexpr float kOneSixth = 0.16666667f;
constexpr double kHalfPi = 1.5707963267949;
constexpr double kTwoPi = 6.28318530717958;

// The globe shapes: N grid steps of angle 2 pi / N, as points of a grid of
// latitudes and meridians or as whole latitude and meridian lines.
struct GlobeShape {
  int32_t steps;
  float stepAngle;
  bool lines;
};

constexpr GlobeShape Globe(int32_t steps, bool lines) {
  return GlobeShape{steps, static_cast<float>(kTwoPi / steps), lines};
}

// Dispersion types 1 to 10.
constexpr GlobeShape kGlobes[] = {
    Globe(8, false), Globe(12, false), Globe(16, false), Globe(24, false), Globe(32, false),
    Globe(4, true),  Globe(6, true),   Globe(10, true),  Globe(16, true),  Globe(24, true),
};

// Maps a draw to a step from 0 to steps - 1: with 8 steps, 20000 * 8 / 32768 gives 4.
int32_t GlobeStep(const GlobeShape& globe) { return RandomInt() * globe.steps / 32768; }

// A point at height y on the sphere of radius m, at angle a around the y axis.
void SpherePoint(float& x, float& y, float& z, float m, float height, float a) {
  y = height;
  // Needs a height within -m..m, or the root has no real value. The resulting vector has length m.
  const float c = std::sqrt(m * m - height * height);
  x = static_cast<float>(Cos(a) * c);
  z = static_cast<float>(Sin(a) * c);
}

float Latitude(float m, const GlobeShape& globe) {
  // The quarter turn makes step 0 a pole. With 8 steps, step 2 lies on the equator, and steps 1
  // and 7 share the height 0.71 m.
  return static_cast<float>(m * Sin(GlobeStep(globe) * globe.stepAngle + kHalfPi));
}

// Equal slices of height cover equal areas of a sphere, so uniform heights spread the sparks
// evenly instead of crowding the poles. A draw of 0 gives -m, 16384 gives 0.
float UniformHeight(float m) { return RandomInt() * m * kTableHalfUnit - m; }

}  // namespace

// Draws a speed between symmetry and 1 times the full speed * size. Symmetry 1 gives every spark
// the same speed, and so a sharp shell; lower values thicken it inwards.
float BurstSpeed(float size) {
  const FireworksSettings& s = gFireworks;
  const double u = RandomUnit();
  return static_cast<float>((s.symmetry + u * (1.0f - s.symmetry)) * s.speed * size);
}

// The speed counts in mode 0 alone and half in mode 1 alone; modes 1 and 2 derive their scale from
// size.
void BurstVelocity(float& x, float& y, float& z, float centreX, float centreY, float centreZ,
                   float speed, int32_t mode, int32_t figure, float size, int32_t half,
                   int32_t dispersionType) {
  switch (mode) {
    case 0:
      ShapeVelocity(x, y, z, speed, dispersionType);
      break;
    case 1:
      SplineVelocity(x, y, z, centreX, centreY, centreZ, size, half);
      break;
    case 2:
      PatternVelocity(x, y, z, figure, size);
      break;
    default:
      break;
  }
}

void ShapeVelocity(float& x, float& y, float& z, float magnitude, int32_t dispersionType) {
  const float m = magnitude;
  if (dispersionType == 0) {
    const float height = UniformHeight(m);
    const float a = RandomInt() * kTableAngle;
    SpherePoint(x, y, z, m, height, a);
  } else if (dispersionType >= 1 && dispersionType <= 10) {
    const GlobeShape& globe = kGlobes[dispersionType - 1];
    float height;
    float a;
    if (!globe.lines) {
      height = Latitude(m, globe);
      a = GlobeStep(globe) * globe.stepAngle;
    } else if (RandomInt() < 16384) {
      height = Latitude(m, globe);
      a = RandomInt() * kTableAngle;
    } else {
      height = UniformHeight(m);
      a = GlobeStep(globe) * globe.stepAngle;
    }
    SpherePoint(x, y, z, m, height, a);
  } else if (dispersionType >= 11 && dispersionType <= 13) {
    // A radius drawn evenly crowds the disc's middle: about half of the sparks fall within half
    // the radius, a quarter of the area.
    const float r = RandomInt() * m / 32768;
    const float a = RandomInt() * kTableAngle;
    const float across = static_cast<float>(Cos(a) * r);
    const float along = static_cast<float>(Sin(a) * r);
    int32_t plane = dispersionType;  // 11 x-z, 12 y-z, 14 x-y
    if (dispersionType == 13) plane = RandomPeek() < 10922 ? 11 : RandomPeek() < 16384 ? 12 : 14;
    if (plane == 11) {
      x = across, y = 0.0f, z = along;
    } else if (plane == 12) {
      x = 0.0f, y = across, z = along;
    } else {
      x = across, y = along, z = 0.0f;
    }
  }
}

void SplineVelocity(float& x, float& y, float& z, float centreX, float centreY, float centreZ,
                    float size, int32_t half) {
  const FireworksSettings& s = gFireworks;
  // The last segment is splineKnot - 3, whose fourth knot is splineKnot, the last index that
  // RandomizeSplineKnots fills.
  const int32_t segment = TruncToInt(RandomUnit() * (s.splineKnot - 2));
  const float t = static_cast<float>(RandomUnit());
  float px, py, pz;
  SplinePoint(px, py, pz, t, segment, segment + 1, segment + 2, segment + 3);
  x = (px - centreX) * s.speed * size;
  y = (py - centreY) * s.speed * size;
  z = (pz - centreZ) * s.speed * size;
  if (half == 1) {
    x *= 0.5f;
    y *= 0.5f;
    z *= 0.5f;
  }
}

void PatternVelocity(float& x, float& y, float& z, int32_t figure, float size) {
  // Drawn per spark, so the figure's size varies from spark to spark unless symmetry is 1.
  const float b = BurstSpeed(size);
  const float h = b * kTwoThirds;
  const float w = 2 * h;
  auto freeCoordinate = [&] { return static_cast<float>(RandomUnit() * w - h); };
  switch (figure) {
    case 0: {  // cube of half-edge h: one face fixed, the other two coordinates free
      // Half the face number picks the axis and its parity the sign: face 3 fixes y at -h.
      const int32_t face = TruncToInt(RandomUnit() * 6);
      const float side = face % 2 == 0 ? h : -h;
      x = face / 2 == 0 ? side : freeCoordinate();
      y = face / 2 == 1 ? side : freeCoordinate();
      z = face / 2 == 2 ? side : freeCoordinate();
      break;
    }
    case 1:    // pyramid, apex up (y = -h)
    case 2: {  // pyramid, apex down (y = h)
      y = freeCoordinate();
      // The cross-section grows linearly from the apex: for figure 1 it is 0 at y = -h, reaches h
      // / 2 to either side at y = 0 and h at y = h.
      const float width = figure == 1 ? h + y : h - y;
      x = static_cast<float>((RandomUnit() * w - h) * width / w);
      z = static_cast<float>((RandomUnit() * w - h) * width / w);
      break;
    }
    case 3: {  // two cones joined at their bases, radius h at y = 0
      // Heights run from -2h to 2h, and the radius is (2h - |y|) / 2, so at y = h it has shrunk to
      // h / 2.
      y = static_cast<float>(RandomUnit() * h * 4 - w);
      const float a = RandomInt() * kTableAngle;
      x = static_cast<float>((w - std::fabs(y)) * Cos(a) * 0.5f);
      const int32_t sign = (RandomInt() & 2) - 1;
      z = static_cast<float>(sign * (w - std::fabs(y)) * Sin(a) * 0.5f);
      break;
    }
    default:
      break;
  }
}

void RandomSphereVelocity(float& x, float& y, float& z, float radius) {
  const float r = radius;
  // The height is formed in 32-bit reals; only the angle takes the 64-bit 2 pi.
  const float height = LibraryRand() / 32768.0f * r * 2 - r;
  const float a = static_cast<float>(LibraryRand() / 32768.0f * kTwoPi);
  SpherePoint(x, y, z, r, height, a);
}

// Turns the vector about the x axis by angle1, then about the y axis by angle2, which leaves y as
// the first turn made it. Swapping the turns would give another direction. For (0, 0, 1) and a
// quarter turn as angle1 the result is (0, -1, 0), whatever angle2 is.
void RotateVector(float x, float y, float z, float angle1, float angle2, float& outX, float& outY,
                  float& outZ) {
  const double c1 = Cos(angle1), s1 = Sin(angle1);
  const double c2 = Cos(angle2), s2 = Sin(angle2);
  const float y1 = static_cast<float>(c1 * y - s1 * z);
  const float z1 = static_cast<float>(s1 * y + c1 * z);
  outX = static_cast<float>(c2 * x - s2 * z1);
  outY = y1;
  outZ = static_cast<float>(c2 * z1 + s2 * x);
}

void RandomizeSplineKnots(float centreX, float centreY, float centreZ) {
  const int32_t k = gFireworks.splineKnot;
  float* const knotX = gKnots.x;
  float* const knotY = gKnots.y;
  float* const knotZ = gKnots.z;
  // Knots lie within 2 units of the centre on each axis. SplineVelocity subtracts the centre
  // again, so the velocities depend on the curve's form and not on where the shell stands.
  for (int32_t i = 0; i <= k - 3; ++i) {
    knotX[i] = static_cast<float>(RandomUnit() * 4 - 2 + centreX);
    knotY[i] = static_cast<float>(RandomUnit() * 4 - 2 + centreY);
    knotZ[i] = static_cast<float>(RandomUnit() * 4 - 2 + centreZ);
  }
  // The last three knots repeat the first three, which closes the curve.
  for (int32_t i = k - 2; i <= k; ++i) {
    // With splineKnot 8, knots 0..5 are random and 6, 7 and 8 copy 0, 1 and 2. The arrays must
    // therefore hold splineKnot + 1 entries.
    knotX[i] = knotX[i - k + 2];
    knotY[i] = knotY[i - k + 2];
    knotZ[i] = knotZ[i - k + 2];
  }
}

namespace {

float SplineCoordinate(const float* knots, float t, float t2, float t3, int32_t i0, int32_t i1,
                       int32_t i2, int32_t i3) {
  const float p0 = knots[i0], p1 = knots[i1], p2 = knots[i2], p3 = knots[i3];
  // Uniform cubic B-spline. At t = 0 it gives (p0 + 4 p1 + p2) / 6 and at t = 1 (p1 + 4 p2 + p3) /
  // 6, where the next segment begins, so the curve has no gaps. It passes near its knots, not
  // through them: 0, 6, 0, 0 gives 4 at t = 0.
  return ((-p0 + 3 * p1 - 3 * p2 + p3) * t3 + (3 * p0 - 6 * p1 + 3 * p2) * t2 +
          (-3 * p0 + 3 * p2) * t + (p0 + 4 * p1 + p2)) *
         kOneSixth;
}

}  // namespace

void SplinePoint(float& x, float& y, float& z, float t, int32_t i0, int32_t i1, int32_t i2,
                 int32_t i3) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  x = SplineCoordinate(gKnots.x, t, t2, t3, i0, i1, i2, i3);
  y = SplineCoordinate(gKnots.y, t, t2, t3, i0, i1, i2, i3);
  z = SplineCoordinate(gKnots.z, t, t2, t3, i0, i1, i2, i3);
}

}  // namespace ruvo
