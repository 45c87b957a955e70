// The Quellan renderer: particles leave weighted emitters in straight lines
// and are drawn point-symmetric about their emitter. Each emitter emits in
// one of five manners (along a spline path, on rotating orbit arms, in a
// turning and shrinking direction, by a walk over the corners of a small
// solid, or as a plain burst of a dispersion type); now and then a particle
// leaves as a flat ring particle in the emitter's own colour instead.
#include "library/QuellanRenderer.h"

#include "library/BurstVelocity.h"
#include "library/Clamp.h"
#include "library/CrossfadeTable.h"
#include "library/DoubleTrig.h"
#include "library/HueCone.h"
#include "library/LibraryStatics.h"
#include "library/PlotList.h"
#include "library/RandomTable.h"
#include "library/RuvoM6.h"
#include "library/SplinePath.h"
#include "library/Truncate.h"

namespace ruvo {

QuellanEmitterState gQuellanEmitters[kMaxEmitters];

namespace {

enum ParticleLongField : int32_t { kLife, kEmitter, kColour, kBrightness, kParticleLongFields };
enum ParticleSingleField : int32_t { kOffset = 0, kVelocity = 3, kParticleSingleFields = 8 };

// Emitter modes, tested as bits in this order; any other value is the
// dispersion type of a plain burst.
constexpr int32_t kPathMode = 0x20;
constexpr int32_t kOrbitMode = 0x40;
constexpr int32_t kTurningMode = 0x80;
constexpr int32_t kSolidMode = 0x100;

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kArmPhaseStep = 0.0015707964f;
constexpr float kTableAngle = 0.0001917476f;         // 2 pi / 32768
constexpr double kQuarterTurn = 1.5707963705062866;  // pi / 2 as a float
constexpr float kTenthDegree = 0.0017453292780017623f;
constexpr int32_t kFactorMask = 4095;  // random factor tables hold 4096 entries
constexpr int32_t kLastFactor = 4095;  // sizes the turning direction and the solid
constexpr int64_t kRingDue = 32768;
constexpr int32_t kTopLevel = kConeLevels - 1;
constexpr float kNormaliseGuard = 0.000000001f;

// The corners of the solid of a walk, as multiples of its size s, and the
// fraction of the way to a corner that one emission moves.
struct Solid {
  float step;
  float corners[kMaxSolidCorners][3];
};
constexpr Solid kSolids[] = {
    {0.5f, {{0, 0, 1}, {0, 1, 0}, {1, -0.5f, 0}, {-1, -0.5f, 0}}},
    {0.55f, {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}},
    {0.6f, {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -0.5f}}},
    {0.66666f, {{0, 0, 1}, {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {0, 0, -1}, {0, 0, 0}}},
};
constexpr int32_t kFewestCorners = 4;

// The arguments that the emission manners read, for one call.
struct QuellanCall {
  const float* size;
  const int32_t* hueBase;
  const float* hueGain;
  const float* tableA;
  float baseSpeed;
  int32_t turn;
  float shrink;   // of the turning direction per emission
  float turnCos;  // of the turning direction's turn per emission
  float turnSin;
  int64_t directionRenewal;  // the direction counter starts afresh above this
  PathValues path;
};

// What an emission gives besides the offset.
struct Tint {
  int32_t hue;
  int32_t level;
};

// Frames of life, held to the largest whole number when the life factor is
// too large for one (a negative life would never end).
int32_t LifeFrames(double frames) {
  if (frames >= 2147483647.0) return INT32_MAX;
  return TruncToInt(frames);
}

void Scale(float* v, float factor) {
  v[0] *= factor;
  v[1] *= factor;
  v[2] *= factor;
}

Tint EmitAlongPath(const QuellanCall& c, float* offset, float size, int32_t hueBase) {
  const float position =
      RandomPathPoint(c.path, gEmitterCrossfade, offset[0], offset[1], offset[2]);
  // With a turn, the table A entry and the level follow the position along
  // the path (turn times per circuit); without one they are drawn at random.
  const int32_t r =
      c.turn != 0 ? TruncToInt(position * c.path.inverseKnots * c.turn * 4095) : RandomInt();
  const int32_t rb = r & kFactorMask;
  float speed = (c.baseSpeed + c.tableA[rb]) * size;
  speed = speed / (VectorLength(offset) + kNormaliseGuard);
  Scale(offset, speed);
  return Tint{PathSwingHue(c.path, position, hueBase), kTopLevel - (rb >> 6)};
}

// A point on one of the emitter's rotating orbit arms, scattered about it;
// radius gets what is left of the scatter for a stored seed point.
Tint EmitArmPoint(const QuellanCall& c, int32_t e, float* offset, float& radius) {
  const QuellanEmitterState& s = gQuellanEmitters[e];
  const float size = c.size[e];
  const int32_t k = TruncToInt(RandomUnit() * s.armCount);
  const int32_t rb = RandomInt() & kFactorMask;
  const float rho = c.tableA[rb] * size;
  const float theta = s.swirlStep * s.inverseSize * rho + s.armPhase + k * s.armStep;
  // A circle in the x-z plane: the arm's plane turned a quarter turn about x.
  const float ringX = static_cast<float>(Cos(theta) * rho);
  const float ringY = static_cast<float>(Cos(kQuarterTurn) * Sin(theta) * rho);
  const float ringZ = static_cast<float>(Sin(kQuarterTurn) * Sin(theta) * rho);
  const float q = (size - rho) * s.inverseSize;
  const float spread = (size - rho) * q * 0.4f;
  const double w = RandomUnit();
  const float j = static_cast<float>(w * spread);
  radius = spread - j;
  ShapeVelocity(offset[0], offset[1], offset[2], j, 0);
  offset[0] += ringX;
  offset[1] += ringY;
  offset[2] += ringZ;
  const int32_t top = TruncToInt(q * 64);
  return Tint{HueOf(TruncToInt(rho * c.hueGain[e]), c.hueBase[e]), top - TruncToInt(top * w)};
}

// A point scattered about one of the emitter's stored seed points.
Tint EmitAroundStoredPoint(int32_t e, float* offset) {
  const StoredPoint& p = gQuellanEmitters[e].stored[RandomInt() & (kStoredPoints - 1)];
  const int32_t r2 = RandomInt();
  ShapeVelocity(offset[0], offset[1], offset[2], r2 / 32768.0f * p.scatter, 0);
  offset[0] += p.x;
  offset[1] += p.y;
  offset[2] += p.z;
  return Tint{p.hue, kTopLevel - (r2 >> 9)};
}

Tint EmitOrbit(const QuellanCall& c, int32_t e, float* offset, int32_t manner) {
  if (manner == 1) {
    float unusedRadius;
    return EmitArmPoint(c, e, offset, unusedRadius);
  }
  return EmitAroundStoredPoint(e, offset);
}

// The emitter's direction, drawn afresh every so many emissions and in
// between shrunk and turned about the y axis.
Tint EmitPrecessing(const QuellanCall& c, int32_t e, float* offset) {
  QuellanEmitterState& s = gQuellanEmitters[e];
  const float size = c.size[e];
  float* d = s.direction;
  if (s.directionCounter == 0) {
    s.directionLength = size * c.tableA[kLastFactor];
    ShapeVelocity(d[0], d[1], d[2], s.directionLength, 0);
  } else {
    s.directionLength *= c.shrink;
    Scale(d, c.shrink);
    const float x = d[0], z = d[2];
    d[0] = x * c.turnCos - z * c.turnSin;
    d[2] = z * c.turnCos + x * c.turnSin;
  }
  s.directionCounter = s.directionCounter > c.directionRenewal ? 0 : s.directionCounter + 1;
  offset[0] = d[0];
  offset[1] = d[1];
  offset[2] = d[2];
  return Tint{HueOf(TruncToInt(c.hueGain[e] * s.directionLength), c.hueBase[e]),
              TruncToInt((size - s.directionLength) * s.inverseSize * 64)};
}

// A chaos-game walk: every emission moves the walk point part of the way
// towards a random corner of the emitter's solid, chosen on its first use.
Tint EmitPolyhedron(const QuellanCall& c, int32_t e, float* offset) {
  QuellanEmitterState& s = gQuellanEmitters[e];
  const float size = c.size[e];
  if (s.cornerCount == 0) {
    s.cornerCount = (RandomInt() & 3) + kFewestCorners;
    const Solid& solid = kSolids[s.cornerCount - kFewestCorners];
    const float edge = size * c.tableA[kLastFactor] * 0.63f;
    for (int32_t i = 0; i < s.cornerCount; ++i) {
      for (int32_t a = 0; a < 3; ++a) s.corners[i][a] = edge * solid.corners[i][a];
    }
    s.solidStep = solid.step;
    for (int32_t a = 0; a < 3; ++a) s.walk[a] = s.corners[0][a];
  }
  const float* corner = s.corners[RandomInt() % s.cornerCount];
  for (int32_t a = 0; a < 3; ++a) s.walk[a] += (corner[a] - s.walk[a]) * s.solidStep;
  for (int32_t a = 0; a < 3; ++a) offset[a] = s.walk[a];
  const float distance = VectorLength(s.walk);
  return Tint{HueOf(TruncToInt(distance * c.hueGain[e]), c.hueBase[e]),
              TruncToInt((size - distance) * s.inverseSize * 64)};
}

// A plain burst: a spark of the emitter's dispersion type. A type that the
// shapes do not know leaves the offset as it was.
Tint EmitBurst(const QuellanCall& c, int32_t e, float* offset, int32_t dispersionType) {
  const int32_t rb = RandomInt() & kFactorMask;
  const float speed = (c.baseSpeed + c.tableA[rb]) * c.size[e];
  ShapeVelocity(offset[0], offset[1], offset[2], speed, dispersionType);
  return Tint{HueOf(TruncToInt(speed * c.hueGain[e]), c.hueBase[e]), kTopLevel - (rb >> 6)};
}

// New orbit arms and seed points for emitter e.
void ResetEmitter(const QuellanCall& c, int32_t e) {
  QuellanEmitterState& s = gQuellanEmitters[e];
  s.inverseSize = 1 / c.size[e];
  s.armCount = (RandomInt() & 7) + 1;
  s.armPhase = 1.0f;
  s.armStep = kPi / s.armCount;
  s.swirlStep = kTwoPi / s.armCount;
  for (StoredPoint& p : s.stored) {
    float position[3];
    p.hue = EmitArmPoint(c, e, position, p.scatter).hue;
    float scatter[3];
    ShapeVelocity(scatter[0], scatter[1], scatter[2], p.scatter, 0);
    p.x = position[0] + scatter[0];
    p.y = position[1] + scatter[1];
    p.z = position[2] + scatter[2];
    p.scatter *= 0.33f;
  }
}

struct RingParticles {
  const float* tableB;
  const int32_t* colour;
  float speed;
  int32_t rate;
};

// A flat ring particle in the x-y plane around its emitter, moving outwards.
uint32_t EmitRing(const RingParticles& ring, float size, int32_t e, float* offset,
                  float* velocity) {
  const float radius = ring.tableB[RandomInt() & kFactorMask] * size;
  const float phi = RandomInt() * kTableAngle;
  offset[0] = static_cast<float>(Cos(phi) * radius);
  offset[1] = static_cast<float>(Sin(phi) * radius);
  offset[2] = 0.0f;
  velocity[0] = offset[0] * ring.speed;
  velocity[1] = offset[1] * ring.speed;
  velocity[2] = 0.0f;
  return static_cast<uint32_t>(ring.colour[e]);
}

void ReEmitParticles(const QuellanCall& c, const RingParticles& ring, const int32_t* mode,
                     const uint32_t* table, float spreadSpeed, int32_t count, int32_t* longs,
                     float* singles) {
  int64_t ringAccumulator = 0;
  int32_t orbitManner = 1;
  for (int32_t n = 0; n < count; ++n) {
    int32_t* l = longs + static_cast<int64_t>(n) * kParticleLongFields;
    if (l[kLife] != 0) continue;
    float* offset = singles + static_cast<int64_t>(n) * kParticleSingleFields + kOffset;
    float* velocity = offset - kOffset + kVelocity;
    const int32_t e = gField.selection[RandomInt()];
    l[kEmitter] = e;
    l[kLife] = LifeFrames((RandomUnit() + 1) * gField.lifeFactor[e]);
    uint32_t colour;
    ringAccumulator += ring.rate;
    if (ringAccumulator >= kRingDue) {
      ringAccumulator -= kRingDue;
      colour = EmitRing(ring, c.size[e], e, offset, velocity);
    } else {
      Tint tint;
      if (mode[e] & kPathMode) {
        tint = EmitAlongPath(c, offset, c.size[e], c.hueBase[e]);
      } else if (mode[e] & kOrbitMode) {
        tint = EmitOrbit(c, e, offset, orbitManner);
        orbitManner = 1 - orbitManner;
      } else if (mode[e] & kTurningMode) {
        tint = EmitPrecessing(c, e, offset);
      } else if (mode[e] & kSolidMode) {
        tint = EmitPolyhedron(c, e, offset);
      } else {
        tint = EmitBurst(c, e, offset, mode[e]);
      }
      colour = ConeEntry(table, tint.hue, tint.level);
      for (int32_t a = 0; a < 3; ++a) velocity[a] = spreadSpeed * offset[a];
    }
    l[kColour] = static_cast<int32_t>(colour);
    l[kBrightness] = ColourBrightness(colour);
  }
}

void MoveAndDraw(const Projection& projection, int32_t count, int32_t* longs, float* singles) {
  for (int32_t n = 0; n < count; ++n) {
    int32_t* l = longs + static_cast<int64_t>(n) * kParticleLongFields;
    float* offset = singles + static_cast<int64_t>(n) * kParticleSingleFields + kOffset;
    const float* velocity = offset - kOffset + kVelocity;
    for (int32_t a = 0; a < 3; ++a) offset[a] += velocity[a];
    l[kLife] -= 1;
    const int32_t e = l[kEmitter];
    if (e < 0 || e >= gField.count) continue;  // names no emitter of this call
    PlotMirrored(projection, gField.view[e], offset, static_cast<uint32_t>(l[kColour]),
                 l[kBrightness]);
  }
}

}  // namespace

}  // namespace ruvo

extern "C" RUVOM6_API void SetBrightQuellan(
    int32_t centreX, int32_t centreY, int32_t width, int32_t stride, int32_t bottom,
    uint32_t* frame, const uint32_t* table, int32_t emitterCount, const float* emitterX,
    const float* emitterY, const float* emitterZ, const float* emitterSize,
    const int32_t* emitterMode, const int32_t* emitterRingColour, const int32_t* emitterHueBase,
    const float* emitterHueGain, const float* tableA, const float* tableB, int32_t particleCount,
    int32_t* particleLong, float* particleSingle, float scale, float lifeExponent,
    float spreadSpeed, float ringSpeed, int32_t ringRate, float baseSpeed, float pathHueSwing,
    float eyeX, float eyeY, float eyeZ, const float* viewMatrix, int32_t knots, int32_t pathSteps,
    float crossfadeExponent, float pathOffset, int32_t turn, int32_t* crossfadeCounter,
    float* knotX, float* knotY, float* knotZ, int32_t* resetFlag) {
  using namespace ruvo;
  ResetPlotList();
  const Projection projection{
      static_cast<float>(centreX),      static_cast<float>(centreY),       scale,
      DrawingLimit(int64_t{width} - 1), DrawingLimit(int64_t{bottom} - 2), stride};
  const float angle = turn * kTenthDegree;
  const QuellanCall call{emitterSize,
                         emitterHueBase,
                         emitterHueGain,
                         tableA,
                         baseSpeed,
                         turn,
                         1 - pathSteps * 0.001f,
                         static_cast<float>(Cos(angle)),
                         static_cast<float>(Sin(angle)),
                         int64_t{knots} * 8 - 24,
                         MakePathValues(knots, pathSteps, pathHueSwing, pathOffset)};
  gKnots = KnotArrays{knotX, knotY, knotZ};
  BuildCrossfadeTable(gEmitterCrossfade, crossfadeCounter, crossfadeExponent);

  const int32_t count = ClampInt(emitterCount, 0, kMaxEmitters);
  gField.count = count;
  for (int32_t e = 0; e < count; ++e) {
    ToViewSpace(viewMatrix, eyeX, eyeY, eyeZ, emitterX[e], emitterY[e], emitterZ[e],
                gField.view[e]);
  }
  if (*resetFlag == 1) {
    *resetFlag = 0;
    for (int32_t e = 0; e < count; ++e) ResetEmitter(call, e);
  } else {
    for (int32_t e = 0; e < count; ++e) gQuellanEmitters[e].armPhase -= kArmPhaseStep;
  }
  WeighEmitters(emitterSize, lifeExponent, 1.0f);

  // Without emitters there is nothing to emit from or draw around.
  if (count > 0) {
    const RingParticles ring{tableB, emitterRingColour, ringSpeed, ringRate};
    ReEmitParticles(call, ring, emitterMode, table, spreadSpeed, particleCount, particleLong,
                    particleSingle);
    MoveAndDraw(projection, particleCount, particleLong, particleSingle);
  }
  FlushPlotList(frame + 2 * static_cast<int64_t>(stride) + 1, gPlotList.fill);
}
