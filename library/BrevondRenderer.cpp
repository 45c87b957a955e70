// The Brevond renderer: particles are born near the start of a closed spline
// path, each on a circle around its path point, and travel along the path
// while they fade. Ring particles gather at slowly turning spokes whose spread
// breathes; free particles sit at random angles and creep backwards. The hue
// follows the position along the path, one turn of the wheel per circuit.
#include "library/BrevondRenderer.h"

#include <cmath>

#include "library/DoubleTrig.h"
#include "library/HueCone.h"
#include "library/PlotList.h"
#include "library/RandomTable.h"
#include "library/RuvoM6.h"
#include "library/Truncate.h"

namespace ruvo {

BrevondState gBrevond;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kFullLife = 4095;
constexpr float kFreeSpeed = -0.000125f;
constexpr int32_t kTopLevel = kConeLevels - 1;
// Beyond this many circuits in one frame the position is reduced at once
// instead of circuit by circuit, so a huge or infinite speed cannot hang.
constexpr float kStepwiseCircuits = 64.0f;

struct ParticleArrays {
  int32_t* life;
  int32_t* fade;
  float* position;
  float* speed;
  float* ringX;
  float* ringY;
  float* depth;
};

struct RingPattern {
  int32_t spokes;
  int32_t freeShare;
  float ringRadius;
  float speedFactor;
  float spokeStep;
  double clustering;  // the exponent of this frame
};

void ResetBrevond() {
  gBrevond.spinAngle = 0.0f;
  gBrevond.pulseAngle = 0.0f;
  for (float& entry : gBrevond.startTable) {
    entry = static_cast<float>(3.0 * std::pow(LibraryRand() / 32768.0, 6.0));
  }
}

void BuildViewKnots(int32_t knots, const float* knotX, const float* knotY, const float* knotZ,
                    float eyeX, float eyeY, float eyeZ, const float* m) {
  for (int32_t i = 0; i < knots; ++i) {
    const float dx = knotX[i] - eyeX, dy = knotY[i] - eyeY, dz = knotZ[i] - eyeZ;
    gBrevond.viewX[i] = m[0] * dx + m[1] * dy + m[2] * dz;
    gBrevond.viewY[i] = m[3] * dx + m[4] * dy + m[5] * dz;
    gBrevond.viewZ[i] = m[6] * dx + m[7] * dy + m[8] * dz;
  }
  for (int32_t i = 0; i < 4; ++i) {
    gBrevond.viewX[knots + i] = gBrevond.viewX[i];
    gBrevond.viewY[knots + i] = gBrevond.viewY[i];
    gBrevond.viewZ[knots + i] = gBrevond.viewZ[i];
  }
}

float TurnAngle(float angle, float step) {
  angle += step;
  if (angle >= kTwoPi) angle -= kTwoPi;
  return angle;
}

void Rebirth(const ParticleArrays& a, int32_t i, const RingPattern& ring) {
  const int32_t n = (RandomInt() & 15) + 1;
  a.fade[i] = 16 * n;
  float t;
  double angle;
  if (RandomInt() < ring.freeShare) {
    a.speed[i] = kFreeSpeed;
    const int32_t k = TruncToInt(24.0 * std::pow(RandomUnit(), 5.0));  // mostly near 0
    t = static_cast<float>(k) / 12.0f;
    angle = kTwoPi * RandomUnit();
  } else {
    a.speed[i] = static_cast<float>(n + 4) * ring.speedFactor * 0.01f;
    t = gBrevond.startTable[RandomInt()];
    const int32_t spoke = TruncToInt(RandomUnit() * ring.spokes);
    // Even particles gather on one side of their spoke, odd ones on the other.
    const double side = (i % 2 == 0) ? -0.5 : 0.5;
    angle = gBrevond.spinAngle +
            ring.spokeStep * (spoke + side * std::pow(RandomUnit(), ring.clustering));
  }
  // Later births along the path start dimmer.
  a.life[i] = kFullLife + TruncToInt(-t * 4096.0f / 3.0f);
  a.position[i] = t;
  a.ringX[i] = static_cast<float>(Cos(angle) * ring.ringRadius);
  a.ringY[i] = static_cast<float>(Sin(angle) * ring.ringRadius);
  a.depth[i] = 0.0f;
}

float WrapOnCircuit(float position, float knots) {
  if (position >= knots * kStepwiseCircuits) position = std::fmod(position, knots);
  while (position >= knots) position -= knots;
  return position;
}

}  // namespace

void BrevondSplinePoint(float& x, float& y, float& z, float t, int32_t i0, int32_t i1, int32_t i2,
                        int32_t i3) {
  const float u = 1.0f - t, t2 = t * t, t3 = t2 * t;
  const float w0 = u * u * u;
  const float w1 = 3.0f * t3 - 6.0f * t2 + 4.0f;
  const float w2 = -3.0f * t3 + 3.0f * t2 + 3.0f * t + 1.0f;
  const float w3 = t3;
  const BrevondState& v = gBrevond;
  x = (w0 * v.viewX[i0] + w1 * v.viewX[i1] + w2 * v.viewX[i2] + w3 * v.viewX[i3]) / 6.0f;
  y = (w0 * v.viewY[i0] + w1 * v.viewY[i1] + w2 * v.viewY[i2] + w3 * v.viewY[i3]) / 6.0f;
  z = (w0 * v.viewZ[i0] + w1 * v.viewZ[i1] + w2 * v.viewZ[i2] + w3 * v.viewZ[i3]) / 6.0f;
}

}  // namespace ruvo

extern "C" RUVOM6_API void SetBrightBrevondC(
    int32_t centreX, int32_t centreY, int32_t width, int32_t stride, int32_t bottom,
    uint32_t* frame, const uint32_t* table, int32_t knots, const float* knotX, const float* knotY,
    const float* knotZ, float scale, float eyeX, float eyeY, float eyeZ, const float* viewMatrix,
    int32_t reset, int32_t particleCount, int32_t spokes, int32_t freeShare, float ringRadius,
    float speedFactor, float spin, float clustering, float pulseRate, int32_t* life, int32_t* fade,
    float* position, float* speed, float* ringX, float* ringY, float* depth, int32_t /*unused33*/,
    int32_t /*unused34*/, int32_t /*unused35*/, int32_t /*unused36*/, int32_t /*unused37*/,
    int32_t /*unused38*/, int32_t /*unused39*/, int32_t /*unused40*/, int32_t /*unused41*/) {
  using namespace ruvo;
  // This renderer tests its own limits and leaves the shared plot statics as
  // they were. A limit of 0 or less draws nothing.
  ResetPlotList();
  uint32_t* const origin = frame + 2 * stride + 1;  // plot point (0, 0) is pixel (1, 2)
  const int32_t xLimit = width - 1 > 0 ? width - 1 : 0;
  const int32_t yLimit = bottom - 2 > 0 ? bottom - 2 : 0;

  if (reset == 1) ResetBrevond();
  // The view knots hold at most kBrevondMaxKnots; without a knot there is no
  // path, and the particles neither move nor draw.
  if (knots > kBrevondMaxKnots) knots = kBrevondMaxKnots;
  if (knots >= 1) BuildViewKnots(knots, knotX, knotY, knotZ, eyeX, eyeY, eyeZ, viewMatrix);
  gBrevond.spinAngle = TurnAngle(gBrevond.spinAngle, spin);
  gBrevond.pulseAngle = TurnAngle(gBrevond.pulseAngle, pulseRate);

  if (knots >= 1) {
    if (spokes < 1) spokes = 1;
    const float knotCount = static_cast<float>(knots);
    const float hueScale = 1024.0f / knotCount;
    const RingPattern ring{spokes,
                           freeShare,
                           ringRadius,
                           speedFactor,
                           kTwoPi / static_cast<float>(spokes),
                           (Cos(gBrevond.pulseAngle) + 1.0) * clustering * 0.5 + 1.0};
    const ParticleArrays a{life, fade, position, speed, ringX, ringY, depth};

    for (int32_t i = 0; i < particleCount; ++i) {
      if (life[i] <= 0) Rebirth(a, i, ring);
      const float t = WrapOnCircuit(position[i] + speed[i], knotCount);
      position[i] = t;

      // Positions at or below 0 (free particles creeping back past the
      // start) are not drawn but keep ageing.
      if (t > 0.0f) {
        const int32_t m = TruncToInt(t);
        float px, py, pz;
        BrevondSplinePoint(px, py, pz, t - static_cast<float>(m), m, m + 1, m + 2, m + 3);
        const float z = pz + depth[i];
        if (z > 0.0f) {
          const float f = scale / z;
          const int32_t x = TruncToInt((px + ringX[i]) * f + static_cast<float>(centreX));
          if (InPlotRange(x, xLimit)) {
            const int32_t y = TruncToInt(static_cast<float>(centreY) - (py + ringY[i]) * f);
            if (InPlotRange(y, yLimit)) {
              // A life above the full 4095 that a caller started with is
              // held at the top level instead of reading the next row.
              const int32_t level = life[i] >> 6 < kTopLevel ? life[i] >> 6 : kTopLevel;
              const int32_t row = TruncToInt(t * hueScale) & (kHueRows - 1);
              const uint32_t colour = table[row * kConeLevels + level];
              AppendPlot(y * stride + x, ColourBrightness(colour), colour);
            }
          }
        }
      }
      life[i] -= fade[i];
    }
  }

  FlushPlotList(origin, gPlotList.fill);
}
