#include <gtest/gtest.h>

#include <cmath>

#include "library/FireworksSettings.h"
#include "library/LibraryStatics.h"
#include "tests/support/FireworksShow.h"

namespace ruvo {
namespace {

using test::FireworksProps;

float knotX[13], knotY[13], knotZ[13];

void Apply(const FireworksProps& p) { p.Apply(knotX, knotY, knotZ); }

TEST(FireworksSettingsTest, StoresThePlotLimitsStrideAndKnotArrays) {
  FireworksProps p;  // right limit 639, top row 1, bottom row 478
  Apply(p);
  EXPECT_EQ(gPlot.xLimit, 638);
  EXPECT_EQ(gPlot.yLimit, 476);
  EXPECT_EQ(gPlot.rowStride, 640);
  EXPECT_EQ(gKnots.x, knotX);
  EXPECT_EQ(gKnots.y, knotY);
  EXPECT_EQ(gKnots.z, knotZ);
  EXPECT_EQ(gFireworks.topRow, 1);
  EXPECT_EQ(gFireworks.decayBright, 31);
}

TEST(FireworksSettingsTest, LimitsOfZeroOrLessDropEveryPointAndKeepTheColourTable) {
  const uint32_t table[1] = {0};
  gPlot.colourTable = table;
  FireworksProps p;
  p.rightLimit = 0;
  p.topRow = 10;
  p.bottomRow = 5;
  Apply(p);
  // A negative limit would pass every point through the unsigned range test.
  EXPECT_EQ(gPlot.xLimit, 0);
  EXPECT_EQ(gPlot.yLimit, 0);
  EXPECT_EQ(gPlot.colourTable, table);
}

TEST(FireworksSettingsTest, RocketFactorMakesTheStepsAddUpToTheDistance) {
  FireworksProps p;
  for (float momentum : {0.5f, 0.93f, 0.999f}) {
    p.launchSteps = 1;
    p.launchMomPers = momentum;
    Apply(p);
    EXPECT_EQ(gFireworks.rocketVelocityFactor, 1.0f) << momentum;
  }
  p.launchSteps = 35;
  p.launchMomPers = 0.93f;
  Apply(p);
  const float factor = gFireworks.rocketVelocityFactor;
  EXPECT_NEAR(factor, 0.07 / (1 - std::pow(0.93, 35)), 1e-6);
  EXPECT_NEAR(factor, 0.0760, 5e-5);
  // A velocity of distance * factor, times 0.93 after every step, covers the
  // distance in 35 steps.
  float velocity = factor, travelled = 0.0f;
  for (int step = 0; step < 35; ++step) {
    travelled += velocity;
    velocity *= 0.93f;
  }
  EXPECT_NEAR(travelled, 1.0f, 1e-5);
}

TEST(FireworksSettingsTest, SecondBreakSizeUsesTheSparksOfTheLastFrameCall) {
  // A fresh process has seen no frame call: the size is 0.0025.
  ASSERT_EQ(gFireworks.sparksPerShell, 0);
  FireworksProps p;
  p.multiBurst = 20;
  Apply(p);
  EXPECT_EQ(gFireworks.secondBreakSize, 0.0025f);

  // A frame call with 5000 sparks per shell (and no shells to advance) sets
  // the value that the next show's FireworksSetProps derives from.
  int32_t live = 0;
  uint32_t pixels[640 * 4] = {};
  const uint32_t table = 0;
  SetBrightFireworks(pixels, &table, 0, 5000, 20, 3, 128, 0.8f, 5.0f, 31784, 0.0f, 0.94f, 0, 0, 0,
                     0, 200, 0.003f, &live, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(gFireworks.secondBreakSize, 0.0025f);  // not until the next show
  Apply(p);
  const double ratio = std::log(20.0) / std::log(5000.0);
  EXPECT_NEAR(gFireworks.secondBreakSize, 0.0025 * (1 - ratio) * (1 - ratio), 1e-9);
  EXPECT_NEAR(gFireworks.secondBreakSize, 0.00105, 5e-6);
}

TEST(FireworksSettingsTest, ViewExtentAndDecaySizeAreDerived) {
  FireworksProps p;
  p.decayMSize = 400.0f;
  p.decayMLife = 90;
  p.focalLength = 2.0f;
  Apply(p);
  EXPECT_EQ(gFireworks.halfWidth, 320 / 280.0f);
  EXPECT_EQ(gFireworks.halfHeight, 240 / 280.0f);
  EXPECT_FLOAT_EQ(gFireworks.decaySizePerLife, 400.0f * 2.0f / 90 * 0.001f);
}

TEST(FireworksSettingsTest, BlackLevelHalfIsAnArithmeticShift) {
  struct Case {
    int32_t black, half;
  } cases[] = {{9, 4}, {0, 0}, {1, 0}, {64, 32}, {15, 7}};
  FireworksProps p;
  for (const Case& c : cases) {
    p.blackLevel = c.black;
    Apply(p);
    EXPECT_EQ(gFireworks.blackLevel, c.black);
    EXPECT_EQ(gFireworks.blackLevelHalf, c.half) << c.black;
  }
}

}  // namespace
}  // namespace ruvo
