// Random shows within the bounds the program keeps (every setting in its
// range, shells x sparks up to 199,999, the frame values changing every
// frame as property cycling changes them) on small frames whose every buffer
// is sized exactly. Under AddressSanitizer any access outside the caller's
// arrays fails the test; in every build the pixels outside the drawable
// rectangle must stay black and the shell states valid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "library/ShowState.h"
#include "tests/library/RendererTestSupport.h"
#include "tests/support/FireworksShow.h"

namespace ruvo {
namespace {

using test::FireworksProps;
using test::FireworksShow;
using test::FrameValues;

// The settings' own units on top of the random arguments.
class Dice : public test::RandomArguments {
 public:
  using RandomArguments::RandomArguments;
  // A percentage as a probability, sometimes exactly 0 or 100 %.
  int32_t Probability() {
    const int32_t pick = Between(0, 9);
    if (pick == 0) return 0;
    if (pick == 1) return 32768;
    // Rounding to the nearest step of 1/32768 turns 50 into 16384 and 100 into 32768, so full
    // probability is 32768, one more than the scale Fraction uses.
    return static_cast<int32_t>(std::nearbyint(Between(0, 100) * 327.68f));
  }
  // The scale is 32767, so a bound of 0.99 becomes 32439 and 0.25 becomes 8192; with bounds below
  // 1 the result stays under full scale.
  int32_t Fraction(float lo, float hi) {
    return static_cast<int32_t>(std::nearbyint(Real(lo, hi) * 32767.0));
  }
  // Maps 0 to 100 % onto brightness levels 0 to 63, so 100 gives 63, the last level of a 64-entry
  // colour row.
  int32_t Level() { return static_cast<int32_t>(std::nearbyint(Between(0, 100) * 0.63f)); }
};

// The two draw rows are exclusive bounds: pixels may be lit from drawMinY + 1 to drawMaxY - 1.
struct View {
  int32_t width, height, drawMinY, drawMaxY;
};

View RandomView(Dice& dice, FireworksProps& p) {
  View v;
  // Rounds the width up to a multiple of 4, so 17 becomes 20; the result stays within 16 to 96.
  v.width = (dice.Between(16, 96) + 3) / 4 * 4;
  v.height = dice.Between(12, 72);
  const int32_t vertOffset = dice.Between(-9, 9);
  // Offsets from -2 to 2 leave the usual margins, larger ones cut rows from the top or the bottom.
  // At the smallest height, 12, an offset of -9 gives bounds 1 and 3 and an offset of 9 gives 8
  // and 10, so one drawable row always remains.
  v.drawMinY = vertOffset > 2 ? vertOffset - 1 : 1;
  v.drawMaxY = vertOffset < -2 ? v.height + vertOffset : v.height - 2;
  p.centreX = v.width / 2;
  p.centreY = static_cast<int32_t>(std::nearbyint(v.height * 0.5));
  p.rightLimit = v.width - 1;
  p.rowStride = v.width;
  p.topRow = v.drawMinY;
  p.bottomRow = v.drawMaxY;
  p.focalLength = dice.Real(0.01f, 10.0f);
  // Needs both centres and the focal length set above. A 64 x 48 view gives (32 + 24) * 0.5 = 28
  // times the focal length.
  p.projectionScale = (p.centreX + p.centreY) * 0.5f * p.focalLength;
  return v;
}

// Every value comes from one dice sequence, so adding, removing or moving a draw changes all later
// values and the show a seed stands for.
void RandomSettings(Dice& dice, FireworksProps& p, int32_t sparks) {
  p.launchPct = dice.Probability();
  // Capped because a shell can have fewer sparks than the drawn count.
  p.launchPixel = std::min(dice.Between(10, 999), sparks);
  // Three draws in four stay within 60 steps, so that most rockets can burst within the few
  // hundred frames of a run.
  p.launchSteps = dice.Between(0, 3) == 0 ? dice.Between(1, 999) : dice.Between(1, 60);
  p.launchRadius = dice.Real(0.25f, 99.9f) * 0.0025f;
  p.launchPersist = dice.Real(0.01f, 0.99f);
  p.launchPersEnd = dice.Real(0.01f, 0.99f);
  p.launchMomPers = dice.Real(0.5f, 0.999f);
  p.splinePct = dice.Probability();
  p.splineKnot = dice.Between(4, 99);
  p.patternPct = dice.Probability();
  p.burstPattern = dice.Between(0, 10);
  p.blackLevel = dice.Between(0, 64);
  p.multiPct = dice.Probability();
  p.multiAge = dice.Between(5, 99);
  p.multiMagnit = dice.Between(1, 9999) * 0.001f;
  p.multiBright = dice.Level();
  p.multiMoment = dice.Between(0, 1);
  p.burstPct = dice.Probability();
  p.burstAge = dice.Between(5, 99);
  p.burstRadius = dice.Real(0.25f, 99.9f) * 0.0025f;
  p.burstPersist = dice.Fraction(0.25f, 0.99f);
  p.burstBright = dice.Level();
  p.burstShell = dice.Between(0, 1);
  p.scintPct = dice.Probability();
  p.scintStyle = dice.Between(1, 9);
  p.scintMagnit = dice.Between(100, 9999) * 0.001f;
  p.scintBright = dice.Level();
  p.sparkPct = dice.Probability();
  p.sparkAge = dice.Between(5, 99);
  p.sparkPix = dice.Between(1, 30);
  p.sparkMagnit = dice.Between(1, 9999) * 0.001f;
  p.sparkBright = dice.Level();
  p.ringPct = dice.Probability();
  p.ringEmb = dice.Between(1, 99);
  p.ringDeg = dice.Between(0, 180);
  p.twistPct = dice.Probability();
  p.twistDeg = dice.Between(0, 90);
  p.twistRad = dice.Real(0.1f, 99.9f) * 0.0025f;
  p.twistExt = dice.Between(1, 999) * 0.0025f;
  p.twistPers = dice.Fraction(0.25f, 0.99f);
  p.twistOrbit = dice.Between(0, 1);
  p.decayPct = dice.Probability();
  p.decayMSize = static_cast<float>(dice.Between(1, 9999));
  p.decayMLife = dice.Between(1, 999);
  p.decayBright = dice.Level();
}

// What the show loop passes each frame, with the cycled values moving.
void RandomFrameValues(Dice& dice, FrameValues& v) {
  v.launchPercentage = dice.Probability();
  // Relies on sparksPerShell being set before the first frame; the cap keeps the launch sparks
  // within the shell's own.
  v.launchSparks = std::min(dice.Between(10, 999), v.sparksPerShell);
  v.launchEmitRadius = dice.Real(0.25f, 99.9f) * 0.0025f;
  v.speed = dice.Real(0.1f, 99.9f);
  v.persistence = dice.Fraction(0.25f, 0.99f);
  // Maps a draw of 0 to 1 onto a damping of 1 down to 0.5.
  v.damping = (1 - dice.Real(0.0f, 1.0f)) * 0.5f + 0.5f;
  v.baseHue = dice.Between(0, 1023);
  v.hueWedge = dice.Between(0, 1024);
}

// A new shell state must be added here, or the random shows fail as soon as a shell enters it.
bool ValidState(int32_t state) {
  switch (state) {
    case kShellEnded:
    case kShellRocket:
    case kShellStandard:
    case kShellScintillating:
    case kShellMultiBreak:
    case kShellJet:
    case kShellSparkler:
    case kShellTwister:
    case kShellDecay:
    case kShellTwinkling:
      return true;
    default:
      return false;
  }
}

// The seed fixes the view, the settings and each frame's values, so a failure can be repeated from
// its seed and the other arguments. A failed assertion leaves only this function, and the caller's
// next show still runs.
void RunRandomShow(uint32_t seed, int32_t shells, int32_t sparkSetting, int32_t frames) {
  Dice dice(seed);
  FireworksProps props;
  const View view = RandomView(dice, props);
  // The group counts first: the program raises the sparks to cover them.
  props.multiBurst = dice.Between(1, 99);
  props.burstCount = dice.Between(1, 99);
  props.twistCnt = dice.Between(1, 99);
  props.decayCnt = dice.Between(1, 99);
  // The setting is first cut to the total cap, then raised to the largest group count, with two
  // sparks per twister group. A setting of 10 with 99 twister groups gives 198. Raising cannot
  // break the cap with up to 99 shells: 99 * 198 is 19,602.
  const int32_t sparks = std::max({std::min(sparkSetting, 199999 / shells), props.multiBurst,
                                   props.burstCount, 2 * props.twistCnt, props.decayCnt});
  ASSERT_LE(shells * sparks, 199999);
  RandomSettings(dice, props, sparks);

  FrameValues values;
  values.shells = shells;
  values.sparksPerShell = sparks;
  values.minimumSparkAge = dice.Between(1, 99);
  values.sizeSpread = dice.Between(1, 99);
  values.hueSpread = static_cast<int32_t>(std::nearbyint(dice.Between(0, 360) * 2.8444445f));
  values.symmetry = dice.Real(0.0f, 1.0f);
  values.gravity = dice.Real(0.0f, 9.9f) * 0.005f;
  FireworksShow show(props, values, view.width, view.height);
  show.Start();

  // These match the plot limits: a 640 x 480 view with bounds 1 and 478 may light rows 2 to 477
  // and columns 1 to 638.
  const int32_t firstRow = view.drawMinY + 1, lastRow = view.drawMaxY - 1;
  const int32_t firstColumn = 1, lastColumn = view.width - 2;
  for (int32_t frame = 0; frame < frames; ++frame) {
    RandomFrameValues(dice, show.values());
    // The second half of the run lets shells finish without restarting, so both the running and
    // the ending paths are exercised.
    show.values().endOfShow = frame >= frames / 2 ? 1 : 0;
    show.Frame();
    ASSERT_GE(show.liveShells(), 0) << "seed " << seed;
    ASSERT_LE(show.liveShells(), shells);
    for (int32_t i = 0; i < shells; ++i) {
      ASSERT_TRUE(ValidState(show.shellLong()[i * kShellLongSlots + kShellState])) << i;
    }
  }
  for (int32_t row = 0; row < view.height; ++row) {
    for (int32_t column = 0; column < view.width; ++column) {
      if (row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn) {
        continue;
      }
      ASSERT_EQ(show.frame()[row * view.width + column], 0u)
          << "seed " << seed << " row " << row << " column " << column;
    }
  }
}

TEST(FireworksSafetyTest, RandomShowsOfFewShellsStayInTheirArrays) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    // A separate sequence picks the show's size, so that it does not follow the draws
    // RunRandomShow makes from the plain seed.
    Dice dice(seed * 7919);
    RunRandomShow(seed, dice.Between(1, 8), dice.Between(10, 2000), 300);
  }
}

TEST(FireworksSafetyTest, RandomShowsOfManyShellsStayInTheirArrays) {
  for (uint32_t seed = 101; seed <= 106; ++seed) {
    Dice dice(seed * 104729);
    RunRandomShow(seed, dice.Between(20, 99), dice.Between(10, 300), 300);
  }
}

// For 99 shells the setting 9999 is cut to 199999 / 99 = 2020, or 199,980 sparks in all; one more
// per shell would exceed the cap.
TEST(FireworksSafetyTest, ShowsAtTheSparkCapStayInTheirArrays) {
  // 99 x 2020 and 18 x 11111 sparks: the most the program passes.
  RunRandomShow(201, 99, 9999, 200);
  RunRandomShow(202, 18, 9999, 200);
}

}  // namespace
}  // namespace ruvo
