// The fireworks engine's copies of its settings: what FireworksSetProps
// stores once per show (geometry, the settings in library units, derived
// values) and what every SetBrightFireworks call stores for the routines it
// runs. Field names follow the arguments of the two exports in RuvoM6.h.
#pragma once

#include <cstdint>

namespace ruvo {

struct FireworksSettings {
  // View geometry and projection.
  int32_t centreX;
  int32_t centreY;
  int32_t topRow;  // the plot origin is frame row topRow + 1, column 1
  float projectionScale;
  float focalLength;

  // Rockets. launchPct, launchPixel and launchRadius are replaced by every
  // frame call before anything reads them.
  int32_t launchPct;
  int32_t launchPixel;
  int32_t launchSteps;
  float launchRadius;
  float launchPersist;
  float launchPersEnd;
  float launchMomPers;

  // Velocity shapes.
  int32_t splinePct;
  int32_t splineKnot;  // highest knot index K of the knot arrays
  int32_t patternPct;
  int32_t burstPattern;

  // Floors of the fading: the black level for standard sparks, half of it
  // for jet and twister trails.
  int32_t blackLevel;
  int32_t blackLevelHalf;

  // Multi-breaks.
  int32_t multiPct;
  int32_t multiAge;
  int32_t multiBurst;
  float multiMagnit;
  int32_t multiBright;
  int32_t multiMoment;

  // Jet bursts.
  int32_t burstPct;
  int32_t burstAge;
  int32_t burstCount;
  float burstRadius;
  int32_t burstPersist;
  int32_t burstBright;
  int32_t burstShell;

  // Scintillators.
  int32_t scintPct;
  int32_t scintStyle;
  float scintMagnit;
  int32_t scintBright;

  // Sparklers.
  int32_t sparkPct;
  int32_t sparkAge;
  int32_t sparkPix;
  float sparkMagnit;
  int32_t sparkBright;

  // Rings and disks.
  int32_t ringPct;
  int32_t ringEmb;
  int32_t ringDeg;

  // Twisters.
  int32_t twistPct;
  int32_t twistCnt;
  int32_t twistDeg;
  float twistRad;
  float twistExt;
  int32_t twistPers;
  int32_t twistOrbit;

  // Decay stars.
  int32_t decayPct;
  int32_t decayCnt;
  int32_t decayMLife;
  int32_t decayBright;

  // Derived at the end of every FireworksSetProps call.
  float rocketVelocityFactor;  // a rocket's S steps, each times M, add up to 1
  float secondBreakSize;
  float halfWidth;   // half the view's width at depth 1, world units
  float halfHeight;  // half the view's height at depth 1, world units
  float decaySizePerLife;

  // Stored by every SetBrightFireworks call. sparksPerShell is also what the
  // next FireworksSetProps call derives the second-break size from.
  int32_t sparksPerShell;
  int32_t sizeSpread;
  int32_t hueSpread;
  float symmetry;
  float speed;
  int32_t baseHue;
  int32_t hueWedge;
};

extern FireworksSettings gFireworks;

}  // namespace ruvo
