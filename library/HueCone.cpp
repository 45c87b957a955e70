#include "library/HueCone.h"

#include <cmath>

#include "library/RuvoM6.h"
#include "library/Truncate.h"

namespace ruvo {

namespace {

// trunc(bubble position) of the last build, shared by every caller (the
// show's table and the hue wheel's private one alike).
int32_t keptBubblePosition = 0;

// The factors are 32-bit reals; the products they take part in are formed in
// double precision, which is what makes black 50 give 31 dark levels and
// twist 30 a step of 339 (in float both would round up to the next whole).
constexpr float kDarkShare = 0.64f;           // 0.63999999: levels per black percent
constexpr float kWhitenShare = 2.55f;         // 2.5499999: whitening per brightness percent
constexpr float kTwistPerDegree = 725.3333f;  // (1024 / 360) * 255
constexpr double kTwistStepScale = 0.015625;  // 1 / 64
static_assert(static_cast<double>(kTwistPerDegree) == 725.33331298828125);

// Multiplies each of the three low bytes by k / 256 in its own position,
// keeping the bits ((b * k) & 0xFF00) >> 8; the top byte becomes 0. Unsigned
// arithmetic keeps any k (also one out of range) free of overflow.
uint32_t ScaleLowBytes(uint32_t colour, int32_t k) {
  const uint32_t factor = static_cast<uint32_t>(k);
  uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t byte = (colour >> shift) & 0xFF;
    result |= (((byte * factor) & 0xFF00) >> 8) << shift;
  }
  return result;
}

// The 64 level factors of a row: a dark ramp for the first d levels (used
// with ScaleColor), then the whitening curve (used with WhitenColor).
struct LevelFactors {
  int32_t darkCount;
  int32_t factor[kConeLevels];
};

LevelFactors ComputeLevelFactors(int32_t brightness, int32_t black, int32_t bias) {
  LevelFactors levels{};
  const int32_t d = TruncToInt(static_cast<double>(black) * static_cast<double>(kDarkShare));
  const int32_t n = kConeLevels - d;
  const float exponent = 100.0f / static_cast<float>(bias);  // infinite for bias 0
  const float amplitude = static_cast<float>(brightness) * kWhitenShare;
  levels.darkCount = d;
  for (int32_t j = 0; j < kConeLevels; ++j) {
    if (j < d) {
      levels.factor[j] = (j + 1) * 255 / (d + 1);
    } else {
      const double share = static_cast<double>(j - d) / static_cast<double>(n);
      levels.factor[j] = TruncToInt(std::pow(share, static_cast<double>(exponent)) *
                                    static_cast<double>(amplitude));
    }
  }
  return levels;
}

// Hue drift per level in 1/256 wheel units.
int32_t TwistStep(int32_t twist) {
  return TruncToInt(static_cast<double>(twist) * static_cast<double>(kTwistPerDegree) *
                    kTwistStepScale);
}

}  // namespace

uint32_t ScaleColor(uint32_t colour, int32_t k) { return ScaleLowBytes(colour, k); }

uint32_t WhitenColor(uint32_t colour, int32_t k) {
  // The complement's bytes are 255 - b; scaled and added back they move each
  // byte towards 255 and leave the top byte as it was.
  return colour + ScaleLowBytes(~colour, k);
}

}  // namespace ruvo

extern "C" RUVOM6_API void CalcHueConeBrightness(const uint32_t* palette, uint32_t* table,
                                                 int32_t force, int32_t brightness, int32_t black,
                                                 int32_t bias, int32_t twist, float bubbleLevel,
                                                 float bubbleSpan, float bubblePosition) {
  using namespace ruvo;
  const int32_t position = TruncToInt(bubblePosition);
  // Without force the table follows the hue bubble only: rebuilt while the
  // bubble is on and has moved to another whole position.
  if (force != 1 &&
      (!(bubbleLevel > 0.0f) || !(bubbleSpan > 0.0f) || position == keptBubblePosition)) {
    return;
  }
  keptBubblePosition = position;

  const LevelFactors levels = ComputeLevelFactors(brightness, black, bias);
  const uint32_t step = static_cast<uint32_t>(TwistStep(twist));
  for (int32_t row = 0; row < kHueRows; ++row) {
    // The accumulator holds the hue in 1/256 wheel units; it wraps as a
    // 32-bit number and is read with an arithmetic shift.
    uint32_t accumulator = static_cast<uint32_t>(row) * 256u;
    uint32_t* entry = table + row * kConeLevels;
    for (int32_t j = 0; j < kConeLevels; ++j) {
      const uint32_t colour = palette[(static_cast<int32_t>(accumulator) >> 8) & 1023];
      entry[j] = j < levels.darkCount ? ScaleColor(colour, levels.factor[j])
                                      : WhitenColor(colour, levels.factor[j]);
      accumulator += step;
    }
  }
}
