// A fireworks show driven straight through the library's two exports, for
// tests, benchmarks and tools: the 60 settings of FireworksSetProps and the
// per-frame values of SetBrightFireworks, the state arrays sized exactly
// (so AddressSanitizer sees any overrun), a frame and a colour table.
// The defaults are the factory show in library units on a 640 x 480 view,
// with the properties held still (no cycling).
#pragma once

#include <cstdint>
#include <vector>

#include "library/RuvoM6.h"
#include "library/ShowState.h"

namespace ruvo::test {

struct FireworksProps {
  // Geometry of a W x H render surface: centre, last column, stride, first
  // and last drawable rows, projection scale (CentreX + CentreY) / 2.
  int32_t centreX = 320, centreY = 240, rightLimit = 639, rowStride = 640, topRow = 1,
          bottomRow = 478;
  float projectionScale = 280.0f, focalLength = 1.0f;
  int32_t launchPct = 32768, launchPixel = 200, launchSteps = 35;
  float launchRadius = 0.003f, launchPersist = 0.95f, launchPersEnd = 0.05f, launchMomPers = 0.93f;
  int32_t splinePct = 1638, splineKnot = 12, patternPct = 3277, burstPattern = 0, blackLevel = 10;
  int32_t multiPct = 4915, multiAge = 30, multiBurst = 20;
  float multiMagnit = 0.5f;
  int32_t multiBright = 25, multiMoment = 1;
  int32_t burstPct = 4915, burstAge = 25, burstCount = 12;
  float burstRadius = 0.005f;
  int32_t burstPersist = 29490, burstBright = 44, burstShell = 1;
  int32_t scintPct = 2294, scintStyle = 5;
  float scintMagnit = 0.3f;
  int32_t scintBright = 41;
  int32_t sparkPct = 3277, sparkAge = 30, sparkPix = 5;
  float sparkMagnit = 0.5f;
  int32_t sparkBright = 19;
  int32_t ringPct = 1638, ringEmb = 3, ringDeg = 5;
  int32_t twistPct = 4915, twistCnt = 20, twistDeg = 12;
  float twistRad = 0.005f, twistExt = 0.075f;
  int32_t twistPers = 31129, twistOrbit = 0;
  int32_t decayPct = 1638, decayCnt = 80;
  float decayMSize = 400.0f;
  int32_t decayMLife = 90, decayBright = 31;

  // A W x H surface: the geometry the program derives from the render size.
  void SetView(int32_t width, int32_t height) {
    centreX = width / 2;
    centreY = height / 2;  // even heights here, so no rounding question
    rightLimit = width - 1;
    rowStride = width;
    topRow = 1;
    bottomRow = height - 2;
    projectionScale = (centreX + centreY) * 0.5f * focalLength;
  }

  void Apply(float* knotX, float* knotY, float* knotZ) const {
    FireworksSetProps(
        centreX, centreY, rightLimit, rowStride, topRow, bottomRow, projectionScale, focalLength,
        launchPct, launchPixel, launchSteps, launchRadius, launchPersist, launchPersEnd,
        launchMomPers, splinePct, splineKnot, patternPct, burstPattern, blackLevel, multiPct,
        multiAge, multiBurst, multiMagnit, multiBright, multiMoment, burstPct, burstAge, burstCount,
        burstRadius, burstPersist, burstBright, burstShell, scintPct, scintStyle, scintMagnit,
        scintBright, sparkPct, sparkAge, sparkPix, sparkMagnit, sparkBright, ringPct, ringEmb,
        ringDeg, twistPct, twistCnt, twistDeg, twistRad, twistExt, twistPers, twistOrbit, decayPct,
        decayCnt, decayMSize, decayMLife, decayBright, knotX, knotY, knotZ);
  }
};

// The values SetBrightFireworks takes every frame (besides the arrays).
struct FrameValues {
  int32_t shells = 18, sparksPerShell = 5000, minimumSparkAge = 20, sizeSpread = 3, hueSpread = 128;
  float symmetry = 0.8f, speed = 5.0f;
  int32_t persistence = 31784;
  float gravity = 0.000075f, damping = 0.94f;
  int32_t endOfShow = 0, baseHue = 0, hueWedge = 341, launchPercentage = 32768, launchSparks = 200;
  float launchEmitRadius = 0.003f;
};

// A plain hue wheel of 1024 fully saturated colours 0x00RRGGBB: red, yellow,
// green, cyan, blue, magenta and back to red.
inline std::vector<uint32_t> PlainPalette() {
  std::vector<uint32_t> palette(1024);
  for (int32_t hue = 0; hue < 1024; ++hue) {
    const int32_t sector = hue * 6 / 1024;
    const int32_t rise = (hue * 6 % 1024) * 255 / 1023;
    int32_t r = 0, g = 0, b = 0;
    switch (sector) {
      case 0:
        r = 255, g = rise;
        break;
      case 1:
        r = 255 - rise, g = 255;
        break;
      case 2:
        g = 255, b = rise;
        break;
      case 3:
        g = 255 - rise, b = 255;
        break;
      case 4:
        r = rise, b = 255;
        break;
      default:
        r = 255, b = 255 - rise;
        break;
    }
    palette[hue] = static_cast<uint32_t>(r << 16 | g << 8 | b);
  }
  return palette;
}

// The factory cone over the plain palette: brightness 100, black 15, bias
// 120, twist 30, no hue bubble.
inline std::vector<uint32_t> PlainConeTable() {
  const std::vector<uint32_t> palette = PlainPalette();
  std::vector<uint32_t> table(1024 * 64);
  CalcHueConeBrightness(palette.data(), table.data(), 1, 100, 15, 120, 30, 0.0f, 0.0f, 0.0f);
  return table;
}

class FireworksShow {
 public:
  FireworksShow(const FireworksProps& props, const FrameValues& values, int32_t width,
                int32_t height)
      : props_(props), values_(values), width_(width), height_(height) {}

  // Starts a show as the program does: the random table refilled, the
  // arrays sized for the shells and sparks, every shell waiting to start.
  void Start() {
    const int32_t shells = values_.shells;
    const int32_t sparks = shells * values_.sparksPerShell;
    shellLong_.assign(size_t(shells) * kShellLongSlots, 0);
    shellSingle_.assign(size_t(shells) * kShellSingleSlots, 0.0f);
    partLong_.assign(size_t(sparks) * kPartLongSlots, 0);
    partSingle_.assign(size_t(sparks) * kPartSingleSlots, 0.0f);
    for (std::vector<float>& k : knots_) k.assign(size_t(props_.splineKnot) + 1, 0.0f);
    if (frame_.empty()) frame_.assign(size_t(width_) * height_, 0);
    if (coneTable_.empty()) coneTable_ = PlainConeTable();
    for (int32_t i = 0; i < shells; ++i) {
      shellLong_[i * kShellLongSlots + kShellState] = kShellStandard;
      shellLong_[i * kShellLongSlots + kShellStartCounter] = -1;
    }
    liveShells_ = shells;
    InitRandomArray();
    props_.Apply(knots_[0].data(), knots_[1].data(), knots_[2].data());
  }

  void Frame() {
    for (int32_t i = 0; i < values_.shells; ++i) {
      shellLong_[i * kShellLongSlots + kShellSoundCode] = kSoundNone;
    }
    const FrameValues& v = values_;
    SetBrightFireworks(
        frame_.data(), coneTable_.data(), v.shells, v.sparksPerShell, v.minimumSparkAge,
        v.sizeSpread, v.hueSpread, v.symmetry, v.speed, v.persistence, v.gravity, v.damping,
        v.endOfShow, v.baseHue, v.hueWedge, v.launchPercentage, v.launchSparks, v.launchEmitRadius,
        &liveShells_, shellLong_.data(), shellSingle_.data(), partLong_.data(), partSingle_.data());
  }

  // The program's trail blur at blend level 85 and the default vertical
  // offset -2: both taps one row below.
  void BlurTrails() {
    BlendPixelRGB32(frame_.data(), width_, height_, 85 + 720, 4 * width_, 4 * width_);
  }

  // The number of sparks alive now.
  int64_t LiveSparks() const {
    int64_t n = 0;
    for (size_t i = 0; i < partLong_.size(); i += kPartLongSlots) n += partLong_[i] == 1;
    return n;
  }

  FireworksProps& props() { return props_; }
  FrameValues& values() { return values_; }
  std::vector<uint32_t>& frame() { return frame_; }
  std::vector<uint32_t>& coneTable() { return coneTable_; }
  std::vector<int32_t>& shellLong() { return shellLong_; }
  std::vector<float>& shellSingle() { return shellSingle_; }
  std::vector<int32_t>& partLong() { return partLong_; }
  std::vector<float>& partSingle() { return partSingle_; }
  int32_t liveShells() const { return liveShells_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

 private:
  FireworksProps props_;
  FrameValues values_;
  int32_t width_, height_;
  std::vector<uint32_t> frame_;
  std::vector<uint32_t> coneTable_;
  std::vector<int32_t> shellLong_;
  std::vector<float> shellSingle_;
  std::vector<int32_t> partLong_;
  std::vector<float> partSingle_;
  std::vector<float> knots_[3];
  int32_t liveShells_ = 0;
};

}  // namespace ruvo::test
