// The Morvane renderer: fixed attractors pull a cloud of particles; each
// particle is projected in perspective and coloured by one chosen quantity of
// its motion, and the attractors are drawn as star sprites.
#include <cmath>

#include "library/CreditsBackdrop.h"
#include "library/HueCone.h"
#include "library/LibraryStatics.h"
#include "library/PlotList.h"
#include "library/RuvoM6.h"
#include "library/Truncate.h"
#include "library/WeightedEmitters.h"

namespace ruvo {
namespace {

enum AttractorField : int32_t {
  kAttractorX,
  kAttractorY,
  kAttractorZ,
  kStrength,
  kAttractorFields
};

enum ParticleField : int32_t {
  kX,
  kY,
  kZ,
  kVelocityX,
  kVelocityY,
  kVelocityZ,
  kSpeed,
  kPreviousSpeed,
  kParticleFields,
};

constexpr int32_t kTopLevel = kConeLevels - 1;

// Colour sources 0 distance from the origin, 1 speed, 2 change of speed and 3
// (any other value) change of distance. The hue is in table-index units (64
// per row); these are the multipliers of the hue and level gains. Being
// powers of two they scale the product of quantity and gain exactly.
struct SourceScale {
  float hue;
  float level;
};
constexpr SourceScale kSourceScales[] = {
    {1.0f, 1.0f / 64.0f}, {64.0f, 1.0f}, {512.0f, 8.0f}, {64.0f, 1.0f}};
constexpr int32_t kDistanceChangeSource = 3;

int32_t ScaledLength(const float* v, float factor) { return TruncToInt(VectorLength(v) * factor); }

// (|p| - |p - v|) * factor: how far the last step carried the particle away
// from the origin.
int32_t ScaledLengthChange(const float* p, const float* v, float factor) {
  const float before[3] = {p[0] - v[0], p[1] - v[1], p[2] - v[2]};
  return TruncToInt((VectorLength(p) - VectorLength(before)) * factor);
}

// The quantities, the gains and their products are 32-bit reals.
int32_t SourceValue(const float* particle, int32_t source, int32_t gain, bool hue) {
  if (source < 0 || source > kDistanceChangeSource) source = kDistanceChangeSource;
  const SourceScale& scale = kSourceScales[source];
  const float factor = static_cast<float>(gain) * (hue ? scale.hue : scale.level);
  switch (source) {
    case 0:
      return ScaledLength(particle + kX, factor);
    case 1:
      return TruncToInt(particle[kSpeed] * factor);
    case 2:
      return TruncToInt((particle[kSpeed] - particle[kPreviousSpeed]) * factor);
    default:
      return ScaledLengthChange(particle + kX, particle + kVelocityX, factor);
  }
}

// Level wrap 1 takes levels outside 0..63 modulo 64; otherwise they are held
// at the nearer end, so no level reads outside its row.
int32_t BoundLevel(int32_t level, int32_t levelWrap) {
  if (level >= 0 && level <= kTopLevel) return level;
  if (levelWrap == 1) return level & kTopLevel;
  return level > kTopLevel ? kTopLevel : 0;
}

// The start of the hue-cone row of a hue: keeping 16 bits wraps rows modulo
// 1024 in either direction. Unsigned, so that no sum can overflow.
uint32_t RowStart(int32_t baseRow, int32_t hue, int32_t rowOffset) {
  return (static_cast<uint32_t>(baseRow) * kConeLevels + static_cast<uint32_t>(hue) +
          static_cast<uint32_t>(rowOffset) * kConeLevels) &
         0xFFC0u;
}

void PlotAttractorSprites(int32_t centreX, int32_t centreY, int32_t attractorCount,
                          const float* attractors, int32_t baseRow, float scale,
                          int32_t spriteDivisor) {
  if (spriteDivisor <= 0) return;
  const int32_t colourIndex = static_cast<int32_t>(RowStart(baseRow, 0, 0));
  for (int32_t a = 0; a < attractorCount; ++a) {
    const float* attractor = attractors + a * kAttractorFields;
    const float z = attractor[kAttractorZ];
    // A smaller value draws a larger sprite: far attractors and large divisors grow.
    const float value = (4.0f / static_cast<float>(spriteDivisor)) / z;
    const int32_t x = TruncToInt(attractor[kAttractorX] / z * scale + static_cast<float>(centreX));
    const int32_t y = TruncToInt(attractor[kAttractorY] / z * scale + static_cast<float>(centreY));
    PlotStarSprite(x, y, value, colourIndex);
  }
}

// Pulls every particle towards every attractor with strength * d / |d|^2,
// then moves it, then records its speed and the speed of the frame before.
void AdvanceAttractorParticles(int32_t attractorCount, const float* attractors,
                               int32_t particleCount, float* particles) {
  for (int32_t i = 0; i < particleCount; ++i) {
    float* p = particles + i * kParticleFields;
    for (int32_t a = 0; a < attractorCount; ++a) {
      const float* attractor = attractors + a * kAttractorFields;
      const float dx = attractor[kAttractorX] - p[kX];
      const float dy = attractor[kAttractorY] - p[kY];
      const float dz = attractor[kAttractorZ] - p[kZ];
      const float q = dz * dz + dy * dy + dx * dx;
      const float f = attractor[kStrength] / q;
      // A particle on the attractor (or so close that the pull overflows) has
      // no finite pull from it; skipping it keeps the particle from turning
      // into NaN for good.
      if (!std::isfinite(f)) continue;
      p[kVelocityX] += f * dx;
      p[kVelocityY] += f * dy;
      p[kVelocityZ] += f * dz;
    }
    p[kX] += p[kVelocityX];
    p[kY] += p[kVelocityY];
    p[kZ] += p[kVelocityZ];
  }
  for (int32_t i = 0; i < particleCount; ++i) {
    float* p = particles + i * kParticleFields;
    p[kPreviousSpeed] = p[kSpeed];
    p[kSpeed] = std::sqrt(p[kVelocityX] * p[kVelocityX] + p[kVelocityY] * p[kVelocityY] +
                          p[kVelocityZ] * p[kVelocityZ]);
  }
}

void AppendConeColour(int32_t pixelIndex, uint32_t rowStart, int32_t level) {
  const uint32_t colour = gPlot.colourTable[rowStart + static_cast<uint32_t>(level)];
  AppendPlot(pixelIndex, ColourBrightness(colour), colour);
}

}  // namespace
}  // namespace ruvo

extern "C" RUVOM6_API void SetBrightMorvane(
    int32_t centreX, int32_t centreY, int32_t width, int32_t stride, int32_t bottom,
    uint32_t* frame, const uint32_t* table, int32_t attractorCount, const float* attractors,
    int32_t particleCount, float* particles, int32_t baseRow, int32_t hueGain, int32_t levelGain,
    int32_t hueSource, int32_t levelSource, int32_t levelWrap, float scale, int32_t spriteDivisor,
    int32_t secondImage, int32_t secondHueOffset, float secondShift) {
  using namespace ruvo;
  SetPlotStatics(width - 1, bottom - 2, stride, table);
  ResetPlotList();

  PlotAttractorSprites(centreX, centreY, attractorCount, attractors, baseRow, scale, spriteDivisor);
  AdvanceAttractorParticles(attractorCount, attractors, particleCount, particles);

  for (int32_t i = 0; i < particleCount; ++i) {
    const float* p = particles + i * kParticleFields;
    if (!(p[kZ] > 0.0f)) continue;
    const float s = scale / p[kZ];
    const int32_t y = TruncToInt(p[kY] * s + static_cast<float>(centreY));
    if (!InPlotRange(y, gPlot.yLimit)) continue;
    const int32_t x = TruncToInt(p[kX] * s + static_cast<float>(centreX));
    if (!InPlotRange(x, gPlot.xLimit)) continue;

    const int32_t hue = SourceValue(p, hueSource, hueGain, true);
    const int32_t level = BoundLevel(SourceValue(p, levelSource, levelGain, false), levelWrap);
    AppendConeColour(y * gPlot.rowStride + x, RowStart(baseRow, hue, 0), level);

    if (secondImage == 1) {
      const int32_t x2 = TruncToInt((p[kX] - secondShift) * s + static_cast<float>(centreX));
      if (InPlotRange(x2, gPlot.xLimit)) {
        AppendConeColour(y * gPlot.rowStride + x2, RowStart(baseRow, hue, secondHueOffset), level);
      }
    }
  }

  // Plot point (0, 0) is frame pixel (1, 2).
  FlushPlotList(frame + 2 * stride + 1, gPlotList.fill);
}
