#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "library/BurstVelocity.h"
#include "library/FireworksSettings.h"
#include "library/LibraryStatics.h"
#include "library/RandomTable.h"
#include "library/RuvoM6.h"
#include "tests/library/RandomScript.h"

namespace ruvo {
namespace {

using test::ScriptDraws;

constexpr double kPi = 3.14159265358979323846;

struct Vec {
  float x = 0, y = 0, z = 0;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

Vec Shape(float m, int32_t type) {
  Vec v{11, 22, 33};
  ShapeVelocity(v.x, v.y, v.z, m, type);
  return v;
}

class BurstVelocityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFireworks.symmetry = 0.5f;
    gFireworks.speed = 2.0f;
    gFireworks.splineKnot = 4;
    knots.assign(3 * 100, 0.0f);
    gKnots = KnotArrays{knots.data(), knots.data() + 100, knots.data() + 200};
  }
  std::vector<float> knots;
};

TEST_F(BurstVelocityTest, BurstSpeedSpreadsBetweenSymmetryAndFullSpeed) {
  // u = 0 gives symmetry * speed * size, u -> 1 the full speed.
  ScriptDraws({}, {0, 16384});
  EXPECT_FLOAT_EQ(BurstSpeed(3.0f), 0.5f * 2.0f * 3.0f);
  EXPECT_FLOAT_EQ(BurstSpeed(3.0f), 0.75f * 2.0f * 3.0f);
  // Symmetry 1: every draw gives speed * size exactly.
  gFireworks.symmetry = 1.0f;
  gFireworks.speed = 5.0f;
  InitRandomArray();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(BurstSpeed(0.0037f), 5.0f * 0.0037f);
}

TEST_F(BurstVelocityTest, SphereTakesHeightThenAngleFromTheIntDraws) {
  // y = 8192 * 2 / 16384 - 2 = -1; a = 16384 * 2 pi / 32768 = pi; c = sqrt(3).
  ScriptDraws({8192, 16384});
  const Vec v = Shape(2.0f, 0);
  EXPECT_FLOAT_EQ(v.y, -1.0f);
  EXPECT_NEAR(v.x, -std::sqrt(3.0f), 1e-6);
  EXPECT_NEAR(v.z, 0.0f, 1e-6);
  EXPECT_EQ(gRandomTable.intCursor, 2);
  EXPECT_EQ(gRandomTable.unitCursor, test::kScriptUnitStart);
}

TEST_F(BurstVelocityTest, GlobePointsSitOnTheGridOfTheirType) {
  // Type 1 (8 steps of pi/4): k1 = 8192 * 8 / 32768 = 2 -> y = m sin(2 pi/4 +
  // pi/2), the equator; k2 = 4096 * 8 / 32768 = 1 -> a = pi / 4.
  ScriptDraws({8192, 4096});
  const Vec v = Shape(1.0f, 1);
  EXPECT_NEAR(v.y, std::sin(2 * kPi / 4 + kPi / 2), 1e-6);
  EXPECT_NEAR(v.x, std::cos(kPi / 4), 1e-6);
  EXPECT_NEAR(v.z, std::sin(kPi / 4), 1e-6);
  EXPECT_EQ(gRandomTable.intCursor, 2);
}

TEST_F(BurstVelocityTest, GlobeLinesAreLatitudesOrMeridians) {
  // Type 6, latitude: r < 16384, k1 = 12000 * 4 / 32768 = 1 -> y = m sin(pi) ~ 0,
  // then a continuous angle. Meridian: r >= 16384, a continuous height, then
  // k2 = 30000 * 4 / 32768 = 3 -> a = 3 pi / 2.
  ScriptDraws({100, 12000, 8192, 20000, 24576, 30000});
  const Vec latitude = Shape(2.0f, 6);
  EXPECT_NEAR(latitude.y, 0.0f, 1e-6);
  EXPECT_NEAR(latitude.x, 0.0f, 1e-6);  // a = 8192 * 2 pi / 32768 = pi / 2
  EXPECT_NEAR(latitude.z, 2.0f, 1e-6);
  const Vec meridian = Shape(2.0f, 6);
  EXPECT_FLOAT_EQ(meridian.y, 24576 * 2.0f / 16384 - 2.0f);
  EXPECT_NEAR(meridian.x, 0.0f, 1e-6);
  EXPECT_NEAR(meridian.z, -std::sqrt(4.0f - 1.0f), 1e-6);
  EXPECT_EQ(gRandomTable.intCursor, 6);

  // Over many draws of type 6: y is m, 0 or -m on latitudes, and the angle a
  // multiple of pi / 2 (x or z is 0) on meridians.
  InitRandomArray();
  for (int i = 0; i < 2000; ++i) {
    const Vec v = Shape(1.5f, 6);
    const bool onLatitude = std::fabs(std::fabs(v.y) - 1.5f) < 1e-5 || std::fabs(v.y) < 1e-5;
    const bool onMeridian = std::fabs(v.x) < 1e-5 || std::fabs(v.z) < 1e-5;
    EXPECT_TRUE(onLatitude || onMeridian) << v.x << " " << v.y << " " << v.z;
    EXPECT_NEAR(v.Length(), 1.5f, 1e-5);
  }
}

TEST_F(BurstVelocityTest, EverySphereAndGlobeTypeKeepsTheMagnitude) {
  InitRandomArray();
  for (int32_t type = 0; type <= 10; ++type) {
    for (int i = 0; i < 500; ++i) EXPECT_NEAR(Shape(0.02f, type).Length(), 0.02f, 1e-7) << type;
  }
}

TEST_F(BurstVelocityTest, DiscsLieInTheirPlanes) {
  // r' = 16384 * 4 / 32768 = 2; a = 0.
  ScriptDraws({16384, 0, 16384, 0});
  const Vec horizontal = Shape(4.0f, 11);
  EXPECT_EQ(horizontal.x, 2.0f);
  EXPECT_EQ(horizontal.y, 0.0f);
  EXPECT_EQ(horizontal.z, 0.0f);
  const Vec upright = Shape(4.0f, 12);
  EXPECT_EQ(upright.x, 0.0f);
  EXPECT_EQ(upright.y, 2.0f);

  // Type 13 chooses the plane by two peeks: 20000 and 20000 give x-y.
  ScriptDraws({16384, 8192}, {}, {20000, 20000});
  const Vec xy = Shape(4.0f, 13);
  EXPECT_NEAR(xy.x, 0.0f, 1e-6);
  EXPECT_NEAR(xy.y, 2.0f, 1e-6);
  EXPECT_EQ(xy.z, 0.0f);
  // A first peek below 10922 is the horizontal disc, with no second peek.
  ScriptDraws({16384, 0}, {}, {10921, 0});
  const Vec first = Shape(4.0f, 13);
  EXPECT_EQ(first.y, 0.0f);
  EXPECT_EQ(gRandomTable.peekCursor, test::kScriptPeekStart + 1);
  ScriptDraws({16384, 0}, {}, {10922, 16383});
  EXPECT_EQ(Shape(4.0f, 13).x, 0.0f);
}

TEST_F(BurstVelocityTest, UnknownTypesAndModesLeaveTheResult) {
  InitRandomArray();
  const Vec v = Shape(1.0f, 14);
  EXPECT_EQ(v.x, 11);
  EXPECT_EQ(v.y, 22);
  EXPECT_EQ(v.z, 33);
  Vec w{1, 2, 3};
  BurstVelocity(w.x, w.y, w.z, 0, 0, 0, 1.0f, 3, 0, 1.0f, 0, 0);
  EXPECT_EQ(w.x, 1);
  Vec p{4, 5, 6};
  PatternVelocity(p.x, p.y, p.z, 4, 1.0f);
  EXPECT_EQ(p.z, 6);
}

TEST_F(BurstVelocityTest, CubePointsLieOnTheFaceTheirDrawChose) {
  InitRandomArray();
  gFireworks.symmetry = 1.0f;  // b = speed * size, h = b * 2/3
  const float h = 2.0f * 0.03f * 0.6666667f;
  for (int i = 0; i < 300; ++i) {
    Vec v;
    PatternVelocity(v.x, v.y, v.z, 0, 0.03f);
    int onFace = 0;
    for (float c : {v.x, v.y, v.z}) {
      EXPECT_LE(std::fabs(c), h * 1.000001f);
      if (std::fabs(c) == h) ++onFace;
    }
    EXPECT_GE(onFace, 1);
  }
  // The face draw comes after the speed draw: u = 16384 / 32768 * 6 = 3 -> y = -h.
  ScriptDraws({}, {0, 16384, 0, 0});
  Vec v;
  PatternVelocity(v.x, v.y, v.z, 0, 0.03f);
  EXPECT_EQ(v.y, -h);
  EXPECT_EQ(v.x, -h);  // free coordinates with u = 0
}

TEST_F(BurstVelocityTest, PyramidShrinksToItsApex) {
  // Speed draw, then y = 0 * w - h = -h: the apex of the upward pyramid.
  ScriptDraws({}, {0, 0, 30000, 12000});
  Vec v;
  PatternVelocity(v.x, v.y, v.z, 1, 0.03f);
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.z, 0.0f);
  // The same draws for the downward pyramid give its full base at y = -h.
  ScriptDraws({}, {0, 0, 32767, 0});
  PatternVelocity(v.x, v.y, v.z, 2, 0.03f);
  const float h = 0.5f * 2.0f * 0.03f * 0.6666667f;
  EXPECT_FLOAT_EQ(v.y, -h);
  EXPECT_FLOAT_EQ(v.x, static_cast<float>(32767 / 32768.0 * (2 * h) - h));
  EXPECT_FLOAT_EQ(v.z, -h);
}

TEST_F(BurstVelocityTest, DoubleConeRadiusFollowsTheHeight) {
  // Symmetry 1: b = 2 * 0.05, h = b * 2/3, w = 2h. At height y the radius is
  // (w - |y|) / 2, and y spans -2h..2h.
  gFireworks.symmetry = 1.0f;
  const float h = 2.0f * 0.05f * 0.6666667f;
  InitRandomArray();
  for (int i = 0; i < 300; ++i) {
    Vec v;
    PatternVelocity(v.x, v.y, v.z, 3, 0.05f);
    EXPECT_LE(std::fabs(v.y), 2 * h);
    const double radius = std::sqrt(double(v.x) * v.x + double(v.z) * v.z);
    EXPECT_NEAR(radius, (2 * h - std::fabs(v.y)) * 0.5, 1e-7);
  }
  // u = 0: y = -w, the lower tip, so the radius is 0 whatever the angle.
  ScriptDraws({12345, 2}, {0, 0});
  Vec tip;
  PatternVelocity(tip.x, tip.y, tip.z, 3, 0.05f);
  EXPECT_EQ(tip.x, 0.0f);
  EXPECT_EQ(tip.z, 0.0f);
  // u = 0.5: y = 0 and the radius is h; the angle comes from the first int
  // draw and the sign from the second: (2 And 2) - 1 = +1, (0 And 2) - 1 = -1.
  ScriptDraws({0, 2, 8192, 0}, {0, 16384, 0, 16384});
  Vec mid;
  PatternVelocity(mid.x, mid.y, mid.z, 3, 0.05f);
  EXPECT_EQ(mid.y, 0.0f);
  EXPECT_FLOAT_EQ(mid.x, h);
  EXPECT_EQ(mid.z, 0.0f);
  PatternVelocity(mid.x, mid.y, mid.z, 3, 0.05f);
  EXPECT_NEAR(mid.x, 0.0f, 1e-7);
  EXPECT_FLOAT_EQ(mid.z, -h);
}

TEST_F(BurstVelocityTest, RandomSphereUsesTheGeneratorNotTheTable) {
  InitRandomArray();
  const LibraryRandomTable before = gRandomTable;
  for (int i = 0; i < 200; ++i) {
    Vec v;
    RandomSphereVelocity(v.x, v.y, v.z, 0.003f);
    EXPECT_NEAR(v.Length(), 0.003f, 1e-8);
  }
  EXPECT_EQ(gRandomTable.intCursor, before.intCursor);
  EXPECT_EQ(gRandomTable.unitCursor, before.unitCursor);
  EXPECT_EQ(gRandomTable.peekCursor, before.peekCursor);
}

TEST_F(BurstVelocityTest, RandomSphereHeightIsFormedInThirtyTwoBitReals) {
  // y = (rand / 32768) * r * 2 - r with 32-bit reals: the product is rounded
  // before the subtraction. A draw of 19169 with r = 0.005 gives
  // 0.000849914737, where one rounding of the exact value would give
  // 0.000849914504.
  const float r = 0.005f;
  const auto height = [r](int32_t draw) {
    const float share = draw / 32768.0f * r;
    return share * 2 - r;
  };
  EXPECT_EQ(height(19169), 0.000849914737f);
  // Every height tells which 15-bit draw made it, so each call is checked.
  for (int i = 0; i < 2000; ++i) {
    Vec v;
    RandomSphereVelocity(v.x, v.y, v.z, r);
    const auto draw = static_cast<int32_t>(std::lround((double(v.y) + r) / (2.0 * r) * 32768));
    ASSERT_GE(draw, 0);
    ASSERT_LT(draw, 32768);
    ASSERT_EQ(v.y, height(draw)) << "call " << i << ", draw " << draw;
  }
}

TEST_F(BurstVelocityTest, RotateVectorTurnsAboutXThenY) {
  Vec r;
  RotateVector(0, 1, 0, static_cast<float>(kPi / 2), 0, r.x, r.y, r.z);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 0, 1e-6);
  EXPECT_NEAR(r.z, 1, 1e-6);
  RotateVector(1, 0, 0, 0, static_cast<float>(kPi / 2), r.x, r.y, r.z);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 0, 1e-6);
  EXPECT_NEAR(r.z, 1, 1e-6);
  // The x turn happens first: (0, 1, 0) by pi/2 about x gives (0, 0, 1), which
  // the y turn by pi/2 takes to (-1, 0, 0).
  RotateVector(0, 1, 0, static_cast<float>(kPi / 2), static_cast<float>(kPi / 2), r.x, r.y, r.z);
  EXPECT_NEAR(r.x, -1, 1e-6);
  EXPECT_NEAR(r.z, 0, 1e-6);
}

TEST_F(BurstVelocityTest, KnotsCloseTheCurveWithCopiesOfTheFirstThree) {
  ScriptDraws({}, {0, 8192, 16384, 24576, 32767, 4096});
  RandomizeSplineKnots(10.0f, 20.0f, 30.0f);
  const float* x = gKnots.x;
  const float* y = gKnots.y;
  const float* z = gKnots.z;
  // Knots 0 and 1, drawn x, y, z per knot, within +-2 of the centre.
  EXPECT_EQ(x[0], 8.0f);
  EXPECT_EQ(y[0], 19.0f);
  EXPECT_EQ(z[0], 30.0f);
  EXPECT_EQ(x[1], 11.0f);
  EXPECT_FLOAT_EQ(y[1], 32767 / 32768.0f * 4 - 2 + 20.0f);
  EXPECT_EQ(z[1], 28.5f);
  // K = 4: knots 2, 3, 4 copy knots 0, 1 and (through knot 2) 0.
  for (const float* k : {x, y, z}) {
    EXPECT_EQ(k[2], k[0]);
    EXPECT_EQ(k[3], k[1]);
    EXPECT_EQ(k[4], k[0]);
    EXPECT_EQ(k[5], 0.0f);  // nothing past K
  }
}

TEST_F(BurstVelocityTest, SplinePointIsTheUniformCubicBSpline) {
  for (int i = 0; i < 4; ++i) gKnots.x[i] = gKnots.y[i] = gKnots.z[i] = 1.25f;
  for (float t : {0.0f, 0.3f, 1.0f}) {
    Vec p;
    SplinePoint(p.x, p.y, p.z, t, 0, 1, 2, 3);
    EXPECT_FLOAT_EQ(p.x, 1.25f);
    EXPECT_FLOAT_EQ(p.z, 1.25f);
  }
  // P = 0, 6, 0, 0 on x: at t = 0 the point is (0 + 24 + 0) / 6 = 4, at t = 1
  // it is ((-0 + 18) + (-36) + 0 + 24) / 6 = 1.
  gKnots.x[0] = 0, gKnots.x[1] = 6, gKnots.x[2] = 0, gKnots.x[3] = 0;
  Vec p;
  SplinePoint(p.x, p.y, p.z, 0.0f, 0, 1, 2, 3);
  EXPECT_FLOAT_EQ(p.x, 4.0f);
  SplinePoint(p.x, p.y, p.z, 1.0f, 0, 1, 2, 3);
  EXPECT_FLOAT_EQ(p.x, 1.0f);
}

TEST_F(BurstVelocityTest, SplineVelocityPointsAtTheCurveAndHalvesForJets) {
  gFireworks.splineKnot = 12;
  InitRandomArray();
  RandomizeSplineKnots(0.5f, -0.25f, 1.0f);
  const LibraryRandomTable saved = gRandomTable;
  Vec full, half;
  SplineVelocity(full.x, full.y, full.z, 0.5f, -0.25f, 1.0f, 0.004f, 0);
  EXPECT_EQ(gRandomTable.unitCursor, saved.unitCursor + 2);  // segment, then t
  gRandomTable = saved;
  SplineVelocity(half.x, half.y, half.z, 0.5f, -0.25f, 1.0f, 0.004f, 1);
  EXPECT_EQ(half.x, full.x * 0.5f);
  EXPECT_EQ(half.y, full.y * 0.5f);
  EXPECT_EQ(half.z, full.z * 0.5f);

  // Segment trunc(u * (K - 2)) and t: u = 0.5 picks segment 5, t = 0.
  ScriptDraws({}, {16384, 0});
  for (int i = 0; i <= 12; ++i) gKnots.x[i] = gKnots.y[i] = gKnots.z[i] = 0.0f;
  gKnots.x[6] = 6.0f;  // P1 of segment 5: the point at t = 0 is 4
  Vec v;
  SplineVelocity(v.x, v.y, v.z, 1.0f, 0.0f, 0.0f, 0.5f, 0);
  EXPECT_FLOAT_EQ(v.x, (4.0f - 1.0f) * 2.0f * 0.5f);
  EXPECT_EQ(v.y, 0.0f);
}

TEST_F(BurstVelocityTest, BurstVelocityDispatchesByMode) {
  InitRandomArray();
  const LibraryRandomTable saved = gRandomTable;
  Vec byMode, direct;
  BurstVelocity(byMode.x, byMode.y, byMode.z, 0, 0, 0, 0.7f, 0, 0, 0.01f, 0, 3);
  gRandomTable = saved;
  ShapeVelocity(direct.x, direct.y, direct.z, 0.7f, 3);
  EXPECT_EQ(byMode.x, direct.x);
  EXPECT_EQ(byMode.z, direct.z);
  gRandomTable = saved;
  BurstVelocity(byMode.x, byMode.y, byMode.z, 0, 0, 0, 0.7f, 2, 3, 0.01f, 0, 3);
  gRandomTable = saved;
  PatternVelocity(direct.x, direct.y, direct.z, 3, 0.01f);
  EXPECT_EQ(byMode.x, direct.x);
  EXPECT_EQ(byMode.y, direct.y);
}

}  // namespace
}  // namespace ruvo
