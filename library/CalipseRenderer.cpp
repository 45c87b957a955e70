// The Calipse renderer: rotating star systems, each with a size, a slowly
// turning orientation and a type that decides how its particles are born
// (spiral arms, disc with bulge, sphere, flattened sphere with jets, shell,
// clouds about orbiting satellites, stars along a spline path or along small
// spline loops). Particles are drawn point-symmetric about their system.
#include "library/CalipseRenderer.h"

#include <cmath>

#include "library/BurstVelocity.h"
#include "library/Clamp.h"
#include "library/DoubleTrig.h"
#include "library/HueCone.h"
#include "library/LibraryStatics.h"
#include "library/PlotList.h"
#include "library/RandomTable.h"
#include "library/RuvoM6.h"
#include "library/SplinePath.h"
#include "library/Truncate.h"

namespace ruvo {

CalipseSystemState gCalipseSystems[kMaxEmitters];
float gSatellitePositions[kMaxSatellites][3];

namespace {

enum ParticleLongField : int32_t {
  kLife,
  kSystem,
  kColour,
  kBrightness,
  kHueRow,
  kParticleLongFields = 8
};
// Circling particles (types 0-3) keep where they circle; fading and
// drifting particles keep a velocity, fading ones also their level.
enum ParticleSingleField : int32_t {
  kOffset = 0,
  kAngularSpeed = 3,
  kHeight = 4,
  kRadius = 6,
  kAngle = 7,
  kVelocity = 3,
  kLevel = 6,
  kLevelChange = 7,
  kParticleSingleFields = 8
};
enum RecordField : int32_t {
  kAlpha,
  kAlphaStep,
  kBeta,
  kBetaStep,
  kThird,
  kThirdStep,
  kArms,
  kTwist,
  kRecordFields
};
enum SystemType : int32_t {
  kSpiral,
  kDisc,
  kSphere,
  kJetSphere,
  kShell,
  kSatelliteClouds,
  kPathStars,
  kLoopStars,
};

constexpr float kTwoPi = 6.2831855f;
constexpr double kPi = 3.14159265358979;
constexpr double kQuarterTurn = 1.5707963267949;
constexpr int32_t kFactorMask = 4095;
constexpr int32_t kTopLevel = kConeLevels - 1;
constexpr int32_t kLoopKnots = 10;  // knots per loop
constexpr float kLoopSpan = 7;      // segments of a loop that stars are born on
constexpr float kNormaliseGuard = 0.000000001f;

// The arguments that birth reads, for one call.
struct CalipseCall {
  const float* size;
  const float* record;
  const int32_t* type;
  const int32_t* hueBase;
  const float* hueGain;
  const float* tableA;
  const uint32_t* table;
  float orbitSpeed;
  float spreadSpeed;
  PathValues path;
  int32_t loopCount;
  KnotArrays loops;
  int32_t satelliteCount;
  const int32_t* satelliteSelection;
  const float* satelliteHue;
  const float* satelliteCloud;
};

float ReducedAngle(float angle) { return angle > kTwoPi ? angle - kTwoPi : angle; }

// The uniform cubic B-spline point over the loop knots: SplinePoint with the
// loops standing in for the path knots, which are put back at once.
void CalipseSplinePoint(const KnotArrays& loops, float& x, float& y, float& z, float t, int32_t i0,
                        int32_t i1, int32_t i2, int32_t i3) {
  const KnotArrays path = gKnots;
  gKnots = loops;
  SplinePoint(x, y, z, t, i0, i1, i2, i3);
  gKnots = path;
}

// Advances the record's angles and builds the system's turn matrix.
void TurnSystem(float* record, CalipseSystemState& s) {
  record[kAlpha] = ReducedAngle(record[kAlpha] + record[kAlphaStep]);
  record[kBeta] = ReducedAngle(record[kBeta] + record[kBetaStep]);
  record[kThird] = ReducedAngle(record[kThird] + record[kThirdStep]);
  const double ca = Cos(record[kAlpha]), sa = Sin(record[kAlpha]);
  const double cb = Cos(record[kBeta]), sb = Sin(record[kBeta]);
  const double m[9] = {
      ca * ca + sa * sa * cb, sa * sb, sa * ca * (cb - 1),    -sa * sb, cb, -ca * sb,
      sa * ca * (cb - 1),     ca * sb, sa * sa + ca * ca * cb};
  for (int32_t i = 0; i < 9; ++i) s.turn[i] = static_cast<float>(m[i]);
}

void PlaceSatellites(int32_t count, float* angle, const float* angularSpeed, const float* height,
                     const float* orbitRadius) {
  const float* turn = gCalipseSystems[0].turn;
  for (int32_t k = 0; k < count; ++k) {
    angle[k] += angularSpeed[k];
    if (angle[k] >= kTwoPi) angle[k] -= kTwoPi;
    MatrixTimes(turn, static_cast<float>(Cos(angle[k]) * orbitRadius[k]), height[k],
                static_cast<float>(Sin(angle[k]) * orbitRadius[k]), gSatellitePositions[k]);
  }
}

// Where a circling particle is now: on its circle about the system's axis.
void PlaceOnCircle(int32_t e, float* s) {
  const double a = s[kAngle];
  MatrixTimes(gCalipseSystems[e].turn, static_cast<float>(Cos(a) * s[kRadius]), s[kHeight],
              static_cast<float>(Sin(a) * s[kRadius]), s + kOffset);
}

// The birth of one particle: what it draws on, in the order of the draws.
struct Birth {
  int32_t e;  // system
  float size;
  float inverseSize;
  float rho;  // birth radius
  float q;    // (size - rho) / size: 1 at the centre, 0 at the rim
};

// Circle of a sphere of radius rho (and of the core of arms and discs);
// returns r, the distance from the centre.
float SphereCircle(const Birth& b, float* s, float heightFactor) {
  float v[3];
  ShapeVelocity(v[0], v[1], v[2], b.rho, 0);
  s[kHeight] = v[1] * heightFactor;
  s[kRadius] = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  s[kAngle] = static_cast<float>(kTwoPi * RandomUnit());
  return b.rho;
}

// Spiral arms (type 0) and discs (type 1), flat at the rim with a bulge
// towards the centre; the core is a sphere.
float ArmOrDiscCircle(const CalipseCall& c, const Birth& b, float* s, bool spiral) {
  const double u = RandomUnit();
  // 1 - q is a 32-bit difference; the power and sine are taken in double.
  const float h = static_cast<float>(
      0.1f * b.size * std::pow(u, 1.5) *
      (1 +
       Sin(kPi * std::pow(static_cast<double>(1 - b.q), static_cast<double>(b.q)) + kQuarterTurn)));
  const float r = std::sqrt(h * h + b.rho * b.rho);
  if (0.2f * b.size > r) return SphereCircle(b, s, 1.0f);
  s[kHeight] = h;
  s[kRadius] = b.rho;
  if (spiral) {
    const float* record = c.record + static_cast<int64_t>(b.e) * kRecordFields;
    const double w = RandomUnit();
    const int32_t k = TruncToInt(RandomUnit() * record[kArms]);
    s[kAngle] = static_cast<float>(
        kTwoPi * (k / record[kArms] + b.q * (record[kTwist] + 0.1666f * (w - 0.5))));
  } else {
    s[kAngle] = static_cast<float>(kTwoPi * RandomUnit());
  }
  return r;
}

// A jet particle: flies out along the system's axis while it fades.
uint32_t EmitJet(const CalipseCall& c, const Birth& b, int32_t* l, float* s) {
  for (int32_t a = 0; a < 3; ++a) s[kOffset + a] = 0.0f;
  const double u = RandomUnit();
  const double a = 1 - u;
  const float v = static_cast<float>((a * 4 + 1) * b.size * 0.003f);
  const float w = static_cast<float>(u * v * 0.32f);
  const double phi = kTwoPi * RandomUnit();
  MatrixTimes(gCalipseSystems[b.e].turn, static_cast<float>(Cos(phi) * w), std::sqrt(v * v - w * w),
              static_cast<float>(Sin(phi) * w), s + kVelocity);
  l[kLife] = -TruncToInt(a * 63 + 16);
  s[kLevel] = kTopLevel;
  s[kLevelChange] = static_cast<float>(kTopLevel) / l[kLife];
  l[kHueRow] = c.hueBase[b.e];
  return ConeEntry(c.table, c.hueBase[b.e], kTopLevel);
}

// A shell particle: flies outwards from where it is born while it fades.
uint32_t EmitShell(const CalipseCall& c, const Birth& b, int32_t* l, float* s) {
  float d[3];
  ShapeVelocity(d[0], d[1], d[2], b.size, 0);
  l[kLife] = -TruncToInt((Sin(kPi * b.q) * 5 + 2) * gField.lifeFactor[b.e]);
  s[kLevel] = kTopLevel * b.q;
  s[kLevelChange] = s[kLevel] / l[kLife];
  l[kHueRow] = c.hueBase[b.e];
  for (int32_t a = 0; a < 3; ++a) {
    s[kVelocity + a] = d[a] * (b.size - b.rho) * c.spreadSpeed * 0.002f;
    s[kOffset + a] = d[a] * b.rho * b.inverseSize;
  }
  return ConeEntry(c.table, c.hueBase[b.e], kTopLevel);
}

struct Tint {
  int32_t hue;
  int32_t level;
};

// A cloud particle about a satellite; false when the selection table names
// no satellite of this call.
bool EmitCloud(const CalipseCall& c, const Birth& b, float* s, Tint& tint) {
  const int32_t j = c.satelliteSelection[RandomInt()];
  if (j < 0 || j >= c.satelliteCount) return false;
  const float cloud = c.satelliteCloud[j];
  const float r = static_cast<float>(RandomUnit() * cloud);
  float d[3];
  ShapeVelocity(d[0], d[1], d[2], r, 0);
  for (int32_t a = 0; a < 3; ++a) {
    s[kOffset + a] = (gSatellitePositions[j][a] + d[a]) * b.size;
    s[kVelocity + a] = 0.0f;
  }
  tint = Tint{HueOf(TruncToInt(c.hueGain[b.e] * c.satelliteHue[j]), c.hueBase[b.e]),
              TruncToInt((cloud - r) * 63 / cloud)};
  return true;
}

Tint EmitPathStar(const CalipseCall& c, const Birth& b, float* offset) {
  float p[3];
  const float position = RandomPathPoint(c.path, gEmitterCrossfade, p[0], p[1], p[2]);
  const int32_t rb = RandomInt() & kFactorMask;
  const float speed = (c.tableA[rb] * 0.35f + 0.15f) * b.size;
  const float length = VectorLength(p) + kNormaliseGuard;
  for (int32_t a = 0; a < 3; ++a) offset[a] = p[a] * speed / length;
  return Tint{PathSwingHue(c.path, position, c.hueBase[b.e]), kTopLevel - (rb >> 6)};
}

// A star on one of the small loops; without loops it sits at the centre.
Tint EmitOrbitStar(const CalipseCall& c, const Birth& b, float* offset) {
  const int32_t loop = TruncToInt(RandomUnit() * c.loopCount);
  const float g = static_cast<float>(kLoopSpan * RandomUnit());
  const int32_t j = TruncToInt(g);
  if (c.loopCount >= 1) {
    const int32_t i = kLoopKnots * loop + j;
    CalipseSplinePoint(c.loops, offset[0], offset[1], offset[2], g - j, i, i + 1, i + 2, i + 3);
  } else {
    offset[0] = offset[1] = offset[2] = 0.0f;
  }
  for (int32_t a = 0; a < 3; ++a) offset[a] *= b.size;
  return Tint{PathSwingHue(c.path, g, c.hueBase[b.e]), TruncToInt(g * 9)};
}

// Completes a circling particle: its speed about the axis falls with the
// distance r to the power 1.5; its level with r, now and then twinkling up.
uint32_t CompleteCircling(const CalipseCall& c, const Birth& b, float r, int32_t* l, float* s) {
  s[kAngularSpeed] = static_cast<float>(std::pow(1 / r, 1.5) * c.orbitSpeed);
  PlaceOnCircle(b.e, s);
  l[kLife] = TruncToInt((6 * RandomUnit() + 2) * gField.lifeFactor[b.e]);
  const int32_t hue = HueOf(TruncToInt(b.rho * c.hueGain[b.e]), c.hueBase[b.e]);
  int32_t level = r <= b.size ? TruncToInt((b.size - r) * b.inverseSize * 63) : 0;
  const int32_t t = RandomInt();
  if ((t & 15) == 15 && RandomUnit() * b.size > b.rho) {
    level = (t & 63) == 63 ? (level >> 2) + 48 : (level >> 1) + 32;
  }
  return ConeEntry(c.table, hue, level);
}

void ReBirth(const CalipseCall& c, int32_t* l, float* s) {
  const int32_t e = gField.selection[RandomInt()];
  l[kSystem] = e;
  Birth b{e, c.size[e], gCalipseSystems[e].inverseSize, 0, 0};
  b.rho = c.tableA[RandomInt() & kFactorMask] * b.size;
  b.q = (b.size - b.rho) * b.inverseSize;
  uint32_t colour = 0;
  Tint tint{};
  bool drifting = false;
  switch (c.type[e]) {
    case kSpiral:
    case kDisc:
      colour = CompleteCircling(c, b, ArmOrDiscCircle(c, b, s, c.type[e] == kSpiral), l, s);
      break;
    case kSphere:
      colour = CompleteCircling(c, b, SphereCircle(b, s, 1.0f), l, s);
      break;
    case kJetSphere:
      colour = (RandomInt() & 1) == 0 ? CompleteCircling(c, b, SphereCircle(b, s, 0.25f), l, s)
                                      : EmitJet(c, b, l, s);
      break;
    case kShell:
      colour = EmitShell(c, b, l, s);
      break;
    case kSatelliteClouds:
      drifting = EmitCloud(c, b, s, tint);
      break;
    case kPathStars:
    case kLoopStars:
      tint = c.type[e] == kPathStars ? EmitPathStar(c, b, s + kOffset)
                                     : EmitOrbitStar(c, b, s + kOffset);
      for (int32_t a = 0; a < 3; ++a) s[kVelocity + a] = c.spreadSpeed * s[kOffset + a];
      drifting = true;
      break;
    default:
      // A type without an emission: the particle stays unborn and, with no
      // colour of its own, never shows.
      break;
  }
  if (drifting) {
    l[kLife] = TruncToInt((5 * RandomUnit() + 2) * gField.lifeFactor[e]);
    colour = ConeEntry(c.table, tint.hue, tint.level);
  }
  l[kColour] = static_cast<int32_t>(colour);
  l[kBrightness] = ColourBrightness(colour);
}

void AdvanceParticles(const CalipseCall& c, int32_t count, int32_t* longs, float* singles) {
  for (int32_t n = 0; n < count; ++n) {
    int32_t* l = longs + static_cast<int64_t>(n) * kParticleLongFields;
    float* s = singles + static_cast<int64_t>(n) * kParticleSingleFields;
    if (l[kLife] == 0) {
      ReBirth(c, l, s);
      continue;
    }
    if (l[kLife] < 0) {  // fading: counts up to 0
      l[kLife] += 1;
      for (int32_t a = 0; a < 3; ++a) s[kOffset + a] += s[kVelocity + a];
      s[kLevel] += s[kLevelChange];
      const uint32_t colour = ConeEntry(c.table, l[kHueRow], TruncToInt(s[kLevel]));
      l[kColour] = static_cast<int32_t>(colour);
      l[kBrightness] = ColourBrightness(colour);
      continue;
    }
    const int32_t e = l[kSystem];
    if (e < 0 || e >= gField.count) continue;  // names no system of this call
    l[kLife] -= 1;
    const int32_t type = c.type[e];
    if (type >= kSpiral && type <= kJetSphere) {
      s[kAngle] += s[kAngularSpeed];
      PlaceOnCircle(e, s);
    } else if (type >= kSatelliteClouds && type <= kLoopStars) {
      for (int32_t a = 0; a < 3; ++a) s[kOffset + a] += s[kVelocity + a];
    }
  }
}

void DrawParticles(const Projection& projection, int32_t count, const int32_t* longs,
                   const float* singles) {
  for (int32_t n = 0; n < count; ++n) {
    const int32_t* l = longs + static_cast<int64_t>(n) * kParticleLongFields;
    const float* s = singles + static_cast<int64_t>(n) * kParticleSingleFields;
    const int32_t e = l[kSystem];
    if (e < 0 || e >= gField.count) continue;
    PlotMirrored(projection, gField.view[e], s + kOffset, static_cast<uint32_t>(l[kColour]),
                 l[kBrightness]);
  }
}

}  // namespace

}  // namespace ruvo

extern "C" RUVOM6_API void SetBrightCalipse(
    int32_t centreX, int32_t centreY, int32_t width, int32_t stride, int32_t bottom,
    uint32_t* frame, const uint32_t* table, int32_t systemCount, const float* systemX,
    const float* systemY, const float* systemZ, const float* systemSize, float* systemRecord,
    const int32_t* systemType, const int32_t* systemHueBase, const float* systemHueGain,
    const float* tableA, int32_t particleCount, int32_t* particleLong, float* particleSingle,
    float scale, float orbitSpeed, float spreadSpeed, float pathHueSwing, float eyeX, float eyeY,
    float eyeZ, const float* viewMatrix, int32_t knots, int32_t pathSteps, float crossfadeExponent,
    float pathOffset, int32_t* crossfadeCounter, float* pathKnotX, float* pathKnotY,
    float* pathKnotZ, int32_t loopCount, const float* loopKnotX, const float* loopKnotY,
    const float* loopKnotZ, int32_t satelliteCount, const int32_t* satelliteSelection,
    const float* satelliteHue, const float* satelliteCloudRadius, const float* satelliteHeight,
    float* satelliteAngle, const float* satelliteAngularSpeed, const float* satelliteOrbitRadius) {
  using namespace ruvo;
  ResetPlotList();
  const Projection projection{
      static_cast<float>(centreX),      static_cast<float>(centreY),       scale,
      DrawingLimit(int64_t{width} - 1), DrawingLimit(int64_t{bottom} - 2), stride};
  gKnots = KnotArrays{pathKnotX, pathKnotY, pathKnotZ};
  BuildCrossfadeTable(gEmitterCrossfade, crossfadeCounter, crossfadeExponent);
  const int32_t satellites = ClampInt(satelliteCount, 0, kMaxSatellites);
  // SplinePoint only reads the knots it is given.
  const KnotArrays loops{const_cast<float*>(loopKnotX), const_cast<float*>(loopKnotY),
                         const_cast<float*>(loopKnotZ)};
  const CalipseCall call{systemSize,    systemRecord,
                         systemType,    systemHueBase,
                         systemHueGain, tableA,
                         table,         orbitSpeed,
                         spreadSpeed,   MakePathValues(knots, pathSteps, pathHueSwing, pathOffset),
                         loopCount,     loops,
                         satellites,    satelliteSelection,
                         satelliteHue,  satelliteCloudRadius};

  const int32_t count = ClampInt(systemCount, 0, kMaxEmitters);
  gField.count = count;
  for (int32_t i = 0; i < count; ++i) {
    CalipseSystemState& s = gCalipseSystems[i];
    s.inverseSize = 1 / systemSize[i];
    ToViewSpace(viewMatrix, eyeX, eyeY, eyeZ, systemX[i], systemY[i], systemZ[i], gField.view[i]);
    TurnSystem(systemRecord + static_cast<int64_t>(i) * kRecordFields, s);
  }
  PlaceSatellites(satellites, satelliteAngle, satelliteAngularSpeed, satelliteHeight,
                  satelliteOrbitRadius);
  WeighEmitters(systemSize, 0.3f, 2.0f);

  // Without systems there is nothing to give birth to or draw around.
  if (count > 0) {
    AdvanceParticles(call, particleCount, particleLong, particleSingle);
    DrawParticles(projection, particleCount, particleLong, particleSingle);
  }
  FlushPlotList(frame + 2 * static_cast<int64_t>(stride) + 1, gPlotList.fill);
}
