#include "tools/RendererScenes.h"

#include <cmath>
#include <random>

#include "library/RuvoM6.h"

namespace ruvo::scenes {
namespace {

constexpr int32_t kPixels = kSceneWidth * kSceneHeight;
constexpr double kPi = 3.14159265358979323846;

// Seeds of the scenes' own arrays, in [0, 1); the same in every process.
class SceneRandom {
 public:
  double Next() {
    return static_cast<double>(engine_() - engine_.min()) / (engine_.max() - engine_.min() + 1.0);
  }
  float Between(double low, double high) { return static_cast<float>(low + (high - low) * Next()); }

 private:
  std::minstd_rand engine_{1};
};

void Prepare(std::vector<uint32_t>& pixels) {
  pixels.assign(kPixels, 0);
  InitRandomArray();
}

}  // namespace

std::vector<uint32_t> HandMadeHueConeTable() {
  std::vector<uint32_t> table(1024 * 64);
  for (int32_t row = 0; row < 1024; ++row) {
    // Hue wheel: red, yellow, green, cyan, blue, magenta.
    const double h = row / 1024.0 * 6.0;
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
        const double v = level < 40 ? rgb[c] * level / 40.0
                                    : rgb[c] + (1.0 - rgb[c]) * (level - 40) / 23.0 * 0.7;
        colour = (colour << 8) | static_cast<uint32_t>(std::lround(v * 255.0));
      }
      table[row * 64 + level] = colour;
    }
  }
  return table;
}

// The credits window's star field: 1200 stars at speed 0.005, seeded as the
// window seeds them.
void RunCreditsScene(int32_t frames, std::vector<uint32_t>& pixels, const AfterFrame& afterFrame) {
  constexpr int32_t kStars = 1200;
  Prepare(pixels);
  const std::vector<uint32_t> table = HandMadeHueConeTable();
  SceneRandom random;
  std::vector<float> stars(kStars * 8, 0.0f);
  std::vector<int32_t> colours(kStars, 43254);
  for (int32_t i = 0; i < kStars; ++i) {
    float* star = &stars[i * 8];
    star[0] = random.Between(-1, 1);
    star[1] = random.Between(-1, 1);
    star[2] = random.Between(0.1, 1.0);
    star[4] = 0.005f;
  }
  float huePosition = 43253.76f;
  float angle = 1.5707964f;
  for (int32_t f = 0; f < frames; ++f) {
    DisplayCreditsVelnor(kSceneWidth / 2, kSceneHeight / 2, kSceneWidth, kSceneWidth, kSceneHeight,
                         pixels.data(), table.data(), kStars, stars.data(), colours.data(), 0.005f,
                         &huePosition, &angle);
    afterFrame(pixels);
  }
}

// Four attractors around a point ahead of the eye and a cloud of particles
// that orbit them; hue by speed, level by distance, and a second image
// shifted sideways in the opposite hue.
void RunMorvaneScene(int32_t frames, std::vector<uint32_t>& pixels, const AfterFrame& afterFrame) {
  constexpr int32_t kParticles = 8000;
  Prepare(pixels);
  const std::vector<uint32_t> table = HandMadeHueConeTable();
  const std::vector<float> attractors = {
      0.8f, 0.0f, 4.0f, 0.0004f, -0.8f, 0.0f,  4.0f, 0.0004f,
      0.0f, 0.6f, 4.5f, 0.0003f, 0.0f,  -0.6f, 3.5f, 0.0003f,
  };
  SceneRandom random;
  std::vector<float> particles(kParticles * 8, 0.0f);
  for (int32_t i = 0; i < kParticles; ++i) {
    float* p = &particles[i * 8];
    p[0] = random.Between(-1.5, 1.5);
    p[1] = random.Between(-1.5, 1.5);
    p[2] = random.Between(2.5, 5.5);
    // A push round the z axis, about the speed of an orbit in this field.
    p[3] = -p[1] * 0.015f;
    p[4] = p[0] * 0.015f;
    p[5] = random.Between(-0.005, 0.005);
  }
  for (int32_t f = 0; f < frames; ++f) {
    SetBrightMorvane(kSceneWidth / 2, kSceneHeight / 2, kSceneWidth, kSceneWidth, kSceneHeight,
                     pixels.data(), table.data(), 4, attractors.data(), kParticles,
                     particles.data(), 100, 3000, 800, 1, 0, 0, 300.0f, 8, 1, 512, 0.04f);
    afterFrame(pixels);
  }
}

// A figure-of-eight loop of 12 knots seen from above and behind, with six
// spokes that turn and breathe.
void RunBrevondScene(int32_t frames, std::vector<uint32_t>& pixels, const AfterFrame& afterFrame) {
  constexpr int32_t kParticles = 30000;
  constexpr int32_t kKnots = 12;
  Prepare(pixels);
  const std::vector<uint32_t> table = HandMadeHueConeTable();
  std::vector<float> knotX(kKnots), knotY(kKnots), knotZ(kKnots);
  for (int32_t i = 0; i < kKnots; ++i) {
    const double a = 2.0 * kPi * i / kKnots;
    knotX[i] = static_cast<float>(3.0 * std::cos(a));
    knotY[i] = static_cast<float>(0.8 * std::sin(2.0 * a));
    knotZ[i] = static_cast<float>(3.0 * std::sin(a));
  }
  const float pitch = -0.3f;  // looks down onto the loop
  const float view[9] = {
      1.0f,           0.0f, 0.0f, 0.0f, std::cos(pitch), -std::sin(pitch), 0.0f, std::sin(pitch),
      std::cos(pitch)};
  std::vector<int32_t> life(kParticles, 0), fade(kParticles, 16);
  std::vector<float> position(kParticles, 0.0f), speed(kParticles, 0.0f), ringX(kParticles, 0.0f),
      ringY(kParticles, 0.0f), depth(kParticles, 0.0f);
  constexpr int32_t kSpokes = 6, kFreeShare = 4000;  // one birth in eight is free
  constexpr float kScale = 220.0f, kRingRadius = 0.5f, kSpeedFactor = 1.0f, kSpin = 0.01f,
                  kClustering = 6.0f, kPulseRate = 0.03f;
  for (int32_t f = 0; f < frames; ++f) {
    SetBrightBrevondC(kSceneWidth / 2, kSceneHeight / 2, kSceneWidth, kSceneWidth, kSceneHeight,
                      pixels.data(), table.data(), kKnots, knotX.data(), knotY.data(), knotZ.data(),
                      kScale, 0.0f, 3.0f, -9.0f, view, f == 0 ? 1 : 0, kParticles, kSpokes,
                      kFreeShare, kRingRadius, kSpeedFactor, kSpin, kClustering, kPulseRate,
                      life.data(), fade.data(), position.data(), speed.data(), ringX.data(),
                      ringY.data(), depth.data(), 0, 0, 0, 0, 0, 0, 0, 0, 0);
    afterFrame(pixels);
  }
}

}  // namespace ruvo::scenes
