/*
 * Builds three repeatable scenes for the library's drawing routines and draws them frame by frame
 * into a caller's pixel buffer. Each constructor makes a hue table, calls InitRandomArray and
 * fills the scene's own arrays; each DrawFrame then hands these to one library routine together
 * with fixed settings. The arrays and counters belong to the scene and are passed by address, so
 * they can carry the motion from one frame to the next. A given picture therefore depends on
 * starting from a new scene and drawing its frames in order.
 */
#include "tools/RendererScenes.h"

#include <cmath>
#include <random>

#include "library/RuvoM6.h"

namespace ruvo::scenes {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Seeds of the scenes' own arrays, in [0, 1); the same in every process.
class SceneRandom {
 public:
  double Next() {
    // The added 1.0 keeps the result below 1 even for the engine's largest value, and makes the
    // division one of doubles. The standard fixes this engine's sequence but not that of its
    // distributions, so scaling by hand keeps the numbers the same with every library.
    return static_cast<double>(engine_() - engine_.min()) / (engine_.max() - engine_.min() + 1.0);
  }
  float Between(double low, double high) { return static_cast<float>(low + (high - low) * Next()); }

 private:
  std::minstd_rand engine_{1};
};

}  // namespace

// Returns 1024 hues of 64 brightness levels each, stored hue by hue, so a colour is found at row *
// 64 + level.
std::vector<uint32_t> HandMadeHueConeTable() {
  std::vector<uint32_t> table(1024 * 64);
  for (int32_t row = 0; row < 1024; ++row) {
    // Hue wheel: red, yellow, green, cyan, blue, magenta.
    const double h = row / 1024.0 * 6.0;
    // The whole part of h picks one sixth of the wheel and f is the way through it. Row 256 gives
    // h = 1.5, halfway from yellow to green: red 0.5, green 1, blue 0.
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
      for (int c = 0; c < 3; ++c) {
        // Levels below 40 rise from black to the pure hue, which level 40 reaches; from there the
        // colour moves towards white, stopping at 70 percent of the way on level 63. Red at level
        // 20 is 127.5, rounded to 128, so the entry is 0x800000.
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
  // Eight floats belong to each star, and those not set below stay zero. DrawFrame takes the star
  // count from colours_, so the two arrays must keep this ratio.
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
  // The hue position and the angle go in by address, so the routine can move them on for the next
  // frame.
  DisplayCreditsVelnor(kSceneWidth / 2, kSceneHeight / 2, kSceneWidth, kSceneWidth, kSceneHeight,
                       pixels, table_.data(), static_cast<int32_t>(colours_.size()), stars_.data(),
                       colours_.data(), 0.005f, &huePosition_, &angle_);
}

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
    // The depths spread to both sides of the attractors, whose third values run from 3.5 to 4.5.
    p[2] = random.Between(2.5, 5.5);
    // A push round the z axis, about the speed of an orbit in this field.
    p[3] = -p[1] * 0.015f;
    // The pair (-y, x) is at right angles to (x, y), so a particle at (1, 0) is pushed by (0,
    // 0.015), and the push grows with the distance from the axis.
    p[4] = p[0] * 0.015f;
    p[5] = random.Between(-0.005, 0.005);
  }
}

void MorvaneScene::DrawFrame(uint32_t* pixels) {
  constexpr int32_t kBaseRow = 100, kHueGain = 3000, kLevelGain = 800, kBySpeed = 1,
                    kByDistance = 0, kHoldLevels = 0, kSpriteDivisor = 8, kSecondImage = 1,
                    kOppositeHue = 512;
  constexpr float kScale = 300.0f, kSecondShift = 0.04f;
  // The counts come from the array sizes, four floats per attractor and eight per particle: 16 / 4
  // gives 4 and 64000 / 8 gives 8000. The offset of 512 is half of the table's 1024 rows, the
  // opposite side of the hue wheel.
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
  for (int32_t i = 0; i < kKnots; ++i) {
    // Twelve knots, 30 degrees apart, lie on a circle of radius 3 in x and z, while y rises and
    // falls twice per turn. Knot 1 is at about (2.60, 0.69, 1.50). A thirteenth would repeat knot
    // 0, so the loop's start is not stored twice.
    const double a = 2.0 * kPi * i / kKnots;
    knotX_[i] = static_cast<float>(3.0 * std::cos(a));
    knotY_[i] = static_cast<float>(0.8 * std::sin(2.0 * a));
    knotZ_[i] = static_cast<float>(3.0 * std::sin(a));
  }
  const float pitch = -0.3f;  // looks down onto the loop
  // A rotation about the x axis, written row by row: x stays as it is while y and z turn by the
  // pitch.
  const float view[9] = {
      1.0f,           0.0f, 0.0f, 0.0f, std::cos(pitch), -std::sin(pitch), 0.0f, std::sin(pitch),
      std::cos(pitch)};
  std::copy(view, view + 9, view_);
  // These arrays run in parallel, one entry per particle, and DrawFrame passes the length of life_
  // for all of them, so they must be resized together.
  life_.assign(kParticles, 0);
  fade_.assign(kParticles, 16);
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
  // The first call passes 1 for the start flag and later calls pass 0; a scene starts over only
  // when a new object is built.
  first_ = false;
}

}  // namespace ruvo::scenes
