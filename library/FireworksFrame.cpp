// The fireworks frame advance: every shell is a small state machine (rocket,
// one of the burst kinds, ended) whose sparks move under gravity and damping,
// are projected in perspective and queued as coloured points; the frame is
// written once at the end through the plot list, where brighter points win.

#include <cstddef>
#include <cstdint>

#include "library/BurstStart.h"
#include "library/BurstVelocity.h"
#include "library/ColourSum.h"
#include "library/DoubleTrig.h"
#include "library/FireworksSettings.h"
#include "library/GlintStamps.h"
#include "library/HueCone.h"
#include "library/LibraryStatics.h"
#include "library/PlotList.h"
#include "library/RandomTable.h"
#include "library/RuvoM6.h"
#include "library/ShowState.h"
#include "library/SparkGroups.h"
#include "library/Truncate.h"

namespace ruvo {

namespace {

// 32-bit two's-complement arithmetic that wraps on overflow.
int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void Move(float* p) {
  p[kSparkX] += p[kSparkVelocityX];
  p[kSparkX + 1] += p[kSparkVelocityX + 1];
  p[kSparkX + 2] += p[kSparkVelocityX + 2];
}

void Drag(float* p, float damping, float gravity) {
  p[kSparkVelocityX] = p[kSparkVelocityX] * damping;
  p[kSparkVelocityX + 1] = (p[kSparkVelocityX + 1] + gravity) * damping;
  p[kSparkVelocityX + 2] = p[kSparkVelocityX + 2] * damping;
}

bool IsAlive(const int32_t* spark) { return spark[kSparkAlive] == 1; }

// One SetBrightFireworks call: the values it was given and the shell at work.
class FrameAdvance {
 public:
  FrameAdvance(int32_t minimumSparkAge, int32_t persistence, float gravity, float damping,
               int32_t endOfShow, int32_t* liveShellCounter)
      : minimumSparkAge_(minimumSparkAge),
        persistence_(persistence),
        gravity_(gravity),
        damping_(damping),
        headDamping_((damping + 3) * 0.25f),
        leaderBound_(TruncToInt((persistence + 98304) * 0.25f)),
        endOfShow_(endOfShow),
        liveShellCounter_(liveShellCounter),
        scale_(gFireworks.projectionScale),
        centreX_(static_cast<float>(gFireworks.centreX)),
        centreY_(static_cast<float>(gFireworks.centreY)),
        xLimit_(static_cast<uint32_t>(gPlot.xLimit)),
        yLimit_(static_cast<uint32_t>(gPlot.yLimit)),
        rowStride_(gPlot.rowStride) {}

  void Shell(int32_t* shellLong, float* shellSingle, int32_t* partLong, float* partSingle) {
    shellLong_ = shellLong;
    shellSingle_ = shellSingle;
    sparks_ = SparkBlock{partLong, partSingle};
    switch (shellLong[kShellState]) {
      case kShellRocket:
        return Rocket();
      case kShellStandard:
        return Standard();
      case kShellScintillating:
        return Flickering(1024, 32, kShellScintillating);
      case kShellMultiBreak:
        return MultiBreak();
      case kShellJet:
        return Jet();
      case kShellSparkler:
        return Sparkler();
      case kShellTwister:
        return Twister();
      case kShellDecay:
        return Decay();
      case kShellTwinkling:
        return Flickering(512, 64, kShellTwinkling);
      default:
        return;
    }
  }

 private:
  struct Screen {
    int32_t x, y;
  };

  int32_t Sparks() const { return gFireworks.sparksPerShell; }
  int32_t GroupSize() const { return shellLong_[kShellGroupSize]; }
  int32_t Age() const { return shellLong_[kShellAge]; }
  void LoseUnit() { --shellLong_[kShellLiveCount]; }
  bool Finished() const { return shellLong_[kShellLiveCount] == 0; }

  void Kill(int32_t* spark) {
    spark[kSparkAlive] = 0;
    LoseUnit();
  }

  Screen Project(const float* p) const {
    const float f = scale_ / p[kSparkX + 2];
    return Screen{TruncFloatToInt(f * p[kSparkX] + centreX_),
                  TruncFloatToInt(f * p[kSparkX + 1] + centreY_)};
  }
  bool OnScreenX(Screen s) const { return static_cast<uint32_t>(s.x) < xLimit_; }
  bool OnScreenY(Screen s) const { return static_cast<uint32_t>(s.y) < yLimit_; }
  bool OnScreen(Screen s) const { return OnScreenX(s) && OnScreenY(s); }

  void Queue(Screen s, int32_t brightness, uint32_t colour) const {
    AppendPlot(s.x + s.y * rowStride_, brightness, colour);
  }

  // The colour of the current level, then the level steps down towards its
  // floor, never below 0 (the table has no level under 0).
  void QueueLevel(Screen s, int32_t hue, int32_t& level, int32_t floor, int32_t step) const {
    const uint32_t c = ConeColor(hue, level);
    if (level > floor) {
      level -= step;
      if (level < 0) level = 0;
    }
    Queue(s, ColourSum(c), c);
  }

  // A spark with a cone level, drawn where it is when z > 0.
  void DrawLevel(const float* p, int32_t hue, int32_t& level, int32_t floor, int32_t step) const {
    if (p[kSparkX + 2] > 0) {
      const Screen s = Project(p);
      if (OnScreen(s)) QueueLevel(s, hue, level, floor, step);
    }
  }

  void StartShell() { StartBurst(shellLong_, shellSingle_, sparks_.partLong, sparks_.partSingle); }

  void EndOrRestart() {
    if (endOfShow_ == 1) {
      shellLong_[kShellState] = kShellEnded;
      --*liveShellCounter_;
    } else {
      shellLong_[kShellState] = kShellStandard;
      StartShell();
    }
  }

  void SecondBreak() {
    SecondaryBurst(shellLong_, shellSingle_, sparks_.partLong, sparks_.partSingle);
  }

  // Where and how a trail spark is re-emitted.
  struct TrailEmission {
    const float* position;
    float radius;  // of the random direction
    int32_t level;
  };

  // The trail sparks of the group headed by head, drawn with the head's hue:
  // one that fails its survival draw is re-emitted while the head lives and
  // dies once the head is dead.
  void AdvanceTrail(int32_t head, int32_t group, int32_t persistence, const TrailEmission& emission,
                    int32_t floor, int32_t step) {
    const bool headAlive = IsAlive(sparks_.Long(head));
    const int32_t hue = sparks_.Long(head)[kSparkColour];
    for (int32_t k = head + 1; k < head + group; ++k) {
      int32_t* spark = sparks_.Long(k);
      if (!IsAlive(spark)) continue;
      float* p = sparks_.Single(k);
      if (RandomInt() > persistence) {
        if (!headAlive) {
          Kill(spark);
          continue;
        }
        for (int32_t axis = 0; axis < 3; ++axis) p[kSparkX + axis] = emission.position[axis];
        RandomSphereVelocity(p[kSparkVelocityX], p[kSparkVelocityX + 1], p[kSparkVelocityX + 2],
                             emission.radius);
        spark[kSparkLevel] = emission.level;
      }
      Move(p);
      DrawLevel(p, hue, spark[kSparkLevel], floor, step);
      Drag(p, damping_, gravity_);
    }
  }

  // The rocket rises with its velocity falling by the momentum persistence;
  // its trail sparks survive by a bound that falls from the launch
  // persistence to the persistence at the end, and are re-emitted along the
  // rocket's last step until it bursts.
  void Rocket() {
    const FireworksSettings& s = gFireworks;
    const int32_t age = Age();
    const int32_t steps = s.launchSteps;
    const int32_t bound = TruncToInt(
        (s.launchPersEnd + (s.launchPersist - s.launchPersEnd) * (steps - age) / steps) * 32768);
    float* position = shellSingle_ + kShellX;
    float* previous = shellSingle_ + kShellPreviousX;
    float* velocity = shellSingle_ + kShellVelocityX;
    if (age <= steps) {
      for (int32_t axis = 0; axis < 3; ++axis) {
        previous[axis] = position[axis];
        position[axis] += velocity[axis];
        velocity[axis] *= s.launchMomPers;
      }
    }
    const int32_t trail = s.launchPixel < Sparks() ? s.launchPixel : Sparks();
    for (int32_t j = 0; j < trail; ++j) {
      int32_t* spark = sparks_.Long(j);
      if (!IsAlive(spark)) continue;
      float* p = sparks_.Single(j);
      if (RandomInt() <= bound) {
        Move(p);
      } else if (age < steps) {
        // A point of the rocket's last step (the age is at least 1 here: the
        // shell's start frame set it to 0 and this frame counted it up).
        const double u = RandomUnit();
        for (int32_t axis = 0; axis < 3; ++axis) {
          p[kSparkX + axis] =
              static_cast<float>(position[axis] + (previous[axis] - position[axis]) * u);
        }
        RandomSphereVelocity(p[kSparkVelocityX], p[kSparkVelocityX + 1], p[kSparkVelocityX + 2],
                             s.launchRadius);
      } else {
        Kill(spark);
        continue;
      }
      const Screen screen = Project(p);
      if (OnScreen(screen)) {
        Queue(screen, spark[kSparkLevel], static_cast<uint32_t>(spark[kSparkColour]));
      }
      Drag(p, damping_, gravity_);
    }
    if (age >= steps) StartShell();
  }

  void Standard() {
    const int32_t floor = gFireworks.blackLevel;
    const int32_t sparks = Sparks();
    for (int32_t j = 0; j < sparks; ++j) {
      int32_t* spark = sparks_.Long(j);
      if (!IsAlive(spark)) continue;
      const int32_t age = ++spark[kSparkAge];
      if (RandomInt() > persistence_ && age >= minimumSparkAge_) {
        Kill(spark);
        continue;
      }
      float* p = sparks_.Single(j);
      Move(p);
      DrawLevel(p, spark[kSparkColour], spark[kSparkLevel], floor, 1);
      Drag(p, damping_, gravity_);
    }
    if (Finished()) EndOrRestart();
  }

  // Scintillating leaders and twinkling sparklers: a leader that survives
  // the bound moves, is drawn and dragged only when the wrapped product of a
  // draw passes the age test, about every other frame.
  void Flickering(int32_t ageFactor, int32_t scale, int32_t state) {
    const FireworksSettings& s = gFireworks;
    const int32_t age = Age();
    const int32_t group = GroupSize();
    const int32_t ageTerm = WrapAdd(WrapMul(age, ageFactor), persistence_);
    const int32_t ageBound = WrapMul(age, 32768);
    ForEachLeader(Sparks(), group, [&](int32_t j) {
      int32_t* spark = sparks_.Long(j);
      if (!IsAlive(spark)) return;
      if (RandomInt() > leaderBound_) {
        Kill(spark);
        return;
      }
      const int32_t w = WrapMul(WrapMul(RandomInt(), ageTerm), scale);
      if (w <= ageBound) return;
      float* p = sparks_.Single(j);
      Move(p);
      const float z = p[kSparkX + 2];
      if (z > 0) {
        const Screen screen = Project(p);
        const uint32_t colour = static_cast<uint32_t>(spark[kSparkColour]);
        if (state == kShellScintillating) {
          PlotScintStamp(screen.x, screen.y, s.scintMagnit / z, group, colour, spark[kSparkLevel]);
        } else {
          PlotSparkleStamp(screen.x, screen.y, s.sparkMagnit / z, colour, spark[kSparkLevel]);
        }
      }
      Drag(p, damping_, gravity_);
    });
    if (Finished()) EndOrRestart();
  }

  // Leaders never die in the first break; the second break comes at its age.
  void MultiBreak() {
    const FireworksSettings& s = gFireworks;
    const int32_t group = GroupSize();
    ForEachLeader(Sparks(), group, [&](int32_t j) {
      const int32_t* spark = sparks_.Long(j);
      float* p = sparks_.Single(j);
      Move(p);
      const float z = p[kSparkX + 2];
      if (z > 0) {
        const Screen screen = Project(p);
        PlotMultiStamp(screen.x, screen.y, s.multiMagnit / z, group,
                       static_cast<uint32_t>(spark[kSparkColour]), spark[kSparkLevel]);
      }
      Drag(p, damping_, gravity_);
    });
    if (Age() == s.multiAge) SecondBreak();
  }

  // Heads fly until they leave the screen or die of age; their trail sparks
  // are re-emitted at the head while it lives and die one by one after.
  void Jet() {
    const FireworksSettings& s = gFireworks;
    const int32_t age = Age();
    const int32_t group = GroupSize();
    const int32_t floor = s.blackLevelHalf;
    ForEachLeader(Sparks(), group, [&](int32_t j) {
      int32_t* headSpark = sparks_.Long(j);
      float* head = sparks_.Single(j);
      if (IsAlive(headSpark)) {
        Move(head);
        const Screen screen = Project(head);
        if (!OnScreenX(screen) || !OnScreenY(screen)) {
          headSpark[kSparkAlive] = 0;
        } else if (RandomInt() > persistence_ && age >= s.burstAge) {
          headSpark[kSparkAlive] = 0;
        } else {
          Drag(head, headDamping_, gravity_);
        }
      }
      const TrailEmission emission{head + kSparkX, s.burstRadius, s.burstBright};
      AdvanceTrail(j, group, s.burstPersist, emission, floor, 1);
    });
    if (!Finished()) return;
    if (endOfShow_ == 1) {
      EndOrRestart();
    } else if (s.burstShell == 1) {
      SecondBreak();
    } else {
      EndOrRestart();
    }
  }

  // Leaders that leave the screen die; at the sparkler age the survivors
  // start to twinkle.
  void Sparkler() {
    ForEachLeader(Sparks(), GroupSize(), [&](int32_t j) {
      int32_t* spark = sparks_.Long(j);
      if (!IsAlive(spark)) return;
      float* p = sparks_.Single(j);
      Move(p);
      const Screen screen = Project(p);
      if (OnScreen(screen)) {
        Queue(screen, spark[kSparkLevel], static_cast<uint32_t>(spark[kSparkColour]));
        Drag(p, damping_, gravity_);
      } else {
        Kill(spark);
      }
    });
    if (Age() != gFireworks.sparkAge) return;
    if (shellLong_[kShellLiveCount] <= 0) {
      EndOrRestart();
    } else {
      shellLong_[kShellState] = kShellTwinkling;
    }
  }

  // Heads spin around their own direction, moving out from the burst centre
  // (or circling it, with orbit on) while the whole twister falls; trail
  // sparks are emitted from the spinning point.
  void Twister() {
    const FireworksSettings& s = gFireworks;
    const int32_t age = Age();
    const int32_t group = GroupSize();
    const int32_t floor = s.blackLevelHalf;
    const float* centre = shellSingle_ + kShellX;
    float& fallSpeed = shellSingle_[kShellTwistFallSpeed];
    float& fallOffset = shellSingle_[kShellTwistFallOffset];
    fallSpeed = (fallSpeed + gravity_) * damping_;
    fallOffset += fallSpeed;
    ForEachLeader(Sparks(), group, [&](int32_t j) {
      int32_t* headSpark = sparks_.Long(j);
      float* head = sparks_.Single(j);
      float emission[3] = {0, 0, 0};
      if (IsAlive(headSpark)) {
        if (RandomInt() > persistence_ && age >= s.burstAge) {
          headSpark[kSparkAlive] = 0;
        } else {
          const float tilt1 = head[kSparkVelocityX];
          const float tilt2 = head[kSparkVelocityX + 1];
          float& spin = head[kSparkVelocityX + 2];
          spin += s.twistDeg * 0.017453292f;
          head[kSparkDistance] += head[kSparkOutwardSpeed];
          float radius;
          if (s.twistOrbit == 0) {
            float d[3];
            RotateVector(0, head[kSparkDistance], 0, tilt1, tilt2, d[0], d[1], d[2]);
            head[kSparkX] = centre[0] + d[0];
            head[kSparkX + 1] = centre[1] + fallOffset + d[1];
            head[kSparkX + 2] = centre[2] + d[2];
            head[kSparkOutwardSpeed] *= headDamping_;
            radius = (age < 48 ? age : 48) * s.twistExt / (age + 16);
          } else {
            head[kSparkX + 1] = centre[1] + fallOffset;
            head[kSparkOutwardSpeed] *= damping_;
            radius = head[kSparkDistance];
          }
          float e[3];
          RotateVector(static_cast<float>(radius * Cos(spin)), 0,
                       static_cast<float>(radius * Sin(spin)), tilt1, tilt2, e[0], e[1], e[2]);
          for (int32_t axis = 0; axis < 3; ++axis) emission[axis] = head[kSparkX + axis] + e[axis];
        }
      }
      AdvanceTrail(j, group, s.twistPers, TrailEmission{emission, s.twistRad, 63}, floor, 2);
    });
    if (Finished()) EndOrRestart();
  }

  // Each leader counts its remaining life down and is drawn with a stamp
  // that contracts with it.
  void Decay() {
    ForEachLeader(Sparks(), GroupSize(), [&](int32_t j) {
      int32_t* spark = sparks_.Long(j);
      if (!IsAlive(spark)) return;
      if (spark[kSparkAge] == 0) {
        Kill(spark);
        return;
      }
      const int32_t life = --spark[kSparkAge];
      float* p = sparks_.Single(j);
      Move(p);
      const float z = p[kSparkX + 2];
      if (z > 0) {
        const Screen screen = Project(p);
        PlotDecayStamp(screen.x, screen.y, z, life, static_cast<uint32_t>(spark[kSparkColour]),
                       spark[kSparkLevel]);
      }
      Drag(p, damping_, gravity_);
    });
    if (Finished()) EndOrRestart();
  }

  const int32_t minimumSparkAge_;
  const int32_t persistence_;
  const float gravity_;
  const float damping_;
  const float headDamping_;    // jet heads and twister heads' outward speed
  const int32_t leaderBound_;  // survival bound of scintillating and twinkling leaders
  const int32_t endOfShow_;
  int32_t* const liveShellCounter_;
  const float scale_;
  const float centreX_;
  const float centreY_;
  const uint32_t xLimit_;
  const uint32_t yLimit_;
  const int32_t rowStride_;

  int32_t* shellLong_ = nullptr;
  float* shellSingle_ = nullptr;
  SparkBlock sparks_{nullptr, nullptr};
};

}  // namespace

}  // namespace ruvo

extern "C" RUVOM6_API void SetBrightFireworks(
    uint32_t* frame, const uint32_t* colourTable, int32_t shells, int32_t sparksPerShell,
    int32_t minimumSparkAge, int32_t sizeSpread, int32_t hueSpread, float symmetry, float speed,
    int32_t persistence, float gravity, float damping, int32_t endOfShow, int32_t baseHue,
    int32_t hueWedge, int32_t launchPercentage, int32_t launchSparks, float launchEmitRadius,
    int32_t* liveShellCounter, int32_t* shellLong, float* shellSingle, int32_t* partLong,
    float* partSingle) {
  using namespace ruvo;
  FireworksSettings& s = gFireworks;
  gPlot.colourTable = colourTable;
  s.sparksPerShell = sparksPerShell;
  s.sizeSpread = sizeSpread;
  s.hueSpread = hueSpread;
  s.symmetry = symmetry;
  s.speed = speed;
  s.baseHue = baseHue;
  s.hueWedge = hueWedge;
  s.launchPct = launchPercentage;
  s.launchPixel = launchSparks;
  s.launchRadius = launchEmitRadius;
  ResetPlotList();

  FrameAdvance advance(minimumSparkAge, persistence, gravity, damping, endOfShow, liveShellCounter);
  // Shell i starts in frame (G / 64) * i + 1 of the show; until then its
  // start counter counts up from -1.
  const int32_t startStride = sparksPerShell / 64;
  for (int32_t i = 0; i < shells; ++i) {
    int32_t* record = shellLong + static_cast<ptrdiff_t>(i) * kShellLongSlots;
    float* single = shellSingle + static_cast<ptrdiff_t>(i) * kShellSingleSlots;
    const ptrdiff_t firstSpark = static_cast<ptrdiff_t>(i) * sparksPerShell;
    int32_t* sparkLong = partLong + firstSpark * kPartLongSlots;
    float* sparkSingle = partSingle + firstSpark * kPartSingleSlots;
    const int32_t startFrame = startStride * i;
    if (record[kShellStartCounter] < startFrame) {
      if (++record[kShellStartCounter] == startFrame) {
        StartBurst(record, single, sparkLong, sparkSingle);
      }
      continue;
    }
    ++record[kShellAge];
    advance.Shell(record, single, sparkLong, sparkSingle);
  }

  FlushPlotList(frame + static_cast<ptrdiff_t>(s.topRow + 1) * gPlot.rowStride + 1, gPlotList.fill);
}
