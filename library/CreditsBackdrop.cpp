// The star field behind the credits window: stars come out of the depth
// towards the viewer, drift along a slowly turning direction and take their
// colours from a band of hue-cone rows that moves along the hue wheel.
#include "library/CreditsBackdrop.h"

#include "library/DoubleTrig.h"
#include "library/HueCone.h"
#include "library/LibraryStatics.h"
#include "library/PlotList.h"
#include "library/RandomTable.h"
#include "library/RuvoM6.h"
#include "library/Truncate.h"

namespace ruvo {
namespace {

constexpr float kPhaseStep = 16.0f;  // a quarter hue row per frame
constexpr float kPhaseWrap = 65536.0f;
constexpr float kAngleStep = 0.0031415927f;  // one turn in 2000 frames
constexpr float kDriftPush = 0.000025f;      // pushes the drift back along the angle
constexpr float kSpawnDrift = 0.005f;
constexpr float kNearestDepth = 0.01f;
constexpr int32_t kRespawnDraw = 32701;  // draws above it respawn: 66 in 32768

// The sprite's rings, from the centre outwards: each is drawn only while the
// depth is below its threshold, and the first ring that fails ends the sprite.
struct SpriteRing {
  double depthBelow;
  int32_t level;
  int32_t pointCount;
  int32_t offsets[4][2];
};

constexpr SpriteRing kSpriteRings[] = {
    {0.9, 45, 2, {{-1, 0}, {1, 0}}},
    {0.8, 45, 2, {{0, -1}, {0, 1}}},
    {0.6, 30, 4, {{-2, 0}, {2, 0}, {0, -2}, {0, 2}}},
    {0.5, 20, 4, {{-4, 0}, {4, 0}, {0, -4}, {0, 4}}},
    {0.4, 15, 4, {{-2, -2}, {-2, 2}, {2, -2}, {2, 2}}},
    {0.3, 10, 4, {{-6, 0}, {6, 0}, {0, -6}, {0, 6}}},
    {0.2, 0, 4, {{-4, -4}, {-4, 4}, {4, -4}, {4, 4}}},
    {0.1, 0, 4, {{-8, 0}, {8, 0}, {0, -8}, {0, 8}}},
};

constexpr int32_t kCentreLevel = 63;

void PushConePoint(int32_t x, int32_t y, int32_t rowStart, int32_t level) {
  const uint32_t colour = gPlot.colourTable[rowStart + level];
  PushPlot(x, y, colour, ColourBrightness(colour));
}

}  // namespace

void PlotStarSprite(int32_t x, int32_t y, float depth, int32_t colourIndex) {
  // Keeping 16 bits wraps the row modulo 1024, so any index stays in the table.
  const int32_t rowStart = colourIndex & 0xFFC0;
  PushConePoint(x, y, rowStart, kCentreLevel);
  for (const SpriteRing& ring : kSpriteRings) {
    if (!(static_cast<double>(depth) < ring.depthBelow)) return;
    for (int32_t p = 0; p < ring.pointCount; ++p) {
      PushConePoint(x + ring.offsets[p][0], y + ring.offsets[p][1], rowStart, ring.level);
    }
  }
}

}  // namespace ruvo

extern "C" RUVOM6_API void DisplayCreditsVelnor(int32_t centreX, int32_t centreY, int32_t width,
                                                int32_t stride, int32_t bottom, uint32_t* frame,
                                                const uint32_t* table, int32_t count, float* stars,
                                                int32_t* colours, float speed, float* huePosition,
                                                float* angle) {
  using namespace ruvo;
  SetPlotStatics(width - 2, bottom - 2, stride, table);
  ResetPlotList();

  float phase = *huePosition + kPhaseStep;
  if (phase >= kPhaseWrap) phase -= kPhaseWrap;
  *huePosition = phase;
  const float turned = *angle + kAngleStep;
  *angle = turned;
  const double c = Cos(turned);
  const double s = Sin(turned);

  for (int32_t i = 0; i < count; ++i) {
    float* star = stars + i * kCreditStarFields;
    star[kStarDriftX] = static_cast<float>(star[kStarDriftX] - kDriftPush * c);
    star[kStarDriftY] = static_cast<float>(star[kStarDriftY] - kDriftPush * s);
    star[kStarX] += star[kStarDriftX];
    star[kStarY] += star[kStarDriftY];
    star[kStarZ] -= speed;

    // The draw is made for every star every frame, so the random table moves
    // on by the same amount whether or not a star is near.
    if (RandomInt() > kRespawnDraw || star[kStarZ] < kNearestDepth) {
      star[kStarX] = static_cast<float>(2.0 * RandomUnit() - 1.0);
      star[kStarY] = static_cast<float>(2.0 * RandomUnit() - 1.0);
      star[kStarZ] = static_cast<float>(0.1f * RandomUnit() + 0.9f);
      star[kStarDriftX] = static_cast<float>(kSpawnDrift * c);
      star[kStarDriftY] = static_cast<float>(kSpawnDrift * s);
      colours[i] = TruncToInt(static_cast<float>((RandomInt() & 63) * kConeLevels) + phase);
    }

    // The depth is at least 0.01 here, so the projection never divides by 0.
    const float k = 1.0f / star[kStarZ];
    const int32_t x = TruncToInt(static_cast<float>(centreX) * (1.0f + star[kStarX] * k));
    const int32_t y = TruncToInt(static_cast<float>(centreY) * (1.0f + star[kStarY] * k));
    PlotStarSprite(x, y, star[kStarZ], colours[i]);
  }

  // Plot point (0, 0) is frame pixel (1, 2).
  FlushPlotList(frame + 2 * stride + 1, gPlotList.fill);
}
