/*
 * Drives SetBrightMorvane with hand-computed inputs and reads its results back from the particle
 * array, the frame and the global plot list. In most tests the fixture owns the buffers:
 * attractors and particles are flat float vectors, and Call passes their sizes divided by the
 * record length together with a MorvaneArgs. The renderer moves the particles in place, so
 * successive calls in one test continue from the previous state. Lit pixels stay in the frame
 * between calls, which is why loops over cases clear it first. The table's colours can be decoded
 * into row and level, so one pixel reveals both choices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "library/PlotList.h"
#include "library/RuvoM6.h"
#include "library/Truncate.h"
#include "tests/library/RendererTestSupport.h"

namespace ruvo {
namespace {

using test::DecodableConeTable;
using test::LevelOf;
using test::RowOf;
using test::TestFrame;

// The defaults describe the plainest call: no star sprites, no second image, and zero gains that
// leave each particle at level 0 of the base row. Row 0 level 0 is black, so a test that looks for
// lit pixels must set a base row or a gain.
struct MorvaneArgs {
  // The two sources pick the measured quantity separately for row and level: 0 is distance from
  // the eye, 1 speed, 2 change of speed, anything else change of distance. levelWrap wraps only
  // when it is 1.
  int32_t baseRow = 0, hueGain = 0, levelGain = 0, hueSource = 0, levelSource = 0, levelWrap = 0;
  float scale = 10.0f;
  // Sprites need a divisor above zero, and the second image needs exactly 1; a value of 2 leaves
  // it off.
  int32_t spriteDivisor = 0, secondImage = 0, secondHueOffset = 0;
  float secondShift = 0.0f;
};

class MorvaneRendererTest : public ::testing::Test {
 protected:
  // The drawable area is smaller than the 72 by 56 given to the frame, so a pixel written past the
  // right or bottom limit lands in memory the tests can still inspect.
  static constexpr int32_t kWidth = 64, kBottom = 48, kCentreX = 32, kCentreY = 24;

  void AddParticle(float x, float y, float z, float vx, float vy, float vz, float speed = 0.0f,
                   float previous = 0.0f) {
    // Eight floats make one particle: position at 0 to 2, velocity at 3 to 5, the latest speed at
    // 6 and the one before it at 7. The second particle therefore starts at index 8.
    particles.insert(particles.end(), {x, y, z, vx, vy, vz, speed, previous});
  }
  void Call(const MorvaneArgs& a = {}, int32_t width = kWidth, int32_t bottom = kBottom) {
    // An attractor is four floats, x, y, z and strength. Both vectors may be empty, which gives a
    // count of zero.
    SetBrightMorvane(kCentreX, kCentreY, width, frame.stride, bottom, frame.pixels.data(),
                     table.data(), static_cast<int32_t>(attractors.size() / 4), attractors.data(),
                     static_cast<int32_t>(particles.size() / 8), particles.data(), a.baseRow,
                     a.hueGain, a.levelGain, a.hueSource, a.levelSource, a.levelWrap, a.scale,
                     a.spriteDivisor, a.secondImage, a.secondHueOffset, a.secondShift);
  }
  // The one lit pixel of the frame.
  uint32_t OnlyPixel() {
    // ASSERT_EQ cannot be used in a function that returns a value, so a wrong count is only
    // recorded and the empty case needs its own return below.
    EXPECT_EQ(frame.Lit(), 1);
    const std::vector<uint32_t> lit = frame.LitPixels();
    return lit.empty() ? 0 : lit[0];
  }

  TestFrame frame{72, 56};
  std::vector<uint32_t> table = DecodableConeTable();
  std::vector<float> attractors, particles;
};

TEST_F(MorvaneRendererTest, OneCallPullsMovesAndRecordsTheSpeeds) {
  attractors = {1.0f, 2.0f, 3.0f, 0.5f};
  AddParticle(0.5f, 0.25f, 2.0f, 0.01f, -0.02f, 0.03f, 0.7f, 0.1f);
  Call();

  const float dx = 1.0f - 0.5f, dy = 2.0f - 0.25f, dz = 3.0f - 2.0f;
  // The offset is not normalised, so the pull is strength times offset over squared distance. Here
  // the squares add up to 1 + 3.0625 + 0.25 = 4.3125. The comparisons below are exact, so the
  // order of the additions matters.
  const float f = 0.5f / (dz * dz + dy * dy + dx * dx);
  const float vx = 0.01f + f * dx, vy = -0.02f + f * dy, vz = 0.03f + f * dz;
  EXPECT_EQ(particles[3], vx);
  EXPECT_EQ(particles[4], vy);
  EXPECT_EQ(particles[5], vz);
  // The position advances by the new velocity, not by the 0.01 the particle came with.
  EXPECT_EQ(particles[0], 0.5f + vx);
  EXPECT_EQ(particles[1], 0.25f + vy);
  EXPECT_EQ(particles[2], 2.0f + vz);
  EXPECT_EQ(particles[6], std::sqrt(vx * vx + vy * vy + vz * vz));
  // The former latest speed moves into slot 7 and the old 0.1 is lost.
  EXPECT_EQ(particles[7], 0.7f);
  EXPECT_EQ(attractors, (std::vector<float>{1.0f, 2.0f, 3.0f, 0.5f}));
}

TEST_F(MorvaneRendererTest, ParticlesAtOrBehindTheEyeMoveButAreNotDrawn) {
  AddParticle(0.0f, 0.0f, 0.0f, 0.1f, 0.0f, 0.0f);
  AddParticle(0.0f, 0.0f, -1.0f, 0.1f, 0.0f, 0.0f);
  Call();
  EXPECT_EQ(particles[0], 0.1f);
  EXPECT_EQ(particles[8], 0.1f);
  EXPECT_EQ(frame.Lit(), 0);
  // In front of the eye it lands at trunc(x * scale / z + centre), plus (1, 2).
  particles.clear();
  // After the move the particle is at (1, -0.25, 2): 1 * 10 / 2 + 32 = 37 and -0.25 * 10 / 2 + 24
  // = 22.75, cut to 22.
  AddParticle(0.75f, -0.5f, 2.0f, 0.25f, 0.25f, 0.0f);
  MorvaneArgs a;
  a.baseRow = 5;
  Call(a);
  EXPECT_EQ(frame.Lit(), 1);
  EXPECT_NE(frame.At(37 + 1, 22 + 2), 0u);
}

TEST_F(MorvaneRendererTest, EachSourceScalesItsQuantity) {
  // The particle ends at p = (0, 0, 5) with velocity (0, 0, 0.5): |p| = 5,
  // speed 0.5, speed change 0.25, distance change |p| - |p - v| = 0.5.
  struct Case {
    int32_t source, hueGain, levelGain, rows, level;
  } cases[] = {
      {0, 64, 64, 5, 5},   // |p| * gain, |p| * gain / 64
      {1, 4, 20, 2, 10},   // speed * gain * 64, speed * gain
      {2, 1, 4, 2, 8},     // change * gain * 512, change * gain * 8
      {7, 4, 30, 2, 15},   // (|p| - |p - v|) * gain * 64, * gain
      {-1, 4, 30, 2, 15},  // any other value is the distance change
  };
  // A row step is 64 units of the hue quantity. For source 1, 0.5 * 4 * 64 = 128 gives 2 rows, and
  // for source 2, 0.25 * 1 * 512 = 128 gives 2 as well.
  for (const Case& c : cases) {
    particles.clear();
    // Without this the pixel of the previous case would stay lit and could hide a darker new one.
    frame.pixels.assign(frame.pixels.size(), 0);
    AddParticle(0.0f, 0.0f, 4.5f, 0.0f, 0.0f, 0.5f, 0.25f);
    MorvaneArgs a;
    a.baseRow = 100;
    a.hueSource = a.levelSource = c.source;
    a.hueGain = c.hueGain;
    a.levelGain = c.levelGain;
    Call(a);
    const uint32_t pixel = OnlyPixel();
    EXPECT_EQ(RowOf(pixel), 100 + c.rows) << c.source;
    EXPECT_EQ(LevelOf(pixel), c.level) << c.source;
  }
}

TEST_F(MorvaneRendererTest, ColourQuantitiesAreFormedInSinglePrecision) {
  // Each quantity comes out of 32-bit arithmetic just at a whole number (the
  // exact value lies a little below it), so it names the next row and level.
  struct Case {
    int32_t source, gain;
    float x, y, z, vx, vy, vz;
    int32_t rows, level;
  } cases[] = {
      // |p| = 4.30000019: 2752 = 43 rows, 4.30000019 * 640 / 64 = 43.
      {0, 640, 0.7f, 3.0f, 3.0f, 0.0f, 0.0f, 0.0f, 43, 43},
      // speed * 3 = 5: 320 = 5 rows, level 5.
      {1, 3, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 1.66666663f, 5, 5},
      // (speed - 0) * 3 = 5: 2560 = 40 rows, level 40.
      {2, 3, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 1.66666663f, 40, 40},
      // |p| - |p - v| = 0.0793647766: 319.99 is 4 rows, level 4.
      {3, 63, 7.7f, 16.8f, 3.0f, 0.25f, -0.125f, 0.5f, 4, 4},
  };
  for (const Case& c : cases) {
    particles.clear();
    frame.pixels.assign(frame.pixels.size(), 0);
    AddParticle(c.x, c.y, c.z, c.vx, c.vy, c.vz);
    MorvaneArgs a;
    a.baseRow = 100;
    // At the default scale the last case would land at y = 16.675 * 10 / 3.5 + 24 = 71, below the
    // drawable area, and leave no pixel to read.
    a.scale = 1.0f;
    a.hueSource = a.levelSource = c.source;
    a.hueGain = a.levelGain = c.gain;
    Call(a);
    const uint32_t pixel = OnlyPixel();
    EXPECT_EQ(RowOf(pixel), 100 + c.rows) << c.source;
    EXPECT_EQ(LevelOf(pixel), c.level) << c.source;
  }
}

TEST_F(MorvaneRendererTest, LevelsOutsideTheRowWrapOrAreHeld) {
  // Source 1 gives speed * gain = 0.5 * gain; source 2 gives (0.5 - 1) * gain * 8.
  struct Case {
    int32_t source, gain, wrap, level;
  } cases[] = {{1, 140, 1, 6}, {1, 140, 0, 63}, {1, 140, 2, 63}, {1, 100, 1, 50},
               {2, 2, 1, 56},  {2, 2, 0, 0},    {1, 126, 0, 63}, {1, 128, 1, 0}};
  for (const Case& c : cases) {
    particles.clear();
    frame.pixels.assign(frame.pixels.size(), 0);
    AddParticle(0.0f, 0.0f, 1.0f, 0.5f, 0.0f, 0.0f, 1.0f);
    MorvaneArgs a;
    a.baseRow = 1;  // level 0 of row 0 is black and would never show
    a.levelSource = c.source;
    a.levelGain = c.gain;
    a.levelWrap = c.wrap;
    Call(a);
    EXPECT_EQ(LevelOf(OnlyPixel()), c.level) << c.source << " " << c.gain << " " << c.wrap;
  }
}

TEST_F(MorvaneRendererTest, HueRowsWrapAtBothEndsOfTheTable) {
  struct Case {
    int32_t baseRow, hueGain, row;
  } cases[] = {{1023, 64, 0}, {-1, 0, 1023}, {2047, 0, 1023}, {0, -64, 1023}, {5, -320, 0}};
  for (const Case& c : cases) {
    particles.clear();
    frame.pixels.assign(frame.pixels.size(), 0);
    AddParticle(0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.5f);  // |p| = 1
    MorvaneArgs a;
    a.baseRow = c.baseRow;
    a.hueGain = c.hueGain;
    a.levelGain = 640;  // level 10
    Call(a);
    EXPECT_EQ(RowOf(OnlyPixel()), c.row) << c.baseRow << " " << c.hueGain;
  }
}

TEST_F(MorvaneRendererTest, AttractorsDrawStarSpritesOnlyWithAPositiveDivisor) {
  // Strength 0 means no pull, so the particle added later stays where it is put.
  attractors = {0.0f, 0.0f, 2.0f, 0.0f};
  struct Case {
    int32_t divisor, points;
  } cases[] = {{0, 0}, {-3, 0}, {1, 1}, {8, 21}};  // value (4 / divisor) / z: 2, then 0.25
  for (const Case& c : cases) {
    frame.pixels.assign(frame.pixels.size(), 0);
    MorvaneArgs a;
    a.baseRow = 77;
    a.spriteDivisor = c.divisor;
    Call(a);
    EXPECT_EQ(frame.Lit(), c.points) << c.divisor;
    if (c.points > 0) {
      EXPECT_EQ(RowOf(frame.At(kCentreX + 1, kCentreY + 2)), 77);
      EXPECT_EQ(LevelOf(frame.At(kCentreX + 1, kCentreY + 2)), 63);
    }
  }
  // Without a sprite the particles are still drawn.
  AddParticle(0.0f, 0.2f, 2.0f, 0.0f, 0.0f, 0.0f);
  frame.pixels.assign(frame.pixels.size(), 0);
  MorvaneArgs a;
  a.baseRow = 77;
  Call(a);
  EXPECT_EQ(frame.Lit(), 1);
}

TEST_F(MorvaneRendererTest, SecondImageFollowsTheFirstShiftedAndTurned) {
  // With no velocity and no attractors the particle never moves, so all the calls below project
  // the same point and differ only in their arguments.
  AddParticle(0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f);
  MorvaneArgs a;
  a.baseRow = 10;
  a.secondImage = 1;
  Call(a);
  // The list still holds its records after the call returns, which lets the test see two points
  // that share one pixel. ASSERT stops the test before records that were not queued are read.
  ASSERT_EQ(gPlotList.fill, 2);
  EXPECT_EQ(gPlotList.records[0].pixelIndex, gPlotList.records[1].pixelIndex);
  EXPECT_EQ(gPlotList.records[0].colour, gPlotList.records[1].colour);

  a.secondHueOffset = 3;
  // The shift is subtracted before the projection: (0 - 0.5) * 10 / 1 + 32 = 27 against 32.
  a.secondShift = 0.5f;  // five pixels to the left at scale 10, depth 1
  Call(a);
  ASSERT_EQ(gPlotList.fill, 2);
  EXPECT_EQ(gPlotList.records[1].pixelIndex, gPlotList.records[0].pixelIndex - 5);
  EXPECT_EQ(RowOf(gPlotList.records[1].colour), 13);

  a.secondShift = 4.0f;  // x2 = -8: off the left edge, only the first image
  Call(a);
  EXPECT_EQ(gPlotList.fill, 1);
  a.secondImage = 2;
  a.secondShift = 0.0f;
  Call(a);
  EXPECT_EQ(gPlotList.fill, 1);
}

TEST_F(MorvaneRendererTest, AParticleOnAnAttractorStaysFinite) {
  // At zero distance, dividing 0.5 gives infinity, and times a zero offset that is NaN; the third
  // attractor, with strength 0, would already be 0 / 0. Only the middle one lies apart, and it
  // adds 0.5 / 1 * 1 to vx.
  attractors = {1.0f, 1.0f, 1.0f, 0.5f, 2.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f, 0.0f};
  AddParticle(1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
  Call();
  // The attractors it sits on give no pull; the other pulls as usual.
  EXPECT_EQ(particles[3], 0.5f);
  EXPECT_EQ(particles[4], 0.0f);
  EXPECT_EQ(particles[5], 0.0f);
  for (int f = 0; f < 200; ++f) Call();
  for (float v : particles) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(MorvaneRendererTest, SetsTheSharedPlotStatics) {
  Call();
  // The limits are narrower than the area because points are drawn one pixel right and two down: x
  // below 63 ends at column 63, y below 46 at row 47.
  test::ExpectPlotStatics({kWidth - 1, kBottom - 2, frame.stride, table.data()});
}

TEST_F(MorvaneRendererTest, DrawingLimitOfZeroOrLessDrawsNothing) {
  attractors = {0.0f, 0.0f, 2.0f, 0.0f};
  AddParticle(0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f);
  MorvaneArgs a;
  a.baseRow = 5;
  a.spriteDivisor = 8;
  struct Case {
    int32_t width, bottom;
  } cases[] = {{1, kBottom}, {0, kBottom}, {-9, kBottom}, {kWidth, 2}, {kWidth, -9}};
  for (const Case& c : cases) {
    Call(a, c.width, c.bottom);
    EXPECT_EQ(frame.Lit(), 0) << c.width << " x " << c.bottom;
  }
}

TEST_F(MorvaneRendererTest, NeverWritesOutsideTheDrawableArea) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  attractors = {0.3f, 0.0f, 3.0f, 0.002f, -0.3f, 0.2f, 2.5f, 0.002f};
  for (int i = 0; i < 2000; ++i)
    AddParticle(4 * u(random), 4 * u(random), 3 + 2 * u(random), 0.01f * u(random),
                0.01f * u(random), 0.0f);
  MorvaneArgs a;
  a.scale = 30.0f;
  a.spriteDivisor = 30;
  a.secondImage = 1;
  a.secondShift = -0.3f;
  a.levelGain = 40;
  // The frame is not cleared between the calls, so a stray pixel from an earlier one remains for
  // the check at the end, unless something overwrites it.
  for (int f = 0; f < 40; ++f) Call(a);
  EXPECT_GT(frame.Lit(), 0);
  EXPECT_EQ(frame.LitOutside(1, kWidth - 1, 2, kBottom - 1), 0);
}

TEST_F(MorvaneRendererTest, BrighterWinsWhateverTheQueueOrder) {
  // Both images on one pixel at level 10; the row decides the brightness:
  // row 1 is brighter than row 0, rows 1 and 256 are equally bright.
  struct Case {
    int32_t baseRow, offset, row;
  } cases[] = {{0, 1, 1}, {1, -1, 1}, {1, 255, 1}, {256, -255, 256}};
  for (const Case& c : cases) {
    particles.clear();
    frame.pixels.assign(frame.pixels.size(), 0);
    AddParticle(0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f);
    MorvaneArgs a;
    a.baseRow = c.baseRow;
    a.secondImage = 1;
    a.secondHueOffset = c.offset;
    a.levelGain = 640;
    Call(a);
    EXPECT_EQ(RowOf(frame.At(kCentreX + 1, kCentreY + 2)), c.row);
  }
}

// Nothing is asserted here: a bad access shows only as a crash or as a report from a memory
// checker.
TEST(MorvaneRendererRandomised, InRangeArgumentsStayInsideExactBuffers) {
  test::RandomArguments random(77);
  const std::vector<uint32_t> table = DecodableConeTable();
  for (int round = 0; round < 40; ++round) {
    auto [width, bottom, stride, frame] = random.MakeFrame(2);
    const int32_t attractorCount = random.Between(0, 6), particleCount = random.Between(0, 3000);
    // A count of zero gives an empty vector, so the renderer must not read through its pointer.
    std::vector<float> attractors(attractorCount * 4), particles(particleCount * 8);
    for (int32_t i = 0; i < attractorCount; ++i) {
      attractors[i * 4 + 0] = random.Real(-2, 2);
      attractors[i * 4 + 1] = random.Real(-2, 2);
      attractors[i * 4 + 2] = random.Real(-1, 6);
      attractors[i * 4 + 3] = random.Real(-0.01f, 0.01f);
    }
    for (float& v : particles) v = random.Real(-3, 6);
    const int32_t baseRow = random.Between(-2000, 2000), hueGain = random.Between(-5000, 5000),
                  levelGain = random.Between(-2000, 2000), hueSource = random.Between(-1, 4),
                  levelSource = random.Between(-1, 4), levelWrap = random.Between(0, 2),
                  spriteDivisor = random.Between(-2, 40), secondImage = random.Between(0, 1),
                  secondHueOffset = random.Between(-2000, 2000);
    const float scale = random.Real(-200, 400), secondShift = random.Real(-1, 1);
    // The particles keep moving under fixed settings while the centre jumps, at times up to ten
    // pixels outside the frame.
    for (int f = 0; f < 10; ++f) {
      SetBrightMorvane(random.Between(-10, width + 10), random.Between(-10, bottom + 10), width,
                       stride, bottom, frame.data(), table.data(), attractorCount,
                       attractors.data(), particleCount, particles.data(), baseRow, hueGain,
                       levelGain, hueSource, levelSource, levelWrap, scale, spriteDivisor,
                       secondImage, secondHueOffset, secondShift);
    }
  }
}

}  // namespace
}  // namespace ruvo
