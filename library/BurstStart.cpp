/*
 * Gives a shell its next life by writing its state, group size, live count, sound and spark
 * records from random draws weighed against the global settings. StartBurst chooses a rocket or a
 * burst, then hands over to BurstSetup, whose routine for the chosen state fills the sparks.
 * Grouped bursts write a leader per group, and jets and twisters add a trail behind it. Spline
 * knots are shared state and must be drawn before a spark reads them. SecondaryBurst bypasses
 * BurstSetup: it copies the old leaders out of the spark block, then overwrites that block with a
 * standard burst.
 */
#include "library/BurstStart.h"

#include "library/BurstVelocity.h"
#include "library/Clamp.h"
#include "library/ColourSum.h"
#include "library/DoubleTrig.h"
#include "library/FireworksSettings.h"
#include "library/HueCone.h"
#include "library/RandomTable.h"
#include "library/ShowState.h"
#include "library/SparkGroups.h"
#include "library/Truncate.h"

namespace ruvo {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kMaxRings = 99;
constexpr int32_t kMaxLeaders = 99;

// Velocity modes of a burst.
enum VelocityMode : int32_t { kShapeMode = 0, kSplineMode = 1, kFigureMode = 2 };

struct VelocityChoice {
  int32_t mode;
  int32_t figure;
};

// The burst kinds that percentages choose, in the order of their running
// sums, and the count that divides the sparks into groups (none: the group
// size is the kind's own).
struct BurstKind {
  int32_t FireworksSettings::*probability;
  int32_t state;
  int32_t FireworksSettings::*groups;
};

constexpr BurstKind kBurstKinds[] = {
    {&FireworksSettings::scintPct, kShellScintillating, nullptr},
    {&FireworksSettings::multiPct, kShellMultiBreak, &FireworksSettings::multiBurst},
    {&FireworksSettings::burstPct, kShellJet, &FireworksSettings::burstCount},
    {&FireworksSettings::sparkPct, kShellSparkler, nullptr},
    {&FireworksSettings::ringPct, kShellRing, nullptr},
    {&FireworksSettings::twistPct, kShellTwister, &FireworksSettings::twistCnt},
    {&FireworksSettings::decayPct, kShellDecay, &FireworksSettings::decayCnt},
};

// The sound code that a start into each state 0..8 reports.
constexpr int32_t kStartSound[] = {kSoundLaunch,     kSoundStandard, kSoundScintillator,
                                   kSoundMultiBreak, kSoundJet,      kSoundSparkler,
                                   kSoundRing,       kSoundTwister,  kSoundDecay};

// Spline below the spline percentage, else a figure below the spline plus the
// pattern percentage (the figure drawn next), else a shape.
VelocityChoice ChooseVelocityMode() {
  const FireworksSettings& s = gFireworks;
  // The percentages are weighed against a raw draw of 0..32767, not 0..100. With splinePct and
  // patternPct both 8192, a draw of 10000 gives a figure and 20000 a shape.
  const int32_t r = RandomInt();
  if (r < s.splinePct) return {kSplineMode, 0};
  if (r < s.splinePct + s.patternPct) return {kFigureMode, RandomInt() & 3};
  return {kShapeMode, 0};
}

int32_t ShellHue() {
  const FireworksSettings& s = gFireworks;
  // The mask wraps the hue around the wheel in both directions. With baseHue 10 and hueWedge 100,
  // a unit draw of 0.25 gives -25 + 10 = -15, which becomes 1009.
  return (TruncToInt((RandomUnit() - 0.5) * s.hueWedge) + s.baseHue) & 1023;
}

// Kept unreduced: the colour look-up takes the low 10 bits.
int32_t SparkHue(int32_t shellHue) {
  return shellHue + TruncToInt((RandomUnit() - 0.5) * gFireworks.hueSpread);
}

// Stores a finished colour in the slot that standard, ring, jet and twister sparks use for a hue,
// so the slot's meaning depends on the kind of burst. The level slot takes the sum of that colour.
void SetFixedColour(int32_t* spark, int32_t hue, int32_t level) {
  const uint32_t c = ConeColor(hue, level);
  spark[kSparkColour] = static_cast<int32_t>(c);
  spark[kSparkLevel] = ColourSum(c);
}

void SetSpark(int32_t* spark, int32_t colour, int32_t level) {
  spark[kSparkAlive] = 1;
  spark[kSparkAge] = 0;
  spark[kSparkColour] = colour;
  spark[kSparkLevel] = level;
}

// Makes the shell a rocket from the bottom edge of the view to a height
// above its placement; returns its loudness.
int32_t LaunchRocket(int32_t* shellLong, float* shellSingle) {
  const FireworksSettings& s = gFireworks;
  const float factor = s.rocketVelocityFactor;
  shellLong[kShellState] = kShellRocket;
  shellLong[kShellLiveCount] = s.launchPixel;
  // Without launch sparks there is nothing to divide by, so the group size falls to 0.
  shellLong[kShellGroupSize] = s.launchPixel > 0 ? s.sparksPerShell / s.launchPixel : 0;
  float* position = shellSingle + kShellX;
  float* velocity = shellSingle + kShellVelocityX;
  const float startX =
      ClampFloat(static_cast<float>(RandomUnit() * 0.25f - 0.125f + position[0]), -0.9f, 0.9f) *
      s.halfWidth;
  // Each velocity is the distance still to cover times the factor, so it has to be taken before
  // the start overwrites the placed position. At a factor of 0.01 an unchanged velocity would
  // cover the distance in 100 steps.
  velocity[0] = (position[0] - startX) * factor;
  position[0] = startX;
  // The height aimed at is drawn anew, between -0.9 and 0.3 half-heights, and y grows downwards.
  // From the bottom edge at +halfHeight the velocity therefore comes out negative, which is
  // upwards.
  const float targetY = static_cast<float>((RandomUnit() * 1.2f - 0.9f) * s.halfHeight);
  velocity[1] = (targetY - s.halfHeight) * factor;
  position[1] = s.halfHeight;
  velocity[2] = (position[2] - 1) * factor;
  position[2] = 1.0f;
  // Loudness is 0 or below, and a wider launch radius is louder: radius 0 gives about -4000,
  // radius 0.00075 about -1000.
  return -ClampInt(TruncToInt(1 / (s.launchRadius + 0.00025f)), 0, 9999);
}

// Sets the state, group size and live count of the kind of burst that the
// running sums of the probabilities choose.
void ChooseBurstKind(int32_t* shellLong) {
  const FireworksSettings& s = gFireworks;
  const int32_t sparks = s.sparksPerShell;
  const int32_t r = RandomInt();
  const BurstKind* chosen = nullptr;
  // Each kind owns the stretch of draws between two running sums. With scintPct 3000 and multiPct
  // 5000, a draw of 7000 misses the first sum, 3000, but lies below the second, 8000, and picks
  // the multi-break. A draw at or past the last sum leaves the standard burst.
  int32_t runningSum = 0;
  for (const BurstKind& kind : kBurstKinds) {
    runningSum += s.*kind.probability;
    if (r < runningSum) {
      chosen = &kind;
      break;
    }
  }
  const int32_t state = chosen ? chosen->state : kShellStandard;
  int32_t group = 1;  // standard and ring: every spark on its own
  if (state == kShellScintillating) {
    // Group sizes run in steps of 4 from 5 upwards: a scintStyle of 3 yields 5, 9 or 13.
    group = 4 * TruncToInt(RandomUnit() * s.scintStyle) + 5;
  } else if (state == kShellSparkler) {
    group = s.sparkPix;
  } else if (chosen && chosen->groups) {
    // Relies on a count from 1 up to the number of sparks, so that neither this division nor the
    // one for the live count meets a zero.
    group = sparks / s.*chosen->groups;
  }
  // Jets and twisters count their trail sparks, the others their leaders.
  const bool trails = state == kShellJet || state == kShellTwister;
  // With 1000 sparks and a count of 20 the group size is 50. A jet then counts 20 * 49 = 980 trail
  // sparks, a multi-break its 20 leaders.
  const int32_t live = trails ? sparks / group * (group - 1) : sparks / group;
  shellLong[kShellState] = state;
  shellLong[kShellGroupSize] = group;
  shellLong[kShellLiveCount] = live;
}

// Sets up the sparks of the state that StartBurst has just chosen.
class BurstSetup {
 public:
  BurstSetup(int32_t* shellLong, float* shellSingle, SparkBlock sparks, VelocityChoice velocity,
             float size, int32_t hue)
      : shellLong_(shellLong),
        centre_(shellSingle + kShellX),
        sparks_(sparks),
        velocity_(velocity),
        size_(size),
        hue_(hue) {}

  // Goes by the state in the shell's record, so LaunchRocket or ChooseBurstKind must have written
  // it first. A state without a case leaves the sparks untouched.
  void Run() {
    const FireworksSettings& s = gFireworks;
    switch (shellLong_[kShellState]) {
      case kShellRocket:
        return Rocket();
      case kShellStandard:
        return Standard();
      case kShellScintillating:
        return FixedColourLeaders(s.scintBright, true);
      case kShellMultiBreak:
        return FixedColourLeaders(s.multiBright, false);
      case kShellJet:
        return Jet();
      case kShellSparkler:
        return FixedColourLeaders(s.sparkBright, false);
      case kShellRing:
        return Ring();
      case kShellTwister:
        return Twister();
      case kShellDecay:
        return Decay();
      default:
        return;
    }
  }

 private:
  int32_t Sparks() const { return gFireworks.sparksPerShell; }
  int32_t GroupSize() const { return shellLong_[kShellGroupSize]; }

  // speed = BurstSpeed(size), then the burst's velocity shape.
  void BurstVelocityOf(float* spark) const {
    const float speed = BurstSpeed(size_);
    BurstVelocity(spark[kSparkVelocityX], spark[kSparkVelocityX + 1], spark[kSparkVelocityX + 2],
                  centre_[0], centre_[1], centre_[2], speed, velocity_.mode, velocity_.figure,
                  size_, 0, gFireworks.burstPattern);
  }

  // The spark starts somewhere along its first step.
  void PlaceByU(float* spark) const {
    // One draw serves the three axes, which keeps the spark on the line of its own velocity. A
    // draw per axis would scatter it off that line.
    const double u = RandomUnit();
    for (int32_t axis = 0; axis < 3; ++axis) {
      spark[kSparkX + axis] = static_cast<float>(centre_[axis] + u * spark[kSparkVelocityX + axis]);
    }
  }

  // Spark j takes the burst's velocity shape and starts somewhere along its
  // first step.
  void StartOnBurst(int32_t j) const {
    // The velocity must come first, because the placement reads it back from the record.
    float* spark = sparks_.Single(j);
    BurstVelocityOf(spark);
    PlaceByU(spark);
  }

  // The spark starts a whole step from the centre.
  void PlaceAfterStep(float* spark, const float* from) const {
    for (int32_t axis = 0; axis < 3; ++axis) {
      spark[kSparkX + axis] = from[axis] + spark[kSparkVelocityX + axis];
    }
  }

  // Trail sparks of a group start at their head with a random direction.
  void Trail(int32_t head, float radius, int32_t level) const {
    // Reads the head's position, so the head has to be placed before its trail. Age and colour of
    // the trail records are not written here.
    const float* headPosition = sparks_.Single(head) + kSparkX;
    for (int32_t j = head + 1; j < head + GroupSize(); ++j) {
      float* spark = sparks_.Single(j);
      spark[kSparkX] = headPosition[0];
      spark[kSparkX + 1] = headPosition[1];
      spark[kSparkX + 2] = headPosition[2];
      RandomSphereVelocity(spark[kSparkVelocityX], spark[kSparkVelocityX + 1],
                           spark[kSparkVelocityX + 2], radius);
      int32_t* record = sparks_.Long(j);
      record[kSparkAlive] = 1;
      record[kSparkLevel] = level;
    }
  }

  void Rocket() const {
    const FireworksSettings& s = gFireworks;
    const float* start = centre_;
    // The second bound keeps a launchPixel above the shell's spark count from running past the
    // shell's block.
    for (int32_t j = 0; j < s.launchPixel && j < Sparks(); ++j) {
      float* spark = sparks_.Single(j);
      spark[kSparkX] = start[0];
      spark[kSparkX + 1] = start[1];
      spark[kSparkX + 2] = start[2];
      RandomSphereVelocity(spark[kSparkVelocityX], spark[kSparkVelocityX + 1],
                           spark[kSparkVelocityX + 2], s.launchRadius);
      // White as a finished colour, with the level 765 = 3 * 255 to match its three full channels.
      SetSpark(sparks_.Long(j), 0xFFFFFF, 765);
    }
  }

  void Standard() const {
    for (int32_t j = 0; j < Sparks(); ++j) {
      StartOnBurst(j);
      SetSpark(sparks_.Long(j), SparkHue(hue_), 63);
    }
  }

  // Scintillating, multi-break and sparkler leaders: a colour fixed at the
  // burst, of the spark's own hue (scintillators) or the shell's.
  void FixedColourLeaders(int32_t level, bool ownHue) const {
    // Only the leaders are written; the other records of each group keep what they held.
    ForEachLeader(Sparks(), GroupSize(), [&](int32_t j) {
      StartOnBurst(j);
      int32_t* record = sparks_.Long(j);
      record[kSparkAlive] = 1;
      record[kSparkAge] = 0;
      SetFixedColour(record, ownHue ? SparkHue(hue_) : hue_, level);
    });
  }

  void Jet() const {
    const FireworksSettings& s = gFireworks;
    ForEachLeader(Sparks(), GroupSize(), [&](int32_t j) {
      float* head = sparks_.Single(j);
      const double u = RandomUnit();
      // Narrows the usual spread of speeds to its middle: the factor symmetry..1 becomes 0.5 *
      // factor + 0.25. With symmetry 0.5 the heads fly at 0.5 to 0.75 of full speed, with symmetry
      // 1 all at 0.75. This speed counts in shape mode alone; the 1 passed below halves the spline
      // velocities instead.
      const float speed = static_cast<float>(
          ((s.symmetry + u * (1.0f - s.symmetry)) * 0.5f + 0.25f) * s.speed * size_);
      BurstVelocity(head[kSparkVelocityX], head[kSparkVelocityX + 1], head[kSparkVelocityX + 2],
                    centre_[0], centre_[1], centre_[2], speed, velocity_.mode, velocity_.figure,
                    size_, 1, s.burstPattern);
      PlaceAfterStep(head, centre_);
      SetSpark(sparks_.Long(j), SparkHue(hue_), 0);
      Trail(j, s.burstRadius, s.burstBright);
    });
  }

  // A band of width W along a great circle of the burst sphere, tilted by
  // the two angles of its ring; in spline mode the curve's shape instead.
  void Ring() const {
    const FireworksSettings& s = gFireworks;
    // From here on the shell is an ordinary standard burst; being a ring matters just for this
    // setup.
    shellLong_[kShellState] = kShellStandard;
    // The upper bound is the size of the tilt arrays, and the lower one leaves at least one ring
    // to pick from.
    const int32_t rings = ClampInt(s.ringEmb, 1, kMaxRings);
    float tiltA[kMaxRings], tiltB[kMaxRings];
    for (int32_t k = 0; k < rings; ++k) {
      tiltA[k] = static_cast<float>(RandomUnit() * kTwoPi);
      tiltB[k] = static_cast<float>(RandomUnit() * kTwoPi);
    }
    // Degrees to radians: a ringDeg of 30 gives 0.52, and phi then strays up to 15 degrees to
    // either side of the great circle.
    const float width = s.ringDeg * 0.0055555557f * 3.1415927f;
    for (int32_t j = 0; j < Sparks(); ++j) {
      float* spark = sparks_.Single(j);
      float* velocity = spark + kSparkVelocityX;
      if (velocity_.mode == kSplineMode) {
        SplineVelocity(velocity[0], velocity[1], velocity[2], centre_[0], centre_[1], centre_[2],
                       size_, 0);
      } else {
        // Sparks pick their ring at random, so the rings get roughly, not exactly, equal shares.
        // Sparks with the same k share both tilts and so lie in one band.
        const int32_t k = TruncToInt(RandomUnit() * rings);
        const float v = BurstSpeed(size_);
        const float theta = static_cast<float>(RandomUnit() * kTwoPi);
        const float phi = static_cast<float>((RandomUnit() - 0.5) * width);
        // The three components form a vector of length v, and the rotation keeps that length, so
        // the tilt changes the direction but not the speed.
        RotateVector(static_cast<float>(v * Cos(theta) * Cos(phi)),
                     static_cast<float>(v * Sin(phi)),
                     static_cast<float>(v * Sin(theta) * Cos(phi)), tiltA[k], tiltB[k], velocity[0],
                     velocity[1], velocity[2]);
      }
      PlaceAfterStep(spark, centre_);
      SetSpark(sparks_.Long(j), SparkHue(hue_), 63);
    }
  }

  void Twister() const {
    const FireworksSettings& s = gFireworks;
    ForEachLeader(Sparks(), GroupSize(), [&](int32_t j) {
      float* head = sparks_.Single(j);
      head[kSparkX] = centre_[0];
      head[kSparkX + 1] = centre_[1];
      head[kSparkX + 2] = centre_[2];
      // A twister's head keeps three random angles in its velocity slots, not a velocity. Its way
      // outwards is held in the distance and outward speed slots instead.
      for (int32_t angle = 0; angle < 3; ++angle) {
        head[kSparkVelocityX + angle] = static_cast<float>(RandomUnit() * kTwoPi);
      }
      head[kSparkDistance] = 0.0f;
      head[kSparkOutwardSpeed] = BurstSpeed(size_) * (s.twistOrbit != 0 ? 1.0f : 0.5f);
      SetSpark(sparks_.Long(j), SparkHue(hue_), 0);
      Trail(j, s.twistRad, 63);
    });
  }

  void Decay() const {
    const FireworksSettings& s = gFireworks;
    ForEachLeader(Sparks(), GroupSize(), [&](int32_t j) {
      StartOnBurst(j);
      int32_t* record = sparks_.Long(j);
      record[kSparkAlive] = 1;
      // The age slot holds what is left to live, unlike the other kinds, which start it at 0. With
      // decayMLife 20 the values run from 5 to 24, so even the shortest life has 5.
      record[kSparkAge] = TruncToInt(RandomUnit() * s.decayMLife) + 5;  // remaining life
      SetFixedColour(record, hue_, s.decayBright);
    });
  }

  int32_t* shellLong_;
  // Points into the shell's record rather than copying it, so for a rocket it gives the start at
  // the bottom edge that LaunchRocket has just written.
  const float* centre_;
  SparkBlock sparks_;
  VelocityChoice velocity_;
  // Stays 0 for a rocket, whose sparks take their spread from launchRadius.
  float size_;
  int32_t hue_;
};

}  // namespace

void StartBurst(int32_t* shellLong, float* shellSingle, int32_t* partLong, float* partSingle) {
  const FireworksSettings& s = gFireworks;
  float* centre = shellSingle + kShellX;
  // A rocket that has risen bursts where it is; every other start is placed
  // within 5-95 % of the view's width and 5-80 % of its height at depth 1.
  if (shellLong[kShellState] != kShellRocket) {
    centre[0] = static_cast<float>((RandomUnit() * 1.8f - 0.9f) * s.halfWidth);
    centre[1] = static_cast<float>((RandomUnit() * 1.5f - 0.9f) * s.halfHeight);
    centre[2] = static_cast<float>(RandomUnit() * 0.3f + 0.9f);
  }
  shellLong[kShellAge] = 0;

  VelocityChoice velocity{kShapeMode, 0};
  float size = 0.0f;
  int32_t loudness;
  // A launch is possible from the standard state alone. A risen rocket therefore bursts instead of
  // launching again, and a shell in another state goes straight to its next burst.
  if (shellLong[kShellState] == kShellStandard && RandomInt() < s.launchPct) {
    loudness = LaunchRocket(shellLong, shellSingle);
  } else {
    ChooseBurstKind(shellLong);
    velocity = ChooseVelocityMode();
    size = static_cast<float>((RandomUnit() * (s.sizeSpread - 1) + 1) * 0.0025f);
    // The largest size gives 0 and smaller ones are quieter. With sizeSpread 4 the smallest,
    // 0.0025, gives (0.0025 - 0.000625) * 640000, a loudness of about -1200.
    loudness = -ClampInt(TruncToInt((0.0025f - size / s.sizeSpread) * 640000), 0, 9999);
    if (velocity.mode == kSplineMode) RandomizeSplineKnots(centre[0], centre[1], centre[2]);
  }
  const int32_t hue = ShellHue();

  // Has to precede Run, since the setup of a ring changes the state to standard and its own sound
  // would be lost.
  shellLong[kShellSoundCode] = kStartSound[shellLong[kShellState]];
  shellLong[kShellLoudness] = loudness;
  shellSingle[kShellTwistFallSpeed] = 0.0f;
  shellSingle[kShellTwistFallOffset] = 0.0f;
  shellSingle[kShellSpare] = 0.0f;

  BurstSetup(shellLong, shellSingle, SparkBlock{partLong, partSingle}, velocity, size, hue).Run();
}

void SecondaryBurst(int32_t* shellLong, float* shellSingle, int32_t* partLong, float* partSingle) {
  const FireworksSettings& s = gFireworks;
  const SparkBlock sparks{partLong, partSingle};
  const int32_t sparkCount = s.sparksPerShell;

  // The first 99 leaders of the finished break, alive or not.
  float from[kMaxLeaders][6];
  int32_t collected = 0;
  ForEachLeader(sparkCount, shellLong[kShellGroupSize], [&](int32_t j) {
    // Ends the visit to this leader, not the walk; later leaders are passed over so that the array
    // is not overrun.
    if (collected == kMaxLeaders) return;
    const float* leader = sparks.Single(j);
    // Copies position and velocity in one go, which relies on the velocity slots directly
    // following the position slots. The copy is needed because the new sparks overwrite the same
    // block.
    for (int32_t i = 0; i < 6; ++i) from[collected][i] = leader[kSparkX + i];
    ++collected;
  });
  // With no leader to start from, the shell begins a fresh life. The standard state makes
  // StartBurst place it anew and lets it become a rocket.
  if (collected == 0) {
    shellLong[kShellState] = kShellStandard;
    StartBurst(shellLong, shellSingle, partLong, partSingle);
    return;
  }

  // The old group size was needed to find the leaders, so these fields may change only after the
  // collection.
  shellLong[kShellState] = kShellStandard;
  shellLong[kShellLiveCount] = sparkCount;
  shellLong[kShellGroupSize] = 1;
  shellLong[kShellAge] = 0;
  shellLong[kShellSoundCode] = kSoundStandard;
  shellLong[kShellLoudness] = 0;

  const float* centre = shellSingle + kShellX;
  const VelocityChoice velocity = ChooseVelocityMode();
  if (velocity.mode == kSplineMode) RandomizeSplineKnots(centre[0], centre[1], centre[2]);
  const int32_t hue = ShellHue();
  const float size = s.secondBreakSize;

  for (int32_t j = 0; j < sparkCount; ++j) {
    // Sparks choose among the collected leaders independently, so a leader may get many sparks or
    // none.
    const int32_t k = TruncToInt(RandomUnit() * collected);
    float* spark = sparks.Single(j);
    float* v = spark + kSparkVelocityX;
    spark[kSparkX] = from[k][0];
    spark[kSparkX + 1] = from[k][1];
    spark[kSparkX + 2] = from[k][2];
    if (velocity.mode == kShapeMode) {
      ShapeVelocity(v[0], v[1], v[2], BurstSpeed(size), s.burstPattern);
    } else {
      // The speed of 0 has no effect, as the spline and figure modes work from size. Spline
      // velocities are still measured from the shell's centre, although the sparks start at the
      // leaders.
      BurstVelocity(v[0], v[1], v[2], centre[0], centre[1], centre[2], 0.0f, velocity.mode,
                    velocity.figure, size, 0, s.burstPattern);
    }
    // Lets the sparks inherit the motion of the leader they start from, on top of their own burst
    // velocity.
    if (s.multiMoment == 1) {
      v[0] += from[k][3];
      v[1] += from[k][4];
      v[2] += from[k][5];
    }
    SetSpark(sparks.Long(j), SparkHue(hue), 63);
  }
}

}  // namespace ruvo
