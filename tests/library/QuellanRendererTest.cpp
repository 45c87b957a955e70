/*
 * Runs the renderer behind SetBrightQuellan on small hand-built scenes and on random ones, then
 * checks particle records, library globals and pixels. AddEmitter and AddParticle fill the
 * fixture's arrays, and Call passes them by pointer, so results are read back from those same
 * arrays. Emitter state sits in globals that outlast a test; a scene therefore starts with reset
 * at 1 to have it rebuilt, and the renderer clears the flag. Particle colours mostly come from a
 * table whose entries encode their own row and level, so a colour tells how it was chosen.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "library/LibraryStatics.h"
#include "library/PlotList.h"
#include "library/QuellanRenderer.h"
#include "library/RuvoM6.h"
#include "tests/library/RendererTestSupport.h"

namespace ruvo {
namespace {

using test::DecodableConeTable;
using test::ForbiddenChanges;
using test::LevelOf;
using test::RandomArguments;
using test::RowOf;
using test::TestFrame;

using Vec = std::array<float, 3>;

class QuellanRendererTest : public ::testing::Test {
 protected:
  // Under the identity view an emitter at x = y = 0 projects to this centre, which is frame pixel
  // (33, 26) once the plot offset of one column and two rows is added.
  static constexpr int32_t kCentreX = 32, kCentreY = 24, kWidth = 64, kBottom = 48;
  static constexpr float kSpread = 0.01f, kRingSpeed = 0.05f;

  // Random draws are all 0 until the table is filled. A later fill continues the generator's
  // sequence instead of restarting it, so the numbers a test sees depend on what ran before it in
  // the process, and the expectations have to hold for any draws.
  void SetUp() override { InitRandomArray(); }

  void AddEmitter(float ex, float ey, float ez, float size, int32_t mode, int32_t hueBase = 100,
                  float hueGain = 50.0f, int32_t ringColour = 0x123456) {
    x.push_back(ex), y.push_back(ey), z.push_back(ez), sizes.push_back(size);
    modes.push_back(mode), ringColours.push_back(ringColour), hueBases.push_back(hueBase);
    hueGains.push_back(hueGain);
  }
  // Appends four integers (life, emitter index, colour, brightness) and eight floats (offset,
  // velocity, two left at 0). The stored brightness has to agree with the colour, so it is
  // computed here and not left to the caller. A life of 0 makes the next Call emit the particle
  // afresh.
  void AddParticle(int32_t life, int32_t emitter = 0, uint32_t colour = 0, Vec offset = {0, 0, 0},
                   Vec velocity = {0, 0, 0}) {
    longs.insert(longs.end(),
                 {life, emitter, static_cast<int32_t>(colour), ColourBrightness(colour)});
    singles.insert(singles.end(), {offset[0], offset[1], offset[2], velocity[0], velocity[1],
                                   velocity[2], 0.0f, 0.0f});
  }
  int32_t& Long(int32_t particle, int32_t field) { return longs[particle * 4 + field]; }
  float& Single(int32_t particle, int32_t field) { return singles[particle * 8 + field]; }

  void Call(int32_t width = kWidth, int32_t bottom = kBottom, int32_t emitterCount = -1) {
    // A negative count stands for all emitters added, which leaves 0 free to be passed as a real
    // count.
    if (emitterCount < 0) emitterCount = static_cast<int32_t>(x.size());
    SetBrightQuellan(kCentreX, kCentreY, width, frame.stride, bottom, frame.pixels.data(),
                     table.data(), emitterCount, x.data(), y.data(), z.data(), sizes.data(),
                     modes.data(), ringColours.data(), hueBases.data(), hueGains.data(),
                     tableA.data(), tableB.data(), static_cast<int32_t>(longs.size() / 4),
                     longs.data(), singles.data(), 20.0f, 0.5f, kSpread, kRingSpeed, ringRate, 0.2f,
                     100.0f, 0.0f, 0.0f, 0.0f, view, knots, 100, 1.0f, 0.0f, turn,
                     &crossfadeCounter, knotX.data(), knotY.data(), knotZ.data(), &reset);
  }

  // Larger than the default 64 x 48 limits on purpose: a point drawn past a limit lands in spare
  // pixels, where LitOutside can count it, and not outside the buffer.
  TestFrame frame{72, 56};
  std::vector<uint32_t> table = DecodableConeTable();
  std::vector<float> x, y, z, sizes, hueGains;
  std::vector<int32_t> modes, ringColours, hueBases;
  // Constant tables make looked-up values the same for every draw, so speeds and radii can be
  // worked out by hand although the draws are random.
  std::vector<float> tableA = std::vector<float>(4096, 0.5f);
  std::vector<float> tableB = std::vector<float>(4096, 1.0f);
  std::vector<int32_t> longs;
  std::vector<float> singles;
  // The identity matrix, with the eye at the origin, keeps an emitter's z as its depth, so a point
  // shifts by 20 / z pixels per unit.
  float view[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int32_t knots = 4, turn = 0, ringRate = 0, crossfadeCounter = 0, reset = 1;
  // Four knots take 4 + 3 = 7 entries; the last three repeat the first three, which closes the
  // circuit.
  std::vector<float> knotX{0.5f, 1.0f, -0.5f, -1.0f, 0.5f, 1.0f, -0.5f};
  std::vector<float> knotY{1.0f, -0.5f, -1.0f, 0.5f, 1.0f, -0.5f, -1.0f};
  std::vector<float> knotZ{0.2f, 0.1f, -0.2f, -0.1f, 0.2f, 0.1f, -0.2f};
};

// No particles are added: the emitter state is built and advanced even when there is nothing to
// draw.
TEST_F(QuellanRendererTest, ResetMakesArmsAndSeedPointsThenThePhaseTurnsEveryCall) {
  AddEmitter(0, 0, 10, 2.0f, 0x40);
  AddEmitter(1, 0, 10, 0.5f, 0x40);
  Call();
  EXPECT_EQ(reset, 0);
  EXPECT_EQ(crossfadeCounter, 1);
  for (int32_t e = 0; e < 2; ++e) {
    const QuellanEmitterState& s = gQuellanEmitters[e];
    EXPECT_EQ(s.inverseSize, 1 / sizes[e]);
    ASSERT_GE(s.armCount, 1);
    ASSERT_LE(s.armCount, 8);
    EXPECT_EQ(s.armPhase, 1.0f);
    // The arms share half a circle and the swirls a full one, so with 4 arms the steps are a
    // quarter of pi and half of pi.
    EXPECT_EQ(s.armStep, 3.1415927f / s.armCount);
    EXPECT_EQ(s.swirlStep, 6.2831855f / s.armCount);
    for (const StoredPoint& p : s.stored) {
      EXPECT_GE(p.scatter, 0.0f);
      // For the emitter of size 2 the bound is 2 * 0.4 * 0.33 = 0.264, for the one of size 0.5 it
      // is 0.066.
      EXPECT_LE(p.scatter, sizes[e] * 0.4f * 0.33f);
      EXPECT_GE(p.hue, 0);
      EXPECT_LE(p.hue, 1023);
    }
  }
  // A copy, because the global entry is compared with it after further calls to show that seed
  // points are not drawn again without a reset.
  const StoredPoint seed = gQuellanEmitters[0].stored[7];

  Call();
  EXPECT_EQ(reset, 0);
  EXPECT_EQ(crossfadeCounter, 2);
  EXPECT_EQ(gQuellanEmitters[0].armPhase, 1.0f - 0.0015707964f);
  Call();
  // Written as two subtractions in a row to repeat the renderer's float rounding; subtracting the
  // doubled step once could differ in the last bit.
  EXPECT_EQ(gQuellanEmitters[1].armPhase, 1.0f - 0.0015707964f - 0.0015707964f);
  EXPECT_EQ(gQuellanEmitters[0].stored[7].x, seed.x);
  EXPECT_EQ(crossfadeCounter, 3);
  Call();
  // The counter runs 1, 2, 3 and returns to 0 on the fourth call.
  EXPECT_EQ(crossfadeCounter, 0);
}

TEST_F(QuellanRendererTest, ALastFrameOfLifeIsDrawnOnBothSidesThenTheParticleIsReEmitted) {
  AddEmitter(0, 0, 10, 1.0f, 0);
  AddParticle(1, 0, 0x400000, {1.0f, 0, 0}, {0.5f, 0, 0});
  Call();
  EXPECT_EQ(Long(0, 0), 0);
  // The move comes before the drawing: the offset is already 1.0 + 0.5 = 1.5, and the pixels below
  // lie at that new place.
  EXPECT_EQ(Single(0, 0), 1.5f);
  // scale 20 at depth 10: x = +-1.5 lands 3 pixels either side of the
  // centre; plot point (x, y) is frame pixel (x + 1, y + 2).
  EXPECT_EQ(frame.At(kCentreX + 3 + 1, kCentreY + 2), 0x400000u);
  EXPECT_EQ(frame.At(kCentreX - 3 + 1, kCentreY + 2), 0x400000u);
  EXPECT_EQ(frame.Lit(), 2);

  Call();
  // A new life may itself be 0, in which case the particle is emitted again on the next call.
  EXPECT_GE(Long(0, 0), 0);
  EXPECT_EQ(Long(0, 1), 0);
  const uint32_t colour = static_cast<uint32_t>(Long(0, 2));
  EXPECT_NE(colour, 0x400000u);
  // Decoding the colour to row and level and looking it up again gives the same value only for a
  // colour that came from the table.
  EXPECT_EQ(table[RowOf(colour) * 64 + LevelOf(colour)], colour);
  EXPECT_EQ(Long(0, 3), ColourBrightness(colour));
  // The velocity of a plain burst is the spread speed times its offset.
  for (int32_t a = 0; a < 3; ++a) {
    // The new particle has already moved once, so offset minus velocity is the birth offset. Born
    // at 0.5 it would have velocity 0.005 and now stand at 0.505.
    EXPECT_FLOAT_EQ(Single(0, 3 + a), kSpread * (Single(0, a) - Single(0, 3 + a)));
  }
}

// A particle is drawn at emitter plus offset and at emitter minus offset. Here the depths are 10 +
// 10 = 20 and 10 - 10 = 0, and the point at depth 0 must be skipped since it cannot be divided by.
TEST_F(QuellanRendererTest, AnOffsetAsDeepAsItsEmitterShowsOnTheNearSideOnly) {
  AddEmitter(0, 0, 10, 1.0f, 0);
  AddParticle(5, 0, 0x808080, {1.0f, 0, 10.0f});
  Call();
  EXPECT_EQ(Long(0, 0), 4);
  EXPECT_EQ(frame.Lit(), 1);
  EXPECT_EQ(frame.At(kCentreX + 1 + 1, kCentreY + 2), 0x808080u);  // 20 / 20 pixels per unit
}

TEST_F(QuellanRendererTest, RingParticlesComeEverySoManyEmissionsFlatAroundTheEmitter) {
  AddEmitter(0, 0, 10, 2.0f, 0);
  tableB.assign(4096, 1.5f);
  ringRate = 16384;  // every second emission of the call
  for (int32_t n = 0; n < 4; ++n) AddParticle(0);
  Call();
  for (int32_t n = 0; n < 4; ++n) {
    // With every second emission a ring, the first and third particles are plain and those at
    // index 1 and 3 are rings.
    const bool ring = n % 2 == 1;
    EXPECT_EQ(Long(n, 2) == 0x123456, ring) << n;
    if (!ring) continue;
    EXPECT_EQ(Long(n, 3), 0x12 + 0x34 + 0x56);
    EXPECT_EQ(Single(n, 2), 0.0f);
    EXPECT_EQ(Single(n, 5), 0.0f);
    // Moved once: offset = birth offset x (1 + ring speed).
    const float bornX = Single(n, 0) / (1 + kRingSpeed), bornY = Single(n, 1) / (1 + kRingSpeed);
    // The birth radius is the table B entry times the emitter size, 1.5 * 2 = 3; after one move
    // the stored offset is 3.15 long, hence the division above.
    EXPECT_NEAR(std::hypot(bornX, bornY), 1.5f * 2.0f, 1e-5);
    EXPECT_NEAR(Single(n, 3), bornX * kRingSpeed, 1e-6);
    EXPECT_NEAR(Single(n, 4), bornY * kRingSpeed, 1e-6);
  }
}

TEST_F(QuellanRendererTest, AnUnknownDispersionTypeKeepsTheOffsetItHad) {
  AddEmitter(0, 0, 10, 1.0f, 14);
  AddParticle(0, 0, 0, {0.3f, 0.2f, 0.1f}, {9.0f, 9.0f, 9.0f});
  Call();
  const Vec old = {0.3f, 0.2f, 0.1f};
  for (int32_t a = 0; a < 3; ++a) {
    // The velocity of 9 is overwritten even though the offset is kept: 0.3 gives a velocity of
    // 0.003 and an offset of 0.303 after the move.
    EXPECT_EQ(Single(0, 3 + a), kSpread * old[a]);
    EXPECT_EQ(Single(0, a), old[a] + kSpread * old[a]);
  }
}

// Orbit arms give level 64 for a table A entry of 0; the turning direction
// and the solid give levels far outside 0..63 for a last entry outside 0..1.
// In the last hue row an unheld level 64 would read past the table's end,
// and a negative one would read the row before.
TEST_F(QuellanRendererTest, LevelsOutsideTheRowAreHeldToItsEnds) {
  struct Case {
    int32_t mode;
    float factor, lastFactor;
    int32_t heldLevel;  // the end that some emissions are held to
  };
  for (const Case& c :
       {Case{0x40, 0.0f, 0.0f, 63}, Case{0x80, 0.5f, -1.0f, 63}, Case{0x100, 0.5f, 3.0f, 0}}) {
    // The Add helpers append, so without clearing, the earlier case's emitter and particles would
    // stay in the scene.
    x.clear(), y.clear(), z.clear(), sizes.clear(), modes.clear(), ringColours.clear();
    hueBases.clear(), hueGains.clear(), longs.clear(), singles.clear();
    // The previous case's Call cleared the flag; setting it again rebuilds the emitter state for
    // the new mode.
    reset = 1;
    // Hue base 1023 with a gain of 0 keeps every emission in the last row, so a row of 1022 would
    // reveal a negative level that was not held.
    AddEmitter(0, 0, 10, 1.0f, c.mode, 1023, 0.0f);
    tableA.assign(4096, c.factor);
    tableA[4095] = c.lastFactor;
    for (int32_t n = 0; n < 300; ++n) AddParticle(0);
    Call();
    int32_t held = 0;
    for (int32_t n = 0; n < 300; ++n) {
      const uint32_t colour = static_cast<uint32_t>(Long(n, 2));
      ASSERT_EQ(RowOf(colour), 1023) << c.mode << " particle " << n;
      held += LevelOf(colour) == c.heldLevel;
    }
    // Without this the test could pass on draws that never reached the end in question.
    EXPECT_GT(held, 0) << c.mode;
  }
}

TEST_F(QuellanRendererTest, DrawingLimitsOfZeroOrLessDrawNothing) {
  AddEmitter(0, 0, 10, 2.0f, 0);
  for (int32_t n = 0; n < 200; ++n) AddParticle(0);
  struct Case {
    int32_t width, bottom;
  };
  // Drawable columns run from 1 to width - 1 and rows from 2 to bottom - 1, so width 1 and bottom
  // 2 are the largest values that leave nothing. INT32_MIN is included because subtracting from it
  // overflows.
  for (const Case& c : {Case{1, kBottom}, Case{0, kBottom}, Case{-5, kBottom},
                        Case{INT32_MIN, kBottom}, Case{kWidth, 2}, Case{kWidth, -100}}) {
    Call(c.width, c.bottom);
    EXPECT_EQ(frame.Lit(), 0) << c.width << " x " << c.bottom;
  }
  Call();
  // The same scene does draw with normal limits, so the blank frames above are due to the limits
  // and not to an empty scene.
  EXPECT_GT(frame.Lit(), 0);
  EXPECT_EQ(frame.LitOutside(1, kWidth - 1, 2, kBottom - 1), 0);
}

TEST_F(QuellanRendererTest, WithoutEmittersParticlesStayAsTheyAre) {
  AddEmitter(0, 0, 10, 1.0f, 0);
  AddParticle(0);
  AddParticle(3, 0, 0xFFFFFF, {1, 1, 1}, {1, 1, 1});
  const std::vector<int32_t> longsBefore = longs;
  const std::vector<float> singlesBefore = singles;
  // The emitter stays in the arrays and only the count is 0. The dead particle must not be emitted
  // and the live one must not age.
  Call(kWidth, kBottom, 0);
  EXPECT_EQ(longs, longsBefore);
  EXPECT_EQ(singles, singlesBefore);
  EXPECT_EQ(frame.Lit(), 0);
}

TEST_F(QuellanRendererTest, EmittersPastTheCapAreLeftOutAndNotDrawnAround) {
  for (int32_t e = 0; e < 1100; ++e) AddEmitter(0, 0, 10, 0.5f, 0x100);
  AddParticle(3, 1050, 0xFFFFFF, {0.5f, 0, 0});  // names an emitter past the cap
  for (int32_t n = 0; n < 500; ++n) AddParticle(0);
  Call();
  EXPECT_EQ(gField.count, kMaxEmitters);
  // The particle still ages from 3 to 2 although its emitter is left out; only its drawing is
  // suppressed.
  EXPECT_EQ(Long(0, 0), 2);
  for (int32_t n = 1; n <= 500; ++n) EXPECT_LT(Long(n, 1), kMaxEmitters);
  // White can come only from that particle: table colours reach at most 252 in red and 3 in blue.
  for (uint32_t p : frame.pixels) EXPECT_NE(p, 0xFFFFFFu);
}

TEST_F(QuellanRendererTest, ItsKnotArraysBecomeTheLibrarysKnotArrays) {
  AddEmitter(0, 0, 10, 1.0f, 0x20);
  for (int32_t n = 0; n < 50; ++n) AddParticle(0);
  Call();
  // Comparing addresses, not values, shows that the library takes over the caller's arrays and
  // makes no copy.
  EXPECT_EQ(gKnots.x, knotX.data());
  EXPECT_EQ(gKnots.y, knotY.data());
  EXPECT_EQ(gKnots.z, knotZ.data());
}

TEST_F(QuellanRendererTest, PathEmissionWithATurnFollowsThePositionAlongThePath) {
  // With a turn of 1 the level falls from 63 to 0 once along the circuit,
  // so a particle's level tells where on the path it was born.
  AddEmitter(0, 0, 10, 1.0f, 0x20, 0, 0.0f);
  turn = 1;
  for (int32_t n = 0; n < 400; ++n) AddParticle(0);
  Call();
  int32_t levels[64] = {};
  for (int32_t n = 0; n < 400; ++n) {
    const uint32_t colour = static_cast<uint32_t>(Long(n, 2));
    ++levels[LevelOf(colour)];
    // The offset's length is the speed: base speed + table A entry, size 1,
    // grown by one move of the spread speed.
    const float length = std::sqrt(Single(n, 0) * Single(n, 0) + Single(n, 1) * Single(n, 1) +
                                   Single(n, 2) * Single(n, 2));
    // Born at length 0.2 + 0.5 = 0.7, a particle is 0.7 * 1.01 = 0.707 from its emitter after the
    // move.
    EXPECT_NEAR(length, (0.2f + 0.5f) * (1 + kSpread), 1e-4) << n;
  }
  int32_t distinct = 0;
  for (int32_t count : levels) distinct += count > 0;
  // Births bunched in one part of the path would hit few levels; more than 40 of the 64 means they
  // spread along the circuit.
  EXPECT_GT(distinct, 40);
}

// Random scenes within the documented limits, in buffers of exactly the
// documented sizes (the sanitizer build checks every access): points land
// only within the limits and only where they outshine the pixel.
TEST_F(QuellanRendererTest, RandomScenesDrawOnlyBrighterPointsWithinTheLimits) {
  RandomArguments random(20240611);
  const int32_t plainModes[] = {0x20, 0x40, 0x80, 0x100, 0, 3, 6, 10, 11, 12, 13};
  for (int32_t round = 0; round < 25; ++round) {
    const int32_t width = random.Between(2, 90), bottom = random.Between(3, 70);
    TestFrame scene(width + random.Between(0, 8), bottom + 1);
    const int32_t emitters = random.Between(1, 12);
    std::vector<float> ex = random.Reals(emitters, -3, 3), ey = random.Reals(emitters, -3, 3),
                       ez = random.Reals(emitters, 2, 12), es = random.Reals(emitters, 0.2, 2),
                       eg = random.Reals(emitters, -300, 300);
    std::vector<int32_t> em(emitters), ec(emitters), eb(emitters);
    for (int32_t e = 0; e < emitters; ++e) {
      em[e] = plainModes[random.Between(0, 10)];
      ec[e] = random.Between(0, 0xFFFFFF);
      eb[e] = random.Between(0, 1023);
    }
    const std::vector<float> a = random.Reals(4096, 0, 1), b = random.Reals(4096, 0, 1.5);
    const int32_t particles = random.Between(0, 3000);
    // Zeroed records have life 0, so the first frame emits them, and a zero colour already agrees
    // with its zero brightness.
    std::vector<int32_t> pl(particles * 4, 0);
    std::vector<float> ps(particles * 8, 0.0f);
    const int32_t k = random.Between(1, 12), steps = random.Between(1, 500);
    std::vector<float> kx = random.Reals(k + 3, -2, 2), ky = random.Reals(k + 3, -2, 2),
                       kz = random.Reals(k + 3, -2, 2);
    std::vector<float> matrix = random.Reals(9, -1, 1);
    const std::vector<float> eye = random.Reals(3, -1, 1);
    int32_t counter = random.Between(0, 3), resetFlag = 1;
    const uint32_t grey = static_cast<uint32_t>(random.Between(0, 80)) * 0x010101u;
    // A grey background gives points something to outshine; on black, a missing brightness
    // comparison would go unnoticed.
    scene.pixels.assign(scene.pixels.size(), grey);
    for (int32_t f = 0; f < 4; ++f) {
      // Taken anew for each frame, because points left by earlier frames raise the brightness that
      // later ones must beat.
      const std::vector<uint32_t> before = scene.pixels;
      SetBrightQuellan(random.Between(0, width), random.Between(0, bottom), width, scene.stride,
                       bottom, scene.pixels.data(), table.data(), emitters, ex.data(), ey.data(),
                       ez.data(), es.data(), em.data(), ec.data(), eb.data(), eg.data(), a.data(),
                       b.data(), particles, pl.data(), ps.data(), random.Real(5, 60),
                       random.Real(0, 1), random.Real(-0.05, 0.05), random.Real(-0.05, 0.05),
                       random.Between(0, 40000), random.Real(0, 1), random.Real(0, 400), eye[0],
                       eye[1], eye[2], matrix.data(), k, steps, random.Real(0.2, 4),
                       random.Real(0, steps - 0.01), random.Between(-20, 20), &counter, kx.data(),
                       ky.data(), kz.data(), &resetFlag);
      ASSERT_EQ(ForbiddenChanges(before, scene, 1, width - 1, 2, bottom - 1), 0) << round;
    }
    for (int32_t n = 0; n < particles; ++n) {
      // The brightness is stored beside the colour, so an emission that changed one without the
      // other would show here.
      EXPECT_EQ(pl[n * 4 + 3], ColourBrightness(static_cast<uint32_t>(pl[n * 4 + 2])));
    }
  }
}

}  // namespace
}  // namespace ruvo
