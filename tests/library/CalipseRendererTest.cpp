/*
 * Drives SetBrightCalipse one frame at a time and checks what it leaves behind. The fixture owns
 * the arrays of a small scene, and each Call passes them by pointer, so angles, lives, offsets and
 * colours advance in place and the next Call carries on from them. Results are read from those
 * arrays, from the pixels, and from library globals such as gField, gCalipseSystems and
 * gSatellitePositions. Where exact births matter, ScriptDraws must come right before the Call that
 * is to consume the draws; the other tests rely on bounds that hold for random draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "library/CalipseRenderer.h"
#include "library/LibraryStatics.h"
#include "library/PlotList.h"
#include "library/RuvoM6.h"
#include "tests/library/RandomScript.h"
#include "tests/library/RendererTestSupport.h"

namespace ruvo {
namespace {

using test::DecodableConeTable;
using test::ForbiddenChanges;
using test::LevelOf;
using test::RandomArguments;
using test::RowOf;
using test::ScriptDraws;
using test::TestFrame;

using Record = std::array<float, 8>;

// Kept as a 32-bit float because the wrapped angles are compared for exact equality with
// expressions that subtract it.
constexpr float kTwoPi = 6.2831855f;

// Nothing is cleared between Calls of one test, pixels included. Tests that run several cases
// therefore empty the vectors and, where they count lit pixels, the frame before each case.
class CalipseRendererTest : public ::testing::Test {
 protected:
  static constexpr int32_t kCentreX = 32, kCentreY = 24, kWidth = 64, kBottom = 48;
  static constexpr float kOrbitSpeed = 0.02f, kSpread = 0.01f;

  // Gives every test a filled random table, also after an earlier test has put scripted draws in
  // it. Results held in globals are read only after a Call made by the same test.
  void SetUp() override { InitRandomArray(); }

  // A record holds three pairs of an angle and its step per call, then the number of spiral arms
  // and their twist. With the default record all angles stay 0, the turn is the identity and
  // offsets can be checked without rotating them back.
  void AddSystem(float sx, float sy, float sz, float size, int32_t type, int32_t hueBase = 100,
                 float hueGain = 50.0f, Record record = {0, 0, 0, 0, 0, 0, 3, 1}) {
    x.push_back(sx), y.push_back(sy), z.push_back(sz), sizes.push_back(size);
    types.push_back(type), hueBases.push_back(hueBase), hueGains.push_back(hueGain);
    records.insert(records.end(), record.begin(), record.end());
  }
  // Cloud, height and orbit are in units of the size of the system drawn around: an orbit of 1 in
  // a system of size 2 puts the satellite 2 away from the centre.
  void AddSatellite(float hue, float cloud, float height, float angle, float speed, float orbit) {
    satHue.push_back(hue), satCloud.push_back(cloud), satHeight.push_back(height);
    satAngle.push_back(angle), satSpeed.push_back(speed), satOrbit.push_back(orbit);
  }
  // New particles are all zero. A life of 0 marks a particle as due for birth, so the next Call
  // tries to emit it.
  void AddParticles(int32_t n) {
    longs.resize(longs.size() + 8 * n, 0);
    singles.resize(singles.size() + 8 * n, 0.0f);
  }
  int32_t Particles() const { return static_cast<int32_t>(longs.size() / 8); }
  // Field 0 is the life: positive while circling or drifting, negative while fading, and moved one
  // step towards 0 per call. Field 1 is the system index, 2 the colour, 3 that colour's
  // brightness, and 4 the hue base kept by fading particles.
  int32_t& Long(int32_t particle, int32_t field) { return longs[particle * 8 + field]; }
  // Fields 0 to 2 are the offset from the system centre. The rest depends on the kind of particle:
  // circling ones keep the angle step in 3, height in 4, radius in 6 and angle in 7; fading ones
  // keep the velocity in 3 to 5, the level in 6 and its change per call in 7.
  float& Single(int32_t particle, int32_t field) { return singles[particle * 8 + field]; }
  float OffsetLength(int32_t n) {
    return std::sqrt(Single(n, 0) * Single(n, 0) + Single(n, 1) * Single(n, 1) +
                     Single(n, 2) * Single(n, 2));
  }

  // A count of -1 means as many as were added. An explicit count, 0 included, is passed on
  // unchanged while the arrays keep their contents, which lets a test hide systems or satellites
  // that are still there.
  void Call(int32_t width = kWidth, int32_t bottom = kBottom, int32_t systemCount = -1,
            int32_t satelliteCount = -1) {
    if (systemCount < 0) systemCount = static_cast<int32_t>(x.size());
    if (satelliteCount < 0) satelliteCount = static_cast<int32_t>(satHue.size());
    SetBrightCalipse(kCentreX, kCentreY, width, frame.stride, bottom, frame.pixels.data(),
                     table.data(), systemCount, x.data(), y.data(), z.data(), sizes.data(),
                     records.data(), types.data(), hueBases.data(), hueGains.data(), tableA.data(),
                     Particles(), longs.data(), singles.data(), 20.0f, kOrbitSpeed, kSpread, 100.0f,
                     0.0f, 0.0f, 0.0f, view, 4, 100, 1.0f, 0.0f, &crossfadeCounter, knotX.data(),
                     knotY.data(), knotZ.data(), loops, loopX.data(), loopY.data(), loopZ.data(),
                     satelliteCount, selection.data(), satHue.data(), satCloud.data(),
                     satHeight.data(), satAngle.data(), satSpeed.data(), satOrbit.data());
  }

  // Larger than the 64 by 48 drawing area, so a pixel written past a limit still lands in the
  // frame and can be counted.
  TestFrame frame{72, 56};
  std::vector<uint32_t> table = DecodableConeTable();
  std::vector<float> x, y, z, sizes, hueGains, records;
  std::vector<int32_t> types, hueBases;
  // The drawn entry times the system size is the birth distance rho: 0.25 in a system of size 2
  // gives 0.5. Filling the table with one value makes rho independent of the draw.
  std::vector<float> tableA = std::vector<float>(4096, 0.5f);
  std::vector<int32_t> longs;
  std::vector<float> singles;
  float view[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int32_t crossfadeCounter = 0;
  // Four knots plus copies of the first three, which close the curve; Call passes 4 as the knot
  // count.
  std::vector<float> knotX{0.5f, 1.0f, -0.5f, -1.0f, 0.5f, 1.0f, -0.5f};
  std::vector<float> knotY{1.0f, -0.5f, -1.0f, 0.5f, 1.0f, -0.5f, -1.0f};
  std::vector<float> knotZ{0.2f, 0.1f, -0.2f, -0.1f, 0.2f, 0.1f, -0.2f};
  int32_t loops = 2;
  // Ten points for each of the two loops.
  std::vector<float> loopX = std::vector<float>(20), loopY = std::vector<float>(20),
                     loopZ = std::vector<float>(20);
  std::vector<float> satHue, satCloud, satHeight, satAngle, satSpeed, satOrbit;
  // One satellite index for each possible 15-bit draw; all zeros send every cloud particle to
  // satellite 0.
  std::vector<int32_t> selection = std::vector<int32_t>(32768, 0);
};

// An angle that passes a full turn loses exactly one turn per call. 13 + 0.5 is therefore left at
// about 7.22, still over a turn, and only the second call brings it down to about 1.43.
TEST_F(CalipseRendererTest, RecordAnglesAndSatelliteAnglesAdvanceAndWrapOnce) {
  AddSystem(0, 0, 10, 1.0f, 2, 100, 50.0f, {-0.1f, 0.1f, 6.25f, 0.1f, 13.0f, 0.5f, 3, 1});
  AddSatellite(0, 0.1f, 0.25f, 6.2f, 0.1f, 2.0f);
  AddSatellite(0, 0.1f, 0.0f, 1.0f, 0.5f, 1.0f);
  Call();
  EXPECT_EQ(records[0], -0.1f + 0.1f);
  EXPECT_EQ(records[2], 6.25f + 0.1f - kTwoPi);
  EXPECT_EQ(records[4], 13.0f + 0.5f - kTwoPi);  // one turn per call only
  EXPECT_EQ(satAngle[0], 6.2f + 0.1f - kTwoPi);
  EXPECT_EQ(satAngle[1], 1.5f);
  EXPECT_EQ(crossfadeCounter, 1);
  // Turned by system 0, whose alpha is now 0: a turn by beta about the x axis.
  const float beta = records[2];
  const float* p = gSatellitePositions[0];
  // Before the turn the satellite stands at (cos a * orbit, height, sin a * orbit), with the angle
  // already advanced by this call: 6.2 + 0.1 less a turn is about 0.017.
  const float px = std::cos(satAngle[0]) * 2.0f, pz = std::sin(satAngle[0]) * 2.0f;
  EXPECT_NEAR(p[0], px, 1e-5);
  EXPECT_NEAR(p[1], std::cos(beta) * 0.25f - std::sin(beta) * pz, 1e-5);
  EXPECT_NEAR(p[2], std::sin(beta) * 0.25f + std::cos(beta) * pz, 1e-5);
  Call();
  EXPECT_EQ(records[4], 13.0f + 0.5f - kTwoPi + 0.5f - kTwoPi);
}

TEST_F(CalipseRendererTest, TheTurnMatrixTurnsByBetaAboutTheAxisAtAlpha) {
  struct Case {
    float alpha, beta;
  };
  // The angle steps in the record are 0, so the matrix is built from exactly these angles. At
  // alpha = pi/2 the axis is (0, 0, -1), which tells a wrong sign or a swapped axis from the plain
  // x case.
  for (const Case& c : {Case{0.0f, 0.5f}, Case{1.5707964f, 0.8f}, Case{0.7f, 2.1f}}) {
    // The system count is taken from x, so everything per system must be emptied for the new one
    // to become system 0.
    records.clear(), x.clear(), y.clear(), z.clear(), sizes.clear(), types.clear();
    hueBases.clear(), hueGains.clear();
    AddSystem(0, 0, 10, 1.0f, 2, 100, 50.0f, {c.alpha, 0, c.beta, 0, 0, 0, 3, 1});
    Call();
    const float* m = gCalipseSystems[0].turn;
    // The axis (cos alpha, 0, -sin alpha) stays where it is ...
    const float ax = std::cos(c.alpha), az = -std::sin(c.alpha);
    EXPECT_NEAR(m[0] * ax + m[2] * az, ax, 1e-6);
    EXPECT_NEAR(m[3] * ax + m[5] * az, 0.0f, 1e-6);
    EXPECT_NEAR(m[6] * ax + m[8] * az, az, 1e-6);
    // ... and the up axis turns by beta away from it.
    EXPECT_NEAR(m[4], std::cos(c.beta), 1e-6);
    for (int32_t row = 0; row < 3; ++row) {
      const float length = m[3 * row] * m[3 * row] + m[3 * row + 1] * m[3 * row + 1] +
                           m[3 * row + 2] * m[3 * row + 2];
      EXPECT_NEAR(length, 1.0f, 1e-6);
    }
    EXPECT_EQ(gCalipseSystems[0].inverseSize, 1.0f);
  }
}

// gCalipseSystems outlives a call. With no systems its entry 0 is not rebuilt, yet the satellites
// are still placed with that turn; their speed is 0 here, so the position must repeat exactly.
TEST_F(CalipseRendererTest, WithoutSystemsSatellitesKeepSystemZerosLastTurn) {
  AddSystem(0, 0, 10, 1.0f, 2, 100, 50.0f, {0.3f, 0, 0.7f, 0, 0, 0, 3, 1});
  AddSatellite(0, 0.1f, 0.5f, 1.0f, 0.0f, 1.0f);
  AddParticles(1);
  Long(0, 0) = 3;  // alive, not reborn
  Call();
  const std::vector<float> turn(gCalipseSystems[0].turn, gCalipseSystems[0].turn + 9);
  const std::array<float, 3> position = {gSatellitePositions[0][0], gSatellitePositions[0][1],
                                         gSatellitePositions[0][2]};
  const std::vector<int32_t> longsBefore = longs;
  // Wiped so that the count of lit pixels covers the second call alone.
  frame.pixels.assign(frame.pixels.size(), 0);
  Call(kWidth, kBottom, 0);
  EXPECT_EQ(std::vector<float>(gCalipseSystems[0].turn, gCalipseSystems[0].turn + 9), turn);
  EXPECT_EQ(gSatellitePositions[0][0], position[0]);
  EXPECT_EQ(gSatellitePositions[0][1], position[1]);
  EXPECT_EQ(longs, longsBefore);  // nothing to be born from or drawn around
  EXPECT_EQ(frame.Lit(), 0);
}

// The angle step is kOrbitSpeed / rho^1.5. Table A is all 1, so rho equals the size: 4^1.5 = 8
// gives an eighth of the speed, and 1 gives it unchanged.
TEST_F(CalipseRendererTest, CirclingSpeedFallsWithTheDistanceToThePowerOneAndAHalf) {
  tableA.assign(4096, 1.0f);
  struct Case {
    float size, speed;
  };
  for (const Case& c : {Case{4.0f, 0.125f * kOrbitSpeed}, Case{1.0f, kOrbitSpeed}}) {
    x.clear(), y.clear(), z.clear(), sizes.clear(), types.clear(), hueBases.clear();
    hueGains.clear(), records.clear(), longs.clear(), singles.clear();
    AddSystem(0, 0, 20, c.size, 2);
    AddParticles(1);
    Call();
    EXPECT_FLOAT_EQ(Single(0, 3), c.speed) << c.size;
    // The radius in the plane and the height together make up rho, so a thick disc does not change
    // the distance from the centre.
    EXPECT_NEAR(std::hypot(Single(0, 6), Single(0, 4)), c.size, 1e-5);  // r = rho = size
    EXPECT_NEAR(OffsetLength(0), c.size, 1e-5);
    EXPECT_GT(Long(0, 0), 0);
    // A particle born in one call is first moved and aged in the next: the angle grows by one
    // step, the life drops by one and the distance stays.
    const int32_t life = Long(0, 0);
    const float angle = Single(0, 7);
    Call();
    EXPECT_EQ(Long(0, 0), life - 1);
    EXPECT_EQ(Single(0, 7), angle + c.speed);
    EXPECT_NEAR(OffsetLength(0), c.size, 1e-5);
  }
}

TEST_F(CalipseRendererTest, AJetBornHalfwayLives47FramesAndFadesFromTheTop) {
  AddSystem(0, 0, 10, 10.0f, 3, 5000);  // a hue base past the table is held to its rows
  AddParticles(1);
  Call();  // builds the selection table
  // The first call gave the particle a life of its own; 0 makes it due again, so this birth uses
  // the scripted draws.
  Long(0, 0) = 0;
  // Draws: system, table A entry, odd (a jet); u = 0.5, phi = a quarter turn.
  ScriptDraws({0, 7, 1}, {16384, 8192});
  Call();
  EXPECT_EQ(Long(0, 0), -47);
  EXPECT_EQ(Single(0, 6), 63.0f);
  // The life is negative, so the change per call is negative too: 63 / -47 is about -1.34. After
  // one call the level is about 61.66, which the colour shows as 61.
  EXPECT_EQ(Single(0, 7), 63.0f / -47);
  EXPECT_EQ(Long(0, 4), 5000);
  // The hue base is stored as given and only the colour row is masked: 5000 & 1023 = 904.
  EXPECT_EQ(RowOf(static_cast<uint32_t>(Long(0, 2))), 5000 & 1023);
  EXPECT_EQ(LevelOf(static_cast<uint32_t>(Long(0, 2))), 63);
  EXPECT_EQ(Single(0, 0), 0.0f);
  // v = (0.5 * 4 + 1) * 10 * 0.003 and w = 0.5 * v * 0.32: along the axis
  // with a sideways part w at angle phi.
  const float v = 0.09f, w = 0.0144f;
  EXPECT_NEAR(Single(0, 3), 0.0f, 1e-6);
  EXPECT_NEAR(Single(0, 4), std::sqrt(v * v - w * w), 1e-6);
  EXPECT_NEAR(Single(0, 5), w, 1e-6);

  Call();
  EXPECT_EQ(Long(0, 0), -46);
  EXPECT_NEAR(Single(0, 4), std::sqrt(v * v - w * w), 1e-6);  // moved once
  EXPECT_FLOAT_EQ(Single(0, 6), 63.0f - 63.0f / 47);
  EXPECT_EQ(LevelOf(static_cast<uint32_t>(Long(0, 2))), 61);
  EXPECT_EQ(RowOf(static_cast<uint32_t>(Long(0, 2))), 5000 & 1023);
}

TEST_F(CalipseRendererTest, AShellParticleFliesOutFromWhereItIsBornWhileItFades) {
  tableA.assign(4096, 0.25f);
  AddSystem(0, 0, 10, 2.0f, 4, 300);
  AddParticles(1);
  Call();
  // q is the share of the size left outside the birth point: (2 - 0.5) / 2 = 0.75. It sets the
  // life through sin(pi q) and the first level, 63 * 0.75 = 47.25, so shells start dimmer the
  // further out they are born.
  const float q = (2.0f - 0.5f) * 0.5f;
  const int32_t life = Long(0, 0);
  EXPECT_EQ(life,
            -static_cast<int32_t>((std::sin(3.14159265358979 * q) * 5 + 2) * gField.lifeFactor[0]));
  EXPECT_FLOAT_EQ(Single(0, 6), 63 * q);
  EXPECT_FLOAT_EQ(Single(0, 7), 63 * q / life);
  EXPECT_EQ(Long(0, 4), 300);
  EXPECT_NEAR(OffsetLength(0), 0.5f, 1e-5);  // rho
  const float speed = std::sqrt(Single(0, 3) * Single(0, 3) + Single(0, 4) * Single(0, 4) +
                                Single(0, 5) * Single(0, 5));
  EXPECT_NEAR(speed, 2.0f * (2.0f - 0.5f) * kSpread * 0.002f, 1e-7);
  // The birth call left the life at -L. L - 1 more calls bring it to -1 with one step of
  // brightness to go, and the call after that ends at 0 without a new birth in the same call.
  for (int32_t f = 1; f < -life; ++f) Call();
  EXPECT_EQ(Long(0, 0), -1);
  EXPECT_NEAR(Single(0, 6), 63 * q / -life, 1e-3);  // one step from 0
  Call();
  EXPECT_EQ(Long(0, 0), 0);
}

TEST_F(CalipseRendererTest, PathAndLoopStarsDriftOutwardsWithLevelsOfTheirPlace) {
  for (int32_t i = 0; i < 20; ++i) {
    loopX[i] = std::cos(i * 0.9f), loopY[i] = std::sin(i * 0.9f), loopZ[i] = 0.1f * i;
  }
  // System 0 emits path stars and system 1 loop stars, so the system index of a particle tells
  // which kind it is.
  AddSystem(0, 0, 10, 2.0f, 6);
  AddSystem(0, 0, 10, 2.0f, 7);
  AddParticles(600);
  Call();
  int32_t pathStars = 0, loopStars = 0;
  for (int32_t n = 0; n < Particles(); ++n) {
    const uint32_t colour = static_cast<uint32_t>(Long(n, 2));
    EXPECT_GT(Long(n, 0), 0);
    // The velocity is the birth offset times the spread, so it points straight away from the
    // centre. The comparison is exact because a newborn has not moved yet.
    for (int32_t a = 0; a < 3; ++a) EXPECT_EQ(Single(n, 3 + a), kSpread * Single(n, a));
    if (Long(n, 1) == 0) {
      ++pathStars;
      EXPECT_NEAR(OffsetLength(n), (0.5f * 0.35f + 0.15f) * 2.0f, 1e-5);
    } else {
      ++loopStars;
      EXPECT_LE(LevelOf(colour), 62);
    }
  }
  // The two systems are alike in size and distance, so about 300 of the 600 births should fall to
  // each; 200 leaves room for chance and still proves that both kinds were tested.
  EXPECT_GT(pathStars, 200);
  EXPECT_GT(loopStars, 200);
  EXPECT_EQ(gKnots.x, knotX.data());  // the loops were only borrowed
}

TEST_F(CalipseRendererTest, CloudsGatherAboutTheSatellites) {
  AddSystem(0, 0, 10, 2.0f, 5, 200, 10.0f);
  AddSatellite(3.0f, 0.5f, 0.0f, -0.25f, 0.25f, 1.0f);  // at angle 0 after this call
  AddParticles(300);
  Call();
  for (int32_t n = 0; n < Particles(); ++n) {
    // Dividing by the size 2 returns to satellite units, where the satellite stands at (1, 0, 0):
    // its angle is -0.25 + 0.25 = 0, its orbit 1 and its height 0.
    const float dx = Single(n, 0) / 2 - 1, dy = Single(n, 1) / 2, dz = Single(n, 2) / 2;
    EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), 0.5f + 1e-5);
    EXPECT_EQ(Single(n, 3), 0.0f);
    const uint32_t colour = static_cast<uint32_t>(Long(n, 2));
    EXPECT_EQ(RowOf(colour), 230);  // 10 x hue 3 + base 200
  }
}

TEST_F(CalipseRendererTest, BirthsTakeTheirDecimalConstantsAsSingles) {
  // 0.1, 0.1666, 0.003, 0.32 and the life exponent 0.3 are 32-bit reals, and
  // 1 - q is a 32-bit difference; the results differ from double constants
  // in their last bit.
  auto reborn = [&](int32_t type, float size, float factor) {
    // Leaves one system and one unborn particle, so the next Call makes a single birth. Draws must
    // be scripted after this and before that Call.
    x.clear(), y.clear(), z.clear(), sizes.clear(), types.clear(), hueBases.clear();
    hueGains.clear(), records.clear(), longs.clear(), singles.clear();
    AddSystem(0, 0, 10, size, type);
    AddParticles(1);
    tableA.assign(4096, factor);
  };

  // Size 1 at distance 10 weighs 327: life factor 327 ^ 0.3 + 2.
  reborn(2, 1.0f, 0.5f);
  Call();
  EXPECT_EQ(gField.lifeFactor[0], 7.68020964f);

  // A disc particle: rho = 1.50224996, q = 0.499250025, u = 16000 / 32768.
  reborn(1, 3.0f, 0.50075f);
  test::ScriptDraws({0, 0, 0}, {16000, 0, 0});
  Call();
  EXPECT_EQ(Single(0, 4), 0.0401308611f);  // its height h

  // A spiral-arm particle (3 arms, twist 1): q = 0.5, w = 79 / 32768, arm 2.
  reborn(0, 2.0f, 0.5f);
  // 30000 / 32768 * 3 arms is about 2.75, which truncates to arm 2.
  test::ScriptDraws({0, 0, 0}, {16000, 79, 30000, 0});
  Call();
  // About 7.07 is more than a full turn: the angle of a newborn is stored without wrapping.
  EXPECT_EQ(Single(0, 7), 7.0699501f);  // its angle

  // A jet with u = 0.5 and phi a quarter turn: v = 0.0270000007 and
  // w = 0.00431999983, so the velocity is (~0, sqrt(v^2 - w^2), w).
  reborn(3, 3.0f, 0.5f);
  test::ScriptDraws({0, 0, 1}, {16384, 8192});
  Call();
  EXPECT_EQ(Single(0, 4), 0.0266521592f);
  EXPECT_EQ(Single(0, 5), 0.00431999983f);
}

TEST_F(CalipseRendererTest, ParticlesWithoutAnEmissionNeverShow) {
  struct Case {
    int32_t type, satellites, satelliteIndex;
  };
  // An unknown type; clouds whose selection names no satellite; clouds
  // without satellites.
  for (const Case& c : {Case{9, 1, 0}, Case{-1, 1, 0}, Case{5, 2, 7}, Case{5, 0, 0}}) {
    x.clear(), y.clear(), z.clear(), sizes.clear(), types.clear(), hueBases.clear();
    hueGains.clear(), records.clear(), longs.clear(), singles.clear();
    satHue.clear(), satCloud.clear(), satHeight.clear(), satAngle.clear(), satSpeed.clear();
    satOrbit.clear();
    frame.pixels.assign(frame.pixels.size(), 0);
    // Two satellites are always in the arrays; c.satellites decides how many the call is told
    // about. Index 7 lies past both of them.
    for (int32_t k = 0; k < 2; ++k) AddSatellite(0, 0.5f, 0, 0, 0, 1);
    selection.assign(32768, c.satelliteIndex);
    AddSystem(0, 0, 10, 2.0f, c.type);
    AddParticles(100);
    Call(kWidth, kBottom, -1, c.satellites);
    for (int32_t n = 0; n < Particles(); ++n) {
      // The life stays 0, and with the brightness also at 0 the particle adds nothing to the
      // frame.
      EXPECT_EQ(Long(n, 0), 0) << c.type;
      EXPECT_EQ(Long(n, 3), 0) << c.type;
    }
    EXPECT_EQ(frame.Lit(), 0) << c.type;
  }
}

TEST_F(CalipseRendererTest, DrawingLimitsOfZeroOrLessDrawNothing) {
  AddSystem(0, 0, 10, 2.0f, 2);
  AddParticles(300);
  struct Case {
    int32_t width, bottom;
  };
  for (const Case& c : {Case{1, kBottom}, Case{-7, kBottom}, Case{kWidth, 2}, Case{kWidth, 0}}) {
    Call(c.width, c.bottom);
    EXPECT_EQ(frame.Lit(), 0) << c.width << " x " << c.bottom;
  }
  // The same particles light the frame once the limits are normal, which proves that the limits
  // kept the earlier frames dark and not an empty scene.
  Call();
  EXPECT_GT(frame.Lit(), 0);
  EXPECT_EQ(frame.LitOutside(1, kWidth - 1, 2, kBottom - 1), 0);
}

TEST_F(CalipseRendererTest, SystemsPastTheCapAreLeftOut) {
  for (int32_t i = 0; i < 1300; ++i) AddSystem(0, 0, 10, 0.5f, i % 8);
  for (int32_t k = 0; k < 1200; ++k) AddSatellite(0, 0.5f, 0, 0, 0.01f, 1);  // past their cap too
  AddParticles(2000);
  // A live particle of a system that is left out is skipped whole: its life of 4 is not even
  // counted down.
  Long(0, 0) = 4, Long(0, 1) = 1200;  // names a system past the cap
  Call();
  EXPECT_EQ(gField.count, kMaxEmitters);
  // Satellites stop at 1000: index 999 has taken its step of 0.01 and index 1000 still has its
  // starting angle.
  EXPECT_EQ(satAngle[999], 0.01f);
  EXPECT_EQ(satAngle[1000], 0.0f);
  EXPECT_EQ(Long(0, 0), 4);
  for (int32_t n = 1; n < Particles(); ++n) EXPECT_LT(Long(n, 1), kMaxEmitters);
}

TEST_F(CalipseRendererTest, RandomScenesDrawOnlyBrighterPointsWithinTheLimits) {
  RandomArguments random(5150);
  for (int32_t round = 0; round < 25; ++round) {
    const int32_t width = random.Between(2, 90), bottom = random.Between(3, 70);
    // Up to eight spare columns and one spare row catch writes just past the right and bottom
    // limits.
    TestFrame scene(width + random.Between(0, 8), bottom + 1);
    const int32_t systems = random.Between(1, 10);
    std::vector<float> sx = random.Reals(systems, -3, 3), sy = random.Reals(systems, -3, 3),
                       sz = random.Reals(systems, 2, 12), ss = random.Reals(systems, 0.2, 2),
                       sg = random.Reals(systems, -200, 200);
    std::vector<float> rec;
    std::vector<int32_t> st(systems), sb(systems);
    for (int32_t i = 0; i < systems; ++i) {
      st[i] = random.Between(0, 7);
      sb[i] = random.Between(0, 1023);
      const std::vector<float> angles = random.Reals(6, -0.1, 7);
      rec.insert(rec.end(), angles.begin(), angles.end());
      // The arm count must be a whole number of at least 1; the twist may have either sign.
      rec.push_back(static_cast<float>(random.Between(1, 6)));
      rec.push_back(random.Real(-2, 2));
    }
    const std::vector<float> a = random.Reals(4096, 0, 1);
    const int32_t particles = random.Between(0, 3000);
    std::vector<int32_t> pl(particles * 8, 0);
    std::vector<float> ps(particles * 8, 0.0f);
    const int32_t k = random.Between(1, 12), steps = random.Between(1, 500),
                  loopCount = random.Between(1, 4);
    // The curve needs three knots beyond the count. These are random and not copies of the first
    // three, so the curve need not close; the pixel limits must hold regardless.
    std::vector<float> kx = random.Reals(k + 3, -2, 2), ky = random.Reals(k + 3, -2, 2),
                       kz = random.Reals(k + 3, -2, 2);
    std::vector<float> lx = random.Reals(10 * loopCount, -1, 1),
                       ly = random.Reals(10 * loopCount, -1, 1),
                       lz = random.Reals(10 * loopCount, -1, 1);
    const int32_t satellites = random.Between(1, 20);
    std::vector<float> hue = random.Reals(satellites, 0, 10),
                       cloud = random.Reals(satellites, 0.05, 0.5),
                       height = random.Reals(satellites, -0.5, 0.5),
                       angle = random.Reals(satellites, 0, 6.28),
                       speed = random.Reals(satellites, -0.05, 0.05),
                       orbit = random.Reals(satellites, 0.2, 1.2);
    std::vector<int32_t> pick(32768);
    // Every index names an existing satellite, so births in cloud systems are not lost here.
    for (int32_t& j : pick) j = random.Between(0, satellites - 1);
    const std::vector<float> matrix = random.Reals(9, -1, 1), eye = random.Reals(3, -1, 1);
    int32_t counter = random.Between(0, 3);
    // The same value in all three channels, at most 0x505050. A background above black makes a
    // pixel that was overwritten or darkened show up, which a black one could hide.
    const uint32_t grey = static_cast<uint32_t>(random.Between(0, 80)) * 0x010101u;
    scene.pixels.assign(scene.pixels.size(), grey);
    // Four frames on the same particles cover births as well as the ageing and redrawing of those
    // already alive.
    for (int32_t f = 0; f < 4; ++f) {
      // Taken anew for each frame, since the light of earlier frames stays in the scene.
      const std::vector<uint32_t> before = scene.pixels;
      SetBrightCalipse(random.Between(0, width), random.Between(0, bottom), width, scene.stride,
                       bottom, scene.pixels.data(), table.data(), systems, sx.data(), sy.data(),
                       sz.data(), ss.data(), rec.data(), st.data(), sb.data(), sg.data(), a.data(),
                       particles, pl.data(), ps.data(), random.Real(5, 60), random.Real(0, 0.1),
                       random.Real(-0.05, 0.05), random.Real(0, 400), eye[0], eye[1], eye[2],
                       matrix.data(), k, steps, random.Real(0.2, 4), random.Real(0, steps - 0.01),
                       &counter, kx.data(), ky.data(), kz.data(), loopCount, lx.data(), ly.data(),
                       lz.data(), satellites, pick.data(), hue.data(), cloud.data(), height.data(),
                       angle.data(), speed.data(), orbit.data());
      ASSERT_EQ(ForbiddenChanges(before, scene, 1, width - 1, 2, bottom - 1), 0) << round;
    }
    // Field 3 caches the brightness of the colour in field 2, so code that changes one must change
    // the other. The check covers particles that were never born as well.
    for (int32_t n = 0; n < particles; ++n) {
      EXPECT_EQ(pl[n * 8 + 3], ColourBrightness(static_cast<uint32_t>(pl[n * 8 + 2])));
    }
  }
}

}  // namespace
}  // namespace ruvo
