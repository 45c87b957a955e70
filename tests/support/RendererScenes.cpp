/*
 * Builds input for six of the library's renderers and draws it frame by frame. A constructor calls
 * InitRandomArray, fills the arrays its renderer works on and takes scattered starting values from
 * a fresh SceneRandom; DrawFrame then hands those arrays with fixed settings to one library call.
 * Arrays, counters and flags stay in the scene between calls, so a sequence repeats only when a
 * new object draws its frames in order. Particle and emitter counts are worked out from array
 * sizes, so arrays that run in parallel must keep matching lengths.
 */
#include "tests/support/RendererScenes.h"

#include <cmath>
#include <random>

#include "library/RuvoM6.h"

namespace ruvo::scenes {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Seeds of the scenes' own arrays, in [0, 1); the same in every process.
class SceneRandom {
 public:
  // Subtracting min(), which is 1, and dividing by the number of possible outputs, 2147483646,
  // keeps the result below 1. The C++ standard fixes the output of std::minstd_rand but not the
  // method of its distributions, so scaling by hand gives the same values with any standard
  // library.
  double Next() {
    return static_cast<double>(engine_() - engine_.min()) / (engine_.max() - engine_.min() + 1.0);
  }
  // Narrowing to float can round a value just under high up to high itself, so both ends are
  // possible results.
  float Between(double low, double high) { return static_cast<float>(low + (high - low) * Next()); }

 private:
  std::minstd_rand engine_{1};
};

constexpr float kIdentityView[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// 4096 random factors between low and high.
std::vector<float> FactorTable(SceneRandom& random, double low, double high) {
  // Takes 4096 draws from the caller's generator, so the order of these calls decides what later
  // draws return.
  std::vector<float> table(4096);
  for (float& f : table) f = random.Between(low, high);
  return table;
}

// Knot arrays of a closed wobbling loop of n segments around (cx, cy, cz):
// n points, then the first three again.
void Loop(int32_t n, double radius, double wobble, double cx, double cy, double cz,
          std::vector<float>& x, std::vector<float>& y, std::vector<float>& z) {
  // Points are appended, so the arrays must come in empty. With n = 8, eleven points are pushed,
  // and points 8, 9 and 10 repeat the angles 0, 45 and 90 degrees of points 0, 1 and 2. The scenes
  // pass n, not n + 3, to the renderer as the knot count.
  for (int32_t i = 0; i < n + 3; ++i) {
    const double a = 2.0 * kPi * (i % n) / n;
    x.push_back(static_cast<float>(cx + radius * std::cos(a)));
    y.push_back(static_cast<float>(cy + radius * 0.6 * std::sin(a)));
    z.push_back(static_cast<float>(cz + wobble * std::sin(3.0 * a)));
  }
}

}  // namespace

std::vector<uint32_t> HandMadeHueConeTable() {
  std::vector<uint32_t> table(1024 * 64);
  for (int32_t row = 0; row < 1024; ++row) {
    // Hue wheel: red, yellow, green, cyan, blue, magenta.
    const double h = row / 1024.0 * 6.0;
    // h stays below 6 and f is the way through its sector. Row 256 gives h = 1.5, so sector 1 with
    // f = 0.5: red 0.5, green 1, blue 0.
    const double f = h - std::floor(h);
    double rgb[3];
    switch (static_cast<int>(h)) {
      case 0:
        rgb[0] = 1, rgb[1] = f, rgb[2] = 0;
        break;
      case 1:
        rgb[0] = 1 - f, rgb[1] = 1, rgb[2] = 0;
        break;
      case 2:
        rgb[0] = 0, rgb[1] = 1, rgb[2] = f;
        break;
      case 3:
        rgb[0] = 0, rgb[1] = 1 - f, rgb[2] = 1;
        break;
      case 4:
        rgb[0] = f, rgb[1] = 0, rgb[2] = 1;
        break;
      default:
        rgb[0] = 1, rgb[1] = 0, rgb[2] = 1 - f;
        break;
    }
    for (int32_t level = 0; level < 64; ++level) {
      uint32_t colour = 0;
      // Both ramps give the pure hue at level 40, so there is no jump. In row 256, level 20 halves
      // the colour to 0.25, 0.5, 0, packed red first as 0x408000; level 63 goes 70 percent of the
      // way to white, 0.85, 1, 0.7. v never passes 1, so a channel cannot spill into its
      // neighbour.
      for (int c = 0; c < 3; ++c) {
        const double v = level < 40 ? rgb[c] * level / 40.0
                                    : rgb[c] + (1.0 - rgb[c]) * (level - 40) / 23.0 * 0.7;
        colour = (colour << 8) | static_cast<uint32_t>(std::lround(v * 255.0));
      }
      table[row * 64 + level] = colour;
    }
  }
  return table;
}

// Seeded as the credits window seeds its stars.
CreditsScene::CreditsScene() : table_(HandMadeHueConeTable()) {
  constexpr int32_t kStars = 1200;
  InitRandomArray();
  SceneRandom random;
  // Eight floats per star; slots the loop leaves alone stay 0. DrawFrame takes the star count from
  // colours_, so both arrays must be sized from kStars.
  stars_.assign(kStars * 8, 0.0f);
  colours_.assign(kStars, 43254);
  for (int32_t i = 0; i < kStars; ++i) {
    float* star = &stars_[i * 8];
    star[0] = random.Between(-1, 1);
    star[1] = random.Between(-1, 1);
    star[2] = random.Between(0.1, 1.0);
    star[4] = 0.005f;
  }
}

void CreditsScene::DrawFrame(uint32_t* pixels) {
  // The hue position and angle go in by address, so whatever the call writes there carries over to
  // the next frame.
  DisplayCreditsVelnor(kSceneWidth / 2, kSceneHeight / 2, kSceneWidth, kSceneWidth, kSceneHeight,
                       pixels, table_.data(), static_cast<int32_t>(colours_.size()), stars_.data(),
                       colours_.data(), 0.005f, &huePosition_, &angle_);
}

// Four floats per attractor, one attractor after another; DrawFrame divides the size by 4 to get
// the count.
MorvaneScene::MorvaneScene()
    : table_(HandMadeHueConeTable()), attractors_{0.8f, 0.0f,    4.0f, 0.0004f, -0.8f, 0.0f,
                                                  4.0f, 0.0004f, 0.0f, 0.6f,    4.5f,  0.0003f,
                                                  0.0f, -0.6f,   3.5f, 0.0003f} {
  constexpr int32_t kParticles = 8000;
  InitRandomArray();
  SceneRandom random;
  particles_.assign(kParticles * 8, 0.0f);
  for (int32_t i = 0; i < kParticles; ++i) {
    float* p = &particles_[i * 8];
    p[0] = random.Between(-1.5, 1.5);
    p[1] = random.Between(-1.5, 1.5);
    // The range 2.5 to 5.5 encloses the attractors' third values, 3.5 to 4.5, so particles start
    // on both sides of them.
    p[2] = random.Between(2.5, 5.5);
    // A push round the z axis, about the speed of an orbit in this field.
    p[3] = -p[1] * 0.015f;
    // Together with p[3] this is at right angles to (p[0], p[1]) and grows with the distance from
    // the axis: (1, 0.5) gets (-0.0075, 0.015), whose dot product with the position is 0.
    p[4] = p[0] * 0.015f;
    p[5] = random.Between(-0.005, 0.005);
  }
}

void MorvaneScene::DrawFrame(uint32_t* pixels) {
  // 512 is half of the table's 1024 rows, which puts the second image's hue across the wheel.
  constexpr int32_t kBaseRow = 100, kHueGain = 3000, kLevelGain = 800, kBySpeed = 1,
                    kByDistance = 0, kHoldLevels = 0, kSpriteDivisor = 8, kSecondImage = 1,
                    kOppositeHue = 512;
  constexpr float kScale = 300.0f, kSecondShift = 0.04f;
  SetBrightMorvane(kSceneWidth / 2, kSceneHeight / 2, kSceneWidth, kSceneWidth, kSceneHeight,
                   pixels, table_.data(), static_cast<int32_t>(attractors_.size() / 4),
                   attractors_.data(), static_cast<int32_t>(particles_.size() / 8),
                   particles_.data(), kBaseRow, kHueGain, kLevelGain, kBySpeed, kByDistance,
                   kHoldLevels, kScale, kSpriteDivisor, kSecondImage, kOppositeHue, kSecondShift);
}

BrevondScene::BrevondScene() : table_(HandMadeHueConeTable()) {
  constexpr int32_t kParticles = 30000;
  constexpr int32_t kKnots = 12;
  InitRandomArray();
  knotX_.resize(kKnots);
  knotY_.resize(kKnots);
  knotZ_.resize(kKnots);
  // x and z go once round a circle of radius 3 while y rises and falls twice. Unlike Loop, no
  // closing points are repeated, and the array size itself is passed as the knot count.
  for (int32_t i = 0; i < kKnots; ++i) {
    const double a = 2.0 * kPi * i / kKnots;
    knotX_[i] = static_cast<float>(3.0 * std::cos(a));
    knotY_[i] = static_cast<float>(0.8 * std::sin(2.0 * a));
    knotZ_[i] = static_cast<float>(3.0 * std::sin(a));
  }
  const float pitch = -0.3f;  // looks down onto the loop
  // A rotation about the x axis, row by row; x is left unchanged.
  const float view[9] = {
      1.0f,           0.0f, 0.0f, 0.0f, std::cos(pitch), -std::sin(pitch), 0.0f, std::sin(pitch),
      std::cos(pitch)};
  std::copy(view, view + 9, view_);
  life_.assign(kParticles, 0);
  fade_.assign(kParticles, 16);
  // Only the size of life_ is passed as the particle count, so these five arrays and fade_ need
  // that same length.
  for (std::vector<float>* v : {&position_, &speed_, &ringX_, &ringY_, &depth_}) {
    v->assign(kParticles, 0.0f);
  }
}

void BrevondScene::DrawFrame(uint32_t* pixels) {
  constexpr int32_t kSpokes = 6, kFreeShare = 4000;  // one birth in eight is free
  constexpr float kScale = 220.0f, kRingRadius = 0.5f, kSpeedFactor = 1.0f, kSpin = 0.01f,
                  kClustering = 6.0f, kPulseRate = 0.03f;
  SetBrightBrevondC(kSceneWidth / 2, kSceneHeight / 2, kSceneWidth, kSceneWidth, kSceneHeight,
                    pixels, table_.data(), static_cast<int32_t>(knotX_.size()), knotX_.data(),
                    knotY_.data(), knotZ_.data(), kScale, 0.0f, 3.0f, -9.0f, view_, first_ ? 1 : 0,
                    static_cast<int32_t>(life_.size()), kSpokes, kFreeShare, kRingRadius,
                    kSpeedFactor, kSpin, kClustering, kPulseRate, life_.data(), fade_.data(),
                    position_.data(), speed_.data(), ringX_.data(), ringY_.data(), depth_.data(), 0,
                    0, 0, 0, 0, 0, 0, 0, 0);
  // Cleared after the call, so just the first frame passes 1.
  first_ = false;
}

namespace {
// Shared by the constructor, which builds the loop, and DrawFrame, which describes it to the
// renderer; the two must agree.
constexpr int32_t kQuellanKnots = 8, kQuellanSteps = 400;
}

// Entry i of each list belongs to emitter i, so a new emitter needs an entry in all of them.
// hueGain_ needs parentheses: braces would make a vector of the two values 6 and 160.
QuellanScene::QuellanScene()
    : table_(HandMadeHueConeTable()),
      x_{-2.2f, 0.0f, 2.2f, -2.2f, 0.0f, 2.2f},
      y_{1.1f, 1.3f, 1.1f, -1.1f, -1.3f, -1.1f},
      z_{0.5f, 0.0f, 0.5f, 0.5f, 0.0f, 0.5f},
      size_{0.9f, 1.0f, 0.9f, 0.8f, 0.7f, 0.8f},
      hueGain_(6, 160.0f),
      mode_{0x20, 0x40, 0x80, 0x100, 0, 11},
      ringColour_{0x6080C0, 0xC06080, 0x80C060, 0xC0A040, 0x40A0C0, 0xA040C0},
      hueBase_{0, 170, 340, 510, 680, 850} {
  constexpr int32_t kParticles = 24000;
  InitRandomArray();
  SceneRandom random;
  // tableA_ must be drawn before tableB_ to keep the contents of both, since they share one
  // generator.
  tableA_ = FactorTable(random, 0.05, 1.0);
  tableB_ = FactorTable(random, 0.8, 1.2);
  Loop(kQuellanKnots, 1.0, 0.4, 0.0, 0.0, 0.0, knotX_, knotY_, knotZ_);
  // Four integers and eight floats per particle; DrawFrame divides the size of longs_ by 4, so
  // both must grow together.
  longs_.assign(kParticles * 4, 0);
  singles_.assign(kParticles * 8, 0.0f);
}

void QuellanScene::DrawFrame(uint32_t* pixels) {
  constexpr float kScale = 240.0f, kLifeExponent = 0.5f, kSpreadSpeed = 0.015f, kRingSpeed = 0.02f,
                  kBaseSpeed = 0.2f, kPathHueSwing = 300.0f, kCrossfadeExponent = 2.0f;
  constexpr int32_t kRingRate = 1200, kTurn = 5;
  // Runs from 0 to 399 and starts again at frame 400, one step per frame.
  const float pathOffset = static_cast<float>(frame_++ % kQuellanSteps);
  SetBrightQuellan(
      kSceneWidth / 2, kSceneHeight / 2, kSceneWidth, kSceneWidth, kSceneHeight, pixels,
      table_.data(), static_cast<int32_t>(x_.size()), x_.data(), y_.data(), z_.data(), size_.data(),
      mode_.data(), ringColour_.data(), hueBase_.data(), hueGain_.data(), tableA_.data(),
      tableB_.data(), static_cast<int32_t>(longs_.size() / 4), longs_.data(), singles_.data(),
      kScale, kLifeExponent, kSpreadSpeed, kRingSpeed, kRingRate, kBaseSpeed, kPathHueSwing, 0.0f,
      0.0f, -7.0f, kIdentityView, kQuellanKnots, kQuellanSteps, kCrossfadeExponent, pathOffset,
      kTurn, &crossfadeCounter_, knotX_.data(), knotY_.data(), knotZ_.data(), &reset_);
}

namespace {
constexpr int32_t kVelnorKnots = 6, kVelnorSteps = 300;
}

VelnorScene::VelnorScene() : table_(HandMadeHueConeTable()) {
  constexpr int32_t kStars = 20000;
  InitRandomArray();
  Loop(kVelnorKnots, 1.4, 0.5, 0.0, 0.0, 3.5, knotX_, knotY_, knotZ_);
  longs_.assign(kStars * 4, 0);
  singles_.assign(kStars * 8, 0.0f);
}

void VelnorScene::DrawFrame(uint32_t* pixels) {
  constexpr float kForwardSpeed = 0.004f, kSurvival = 0.99f, kHueCentre = 500.0f, kFall = 0.00004f,
                  kCrossfadeExponent = 1.5f, kSpreadSpeed = 0.006f, kPathPush = 0.001f;
  constexpr int32_t kHueSwing = 240, kSphere = 0, kNoHeadStart = 0, kFade = 12;
  // Counted in knots, not steps: frame 650 gives 6.5, which wraps to 0.5, so the path repeats
  // every 600 frames.
  const float pathOffset = static_cast<float>(std::fmod(frame_ * 0.01, kVelnorKnots));
  // Must be read before frame_ is advanced, or the first frame would not pass 0.
  const int32_t crossfadeSwitch = frame_ == 0 ? 0 : 1;
  ++frame_;
  SetBrightVelnor(kSceneWidth / 2, kSceneHeight / 2, kSceneWidth, kSceneWidth, 0, kSceneHeight,
                  pixels, table_.data(), static_cast<int32_t>(longs_.size() / 4), longs_.data(),
                  singles_.data(), knotX_.data(), knotY_.data(), knotZ_.data(), kForwardSpeed,
                  kSurvival, kHueCentre, kFall, kHueSwing, kSphere, kNoHeadStart, kFade,
                  crossfadeSwitch, kVelnorKnots, kVelnorSteps, kCrossfadeExponent, pathOffset,
                  kSpreadSpeed, kPathPush, 0);
}

namespace {
constexpr int32_t kCalipseKnots = 6, kCalipseSteps = 200, kCalipseLoops = 3;
}

// Six emitters, described column by column as in QuellanScene; record_ follows in the constructor
// body.
CalipseScene::CalipseScene()
    : table_(HandMadeHueConeTable()),
      x_{0.0f, -3.6f, 3.6f, -3.6f, 3.6f, 0.0f},
      y_{0.0f, 2.0f, 2.0f, -2.0f, -2.0f, -2.6f},
      z_{0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
      size_{2.4f, 1.0f, 1.0f, 1.0f, 1.0f, 0.8f},
      hueGain_{120.0f, 60.0f, 60.0f, 80.0f, 60.0f, 60.0f},
      type_{0, 3, 4, 5, 6, 7},
      hueBase_{600, 100, 300, 800, 450, 950} {
  constexpr int32_t kParticles = 30000, kSatellites = 5;
  InitRandomArray();
  SceneRandom random;
  // Appends eight floats per emitter in emitter order, 48 in all. Just the first differs, from 0
  // to 2.0, so the emitters do not start at the same angle.
  for (size_t i = 0; i < x_.size(); ++i) {
    // alpha, its step, beta, its step, third angle, its step, arms, twist
    record_.insert(record_.end(), {0.4f * i, 0.004f, 1.1f, 0.0015f, 0.0f, 0.01f, 3.0f, 1.4f});
  }
  tableA_ = FactorTable(random, 0.02, 1.0);
  Loop(kCalipseKnots, 1.0, 0.5, 0.0, 0.0, 0.0, knotX_, knotY_, knotZ_);
  // Each loop adds ten points, the last three repeating its first three, so loop l starts at index
  // 10 * l. The circles lie in the xy, yz and xz planes in turn.
  for (int32_t l = 0; l < kCalipseLoops; ++l) {
    // 7 segments of a small circle, each loop in another plane.
    for (int32_t i = 0; i < 10; ++i) {
      const double a = 2.0 * kPi * (i % 7) / 7;
      const double c = 0.8 * std::cos(a), s = 0.8 * std::sin(a);
      loopX_.push_back(static_cast<float>(l == 0 ? c : l == 1 ? 0.0 : s));
      loopY_.push_back(static_cast<float>(l == 0 ? s : l == 1 ? c : 0.0));
      loopZ_.push_back(static_cast<float>(l == 0 ? 0.0 : l == 1 ? s : c));
    }
  }
  for (int32_t k = 0; k < kSatellites; ++k) {
    satHue_.push_back(static_cast<float>(k));
    satCloud_.push_back(0.2f);
    satHeight_.push_back(random.Between(-0.3, 0.3));
    satAngle_.push_back(random.Between(0.0, 6.0));
    satSpeed_.push_back(random.Between(0.01, 0.03));
    satOrbit_.push_back(random.Between(0.5, 1.0));
  }
  satSelection_.resize(32768);
  // Deals out the satellite indices 0 to 4 in turn, so each gets an almost equal share of the
  // 32768 entries and none reaches kSatellites.
  for (int32_t i = 0; i < 32768; ++i) satSelection_[i] = i % kSatellites;
  // Eight integers per particle here, not four; the division in DrawFrame has to match.
  longs_.assign(kParticles * 8, 0);
  singles_.assign(kParticles * 8, 0.0f);
  const float pitch = 0.25f;  // looks up a little from below the galaxy
  const float view[9] = {
      1.0f,           0.0f, 0.0f, 0.0f, std::cos(pitch), -std::sin(pitch), 0.0f, std::sin(pitch),
      std::cos(pitch)};
  std::copy(view, view + 9, view_);
}

void CalipseScene::DrawFrame(uint32_t* pixels) {
  constexpr float kScale = 200.0f, kOrbitSpeed = 0.03f, kSpreadSpeed = 0.01f,
                  kPathHueSwing = 250.0f, kCrossfadeExponent = 1.5f;
  // Wraps after 200 frames, from 199 back to 0.
  const float pathOffset = static_cast<float>(frame_++ % kCalipseSteps);
  SetBrightCalipse(
      kSceneWidth / 2, kSceneHeight / 2, kSceneWidth, kSceneWidth, kSceneHeight, pixels,
      table_.data(), static_cast<int32_t>(x_.size()), x_.data(), y_.data(), z_.data(), size_.data(),
      record_.data(), type_.data(), hueBase_.data(), hueGain_.data(), tableA_.data(),
      static_cast<int32_t>(longs_.size() / 8), longs_.data(), singles_.data(), kScale, kOrbitSpeed,
      kSpreadSpeed, kPathHueSwing, 0.0f, -2.3f, -9.0f, view_, kCalipseKnots, kCalipseSteps,
      kCrossfadeExponent, pathOffset, &crossfadeCounter_, knotX_.data(), knotY_.data(),
      knotZ_.data(), kCalipseLoops, loopX_.data(), loopY_.data(), loopZ_.data(),
      static_cast<int32_t>(satHue_.size()), satSelection_.data(), satHue_.data(), satCloud_.data(),
      satHeight_.data(), satAngle_.data(), satSpeed_.data(), satOrbit_.data());
}

}  // namespace ruvo::scenes
