/*
 * Takes the settings of a fireworks show through one exported call and keeps them in a single
 * global struct for the drawing routines. Most arguments are copied unchanged; the plot limits and
 * knot arrays go to separate library statics. A few values are then derived once, so per-spark
 * code need not recompute them. The call must come before any drawing that reads these fields, and
 * it also reads one value left by an earlier frame call.
 */
#include "library/FireworksSettings.h"

#include <cmath>

#include "library/LibraryStatics.h"
#include "library/RuvoM6.h"

namespace ruvo {

// Static storage starts zeroed, which is what makes sparksPerShell 0 until a frame call stores it.
FireworksSettings gFireworks;

namespace {

// T = 1 / (1 - M + 1e-9) as a 32-bit real, then 1 / (T - (T - 1) M^(S-1)),
// which is 1 / (1 + M + ... + M^(S-1)). The 1e-9 keeps T finite at M = 1.
float RocketVelocityFactor(float momentum, int32_t steps) {
  const float t = 1.0f / (1.0f - momentum + 0.000000001f);
  // With M = 0.5 and S = 3, T is 2 and the result is 1 / (2 - 1 * 0.25) = 0.571, the same as 1 /
  // (1 + 0.5 + 0.25).
  return static_cast<float>(1.0f / (t - (t - 1.0f) * std::pow(static_cast<double>(momentum),
                                                              static_cast<double>(steps - 1))));
}

// 0.0025 (1 - ln(groups) / ln(G))^2 with G the sparks per shell of the most
// recent frame call, so a show sees the value of the show before it; before
// any frame call G is 0 and the ratio counts as 0.
float SecondBreakSize(int32_t groups, int32_t sparksPerShell) {
  double ratio = 0.0;
  if (sparksPerShell != 0) {
    ratio = std::log(static_cast<double>(groups)) / std::log(static_cast<double>(sparksPerShell));
  }
  // For 10 groups and 100 sparks the ratio is 0.5, giving 0.25 * 0.0025 = 0.000625. The result is
  // 0 when both counts match, and the square keeps it from going negative when groups exceed
  // sparks.
  return static_cast<float>(std::pow(1.0 - ratio, 2) * 0.0025f);
}

}  // namespace

}  // namespace ruvo

// Arguments bind by position across a C interface, so their order and types must match the
// callers. projectionScale and decayMLife must be nonzero for the derived values to be finite.
extern "C" RUVOM6_API void FireworksSetProps(
    int32_t centreX, int32_t centreY, int32_t rightLimit, int32_t rowStride, int32_t topRow,
    int32_t bottomRow, float projectionScale, float focalLength, int32_t launchPct,
    int32_t launchPixel, int32_t launchSteps, float launchRadius, float launchPersist,
    float launchPersEnd, float launchMomPers, int32_t splinePct, int32_t splineKnot,
    int32_t patternPct, int32_t burstPattern, int32_t blackLevel, int32_t multiPct,
    int32_t multiAge, int32_t multiBurst, float multiMagnit, int32_t multiBright,
    int32_t multiMoment, int32_t burstPct, int32_t burstAge, int32_t burstCount, float burstRadius,
    int32_t burstPersist, int32_t burstBright, int32_t burstShell, int32_t scintPct,
    int32_t scintStyle, float scintMagnit, int32_t scintBright, int32_t sparkPct, int32_t sparkAge,
    int32_t sparkPix, float sparkMagnit, int32_t sparkBright, int32_t ringPct, int32_t ringEmb,
    int32_t ringDeg, int32_t twistPct, int32_t twistCnt, int32_t twistDeg, float twistRad,
    float twistExt, int32_t twistPers, int32_t twistOrbit, int32_t decayPct, int32_t decayCnt,
    float decayMSize, int32_t decayMLife, int32_t decayBright, float* knotX, float* knotY,
    float* knotZ) {
  using namespace ruvo;
  FireworksSettings& s = gFireworks;
  s.centreX = centreX;
  s.centreY = centreY;
  s.topRow = topRow;
  s.projectionScale = projectionScale;
  s.focalLength = focalLength;
  s.launchPct = launchPct;
  s.launchPixel = launchPixel;
  s.launchSteps = launchSteps;
  s.launchRadius = launchRadius;
  s.launchPersist = launchPersist;
  s.launchPersEnd = launchPersEnd;
  s.launchMomPers = launchMomPers;
  s.splinePct = splinePct;
  s.splineKnot = splineKnot;
  s.patternPct = patternPct;
  s.burstPattern = burstPattern;
  s.blackLevel = blackLevel;
  // The shift drops the odd half: 51 gives 25.
  s.blackLevelHalf = blackLevel >> 1;
  s.multiPct = multiPct;
  s.multiAge = multiAge;
  s.multiBurst = multiBurst;
  s.multiMagnit = multiMagnit;
  s.multiBright = multiBright;
  s.multiMoment = multiMoment;
  s.burstPct = burstPct;
  s.burstAge = burstAge;
  s.burstCount = burstCount;
  s.burstRadius = burstRadius;
  s.burstPersist = burstPersist;
  s.burstBright = burstBright;
  s.burstShell = burstShell;
  s.scintPct = scintPct;
  s.scintStyle = scintStyle;
  s.scintMagnit = scintMagnit;
  s.scintBright = scintBright;
  s.sparkPct = sparkPct;
  s.sparkAge = sparkAge;
  s.sparkPix = sparkPix;
  s.sparkMagnit = sparkMagnit;
  s.sparkBright = sparkBright;
  s.ringPct = ringPct;
  s.ringEmb = ringEmb;
  s.ringDeg = ringDeg;
  s.twistPct = twistPct;
  s.twistCnt = twistCnt;
  s.twistDeg = twistDeg;
  s.twistRad = twistRad;
  s.twistExt = twistExt;
  s.twistPers = twistPers;
  s.twistOrbit = twistOrbit;
  s.decayPct = decayPct;
  s.decayCnt = decayCnt;
  s.decayMLife = decayMLife;
  s.decayBright = decayBright;

  // The plot origin lies one row and one column inside the frame, hence the - 1 on both limits:
  // rows 0 to 480 leave 479. The current colour table is passed back in because this call brings
  // no new one.
  SetPlotStatics(rightLimit - 1, bottomRow - topRow - 1, rowStride, gPlot.colourTable);
  // splineKnot is the highest index, so each array needs splineKnot + 1 floats.
  gKnots = KnotArrays{knotX, knotY, knotZ};

  s.rocketVelocityFactor = RocketVelocityFactor(launchMomPers, launchSteps);
  s.secondBreakSize = SecondBreakSize(multiBurst, s.sparksPerShell);
  s.halfWidth = centreX / projectionScale;
  s.halfHeight = centreY / projectionScale;
  // PlotDecayStamp multiplies this by the remaining life and divides by depth. Size 2, focal
  // length 1000 and life 50 give 0.04, so a star with 50 left at depth 1 measures 2.
  s.decaySizePerLife = decayMSize * focalLength / decayMLife * 0.001f;
}
