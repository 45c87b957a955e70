// The Velnor renderer: stars are born at random points of a closed spline
// path, leave it with a random dispersion velocity and an optional push away
// from the path, fall under a constant acceleration while the field moves
// towards the viewer, fade from their birth level and are born again when
// their life, drawn from a geometric distribution, runs out.
#include "library/VelnorRenderer.h"

#include <cstdlib>

#include "library/BurstVelocity.h"
#include "library/DoubleTrig.h"
#include "library/LibraryStatics.h"
#include "library/PlotList.h"
#include "library/RandomTable.h"
#include "library/RuvoM6.h"
#include "library/SplinePath.h"
#include "library/Truncate.h"

namespace ruvo {

VelnorState gVelnor{{}, 0, -64, {}};

namespace {

enum StarLongField : int32_t { kLife, kHueRow, kLevel = 3, kStarLongFields = 4 };
enum StarSingleField : int32_t {
  kX,
  kY,
  kZ,
  kVelocityX,
  kVelocityY,
  kVelocityZ,
  kStarSingleFields = 8
};

constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kKeyStep = 32;        // survival change (in 1/32768) that rebuilds the lives
constexpr int32_t kCertainKey = 32767;  // survival 1: stars that never die in practice
constexpr int32_t kNearlyCertainKey = 32735;
constexpr int32_t kLongestDrawnLife = 4096;
constexpr int32_t kEndlessLife = 1000000;
constexpr int32_t kRowMask = 0xFFC0;  // level 0 of a hue row (a multiple of 64 below 65536)
constexpr int32_t kLevelUnit = 64;    // the level is kept in 64ths

// One life for the given survival key.
int32_t DrawLife(int32_t key) {
  if (key >= kCertainKey) return kEndlessLife;
  if (key >= kNearlyCertainKey) return (RandomInt() & 4095) + 1024;
  if (key == 0) return 1;
  // A geometric life: the draws up to and including the first that survives
  // no longer (one not below the key), at most 4096.
  int32_t draws = 1;
  while (RandomInt() < key && draws < kLongestDrawnLife) ++draws;
  return draws;
}

void UpdateLifeTable(float survival) {
  VelnorState& v = gVelnor;
  const int32_t key = TruncToInt(survival * 32768);
  if (std::llabs(int64_t{key} - v.survivalKey) < kKeyStep) return;
  v.survivalKey = key;
  for (int32_t& life : v.lifeTable) life = DrawLife(key);
}

// The per-call values of a star's birth.
struct Birth {
  int32_t knots;
  float inverseKnots;  // 1 / knots
  float drawScale;     // steps / 32768
  float pathScale;     // knots / steps
  float offset;        // in knots
  float spreadSpeed;
  float pathPush;
  int32_t dispersionType;
  int32_t headStart;
};

// Places a star at a random point of the path with its birth velocity;
// returns its position along the circuit (0..1) and sets its birth level.
float RespawnSplineStar(const Birth& b, float* star, int32_t& level) {
  const float c = gVelnor.crossfade[RandomInt() >> 4];
  const int32_t t = TruncToInt(RandomInt() * b.drawScale);
  const float s = (t + c) * b.pathScale + b.offset;
  float x, y, z;
  const float position = ClosedPathPoint(s, b.knots, x, y, z) * b.inverseKnots;
  level = TruncToInt(c * 63) & 63;
  star[kX] = x;
  star[kY] = y;
  star[kZ] = z;
  float* v = star + kVelocityX;
  ShapeVelocity(v[0], v[1], v[2], b.spreadSpeed, b.dispersionType);
  if (b.pathPush > 0) {
    v[0] += b.pathPush * x;
    v[1] += b.pathPush * y;
    v[2] += (z - 1) * b.pathPush;
  }
  if (b.headStart > 0) {
    for (int32_t a = 0; a < 3; ++a) star[kX + a] += b.headStart * v[a];
  }
  return position;
}

}  // namespace

}  // namespace ruvo

extern "C" RUVOM6_API void SetBrightVelnor(
    int32_t halfWidth, int32_t halfHeight, int32_t width, int32_t stride, int32_t top,
    int32_t height, uint32_t* frame, const uint32_t* table, int32_t starCount, int32_t* starLong,
    float* starSingle, float* knotX, float* knotY, float* knotZ, float forwardSpeed, float survival,
    float hueCentre, float fall, int32_t hueSwing, int32_t dispersionType, int32_t headStart,
    int32_t fade, int32_t crossfadeSwitch, int32_t knots, int32_t pathSteps,
    float crossfadeExponent, float pathOffset, float spreadSpeed, float pathPush,
    int32_t /*unused*/) {
  using namespace ruvo;
  ResetPlotList();
  const int32_t xLimit = DrawingLimit(int64_t{width} - 1);
  const int32_t yLimit = DrawingLimit(int64_t{height} - top - 1);
  uint32_t* origin = frame + (int64_t{top} + 1) * stride + 1;
  gKnots = KnotArrays{knotX, knotY, knotZ};
  const float k = static_cast<float>(knots), steps = static_cast<float>(pathSteps);
  const Birth birth{knots,       1 / k,    steps / 32768,  k / steps, pathOffset,
                    spreadSpeed, pathPush, dispersionType, headStart};

  UpdateLifeTable(survival);
  int32_t rebuild = crossfadeSwitch;  // 0 rebuilds the crossfade table
  BuildCrossfadeTable(gVelnor.crossfade, &rebuild, crossfadeExponent);

  // The hue swings around the centre by half the (even) swing either way.
  const double swing = static_cast<double>(hueSwing & -2) * 32;
  const float centreIndex = hueCentre * 64;
  const float fw = static_cast<float>(halfWidth), fh = static_cast<float>(halfHeight);
  for (int32_t n = 0; n < starCount; ++n) {
    int32_t* l = starLong + static_cast<int64_t>(n) * kStarLongFields;
    float* s = starSingle + static_cast<int64_t>(n) * kStarSingleFields;
    if (l[kLife] == 0) {
      // Born again this frame; shown from the next one.
      VelnorState& v = gVelnor;
      l[kLife] = v.lifeTable[v.lifeCursor];
      v.lifeCursor = (v.lifeCursor + 1) & (kLifeTableEntries - 1);
      int32_t level;
      const float position = RespawnSplineStar(birth, s, level);
      l[kHueRow] = TruncToInt(Sin(position * kTwoPi) * swing + centreIndex) & kRowMask;
      l[kLevel] = level * kLevelUnit;
      continue;
    }
    s[kVelocityY] += fall;
    s[kX] += s[kVelocityX];
    s[kY] += s[kVelocityY];
    s[kZ] = s[kZ] + s[kVelocityZ] - forwardSpeed;
    l[kLife] -= 1;
    if (l[kLevel] > kLevelUnit) {
      l[kLevel] =
          static_cast<int32_t>(static_cast<uint32_t>(l[kLevel]) - static_cast<uint32_t>(fade));
    }
    if (!(s[kZ] > 0)) continue;
    const float depth = 1 / s[kZ];
    const int32_t x = TruncToInt((depth * s[kX] + 1) * fw);
    if (!InPlotRange(x, xLimit)) continue;
    const int32_t y = TruncToInt((depth * s[kY] + 1) * fh);
    if (!InPlotRange(y, yLimit)) continue;
    // The level wraps within its row; the row is held to the table's rows.
    const uint32_t colour = table[((l[kLevel] >> 6) & 63) + (l[kHueRow] & kRowMask)];
    AppendPlot(static_cast<int32_t>(static_cast<int64_t>(y) * stride + x), ColourBrightness(colour),
               colour);
  }
  FlushPlotList(origin, gPlotList.fill);
}
