// Plausible scenes for the library's renderers: each owns its caller-side
// arrays, set up the way a program would set them up, and draws its next
// frame into a frame of kSceneWidth x kSceneHeight pixels (stride
// kSceneWidth). A scene fills the library's random table when it is made, as
// a show does. Used by the snapshot tool, the benchmarks and the tests that
// compare frames across processes.
#pragma once

#include <cstdint>
#include <vector>

namespace ruvo::scenes {

constexpr int32_t kSceneWidth = 320;
constexpr int32_t kSceneHeight = 240;

// A simple hue-cone table (1024 rows of 64 levels): fully saturated hues that
// rise from black to the hue up to level 40 and then whiten towards level 63.
std::vector<uint32_t> HandMadeHueConeTable();

// The credits window's star field: 1200 stars at speed 0.005.
class CreditsScene {
 public:
  CreditsScene();
  void DrawFrame(uint32_t* pixels);

 private:
  std::vector<uint32_t> table_;
  std::vector<float> stars_;
  std::vector<int32_t> colours_;
  float huePosition_ = 43253.76f;
  float angle_ = 1.5707964f;
};

// Four attractors ahead of the eye and 8000 particles that orbit them; hue by
// speed, level by distance, and a second image shifted sideways in the
// opposite hue.
class MorvaneScene {
 public:
  MorvaneScene();
  void DrawFrame(uint32_t* pixels);

 private:
  std::vector<uint32_t> table_;
  std::vector<float> attractors_;
  std::vector<float> particles_;
};

// 30000 particles along a figure-of-eight loop of 12 knots seen from above
// and behind, with six spokes that turn and breathe.
class BrevondScene {
 public:
  BrevondScene();
  void DrawFrame(uint32_t* pixels);

 private:
  std::vector<uint32_t> table_;
  std::vector<float> knotX_, knotY_, knotZ_;
  float view_[9];
  std::vector<int32_t> life_, fade_;
  std::vector<float> position_, speed_, ringX_, ringY_, depth_;
  bool first_ = true;
};

// Six emitters ahead of the eye, one of each manner: along a path, orbit
// arms, a turning direction, a solid walk, and plain sphere and disc bursts;
// 24000 particles.
class QuellanScene {
 public:
  QuellanScene();
  void DrawFrame(uint32_t* pixels);

 private:
  std::vector<uint32_t> table_;
  std::vector<float> x_, y_, z_, size_, hueGain_, tableA_, tableB_;
  std::vector<int32_t> mode_, ringColour_, hueBase_;
  std::vector<float> knotX_, knotY_, knotZ_;
  std::vector<int32_t> longs_;
  std::vector<float> singles_;
  int32_t frame_ = 0, crossfadeCounter_ = 0, reset_ = 1;
};

// 20000 stars born along a wobbling loop ahead of the eye that drift, fall a
// little and come closer.
class VelnorScene {
 public:
  VelnorScene();
  void DrawFrame(uint32_t* pixels);

 private:
  std::vector<uint32_t> table_;
  std::vector<float> knotX_, knotY_, knotZ_;
  std::vector<int32_t> longs_;
  std::vector<float> singles_;
  int32_t frame_ = 0;
};

// A tilted spiral galaxy in the middle and, around it, a flattened sphere
// with jets, a shell, satellite clouds, path stars and loop stars; 30000
// particles.
class CalipseScene {
 public:
  CalipseScene();
  void DrawFrame(uint32_t* pixels);

 private:
  std::vector<uint32_t> table_;
  std::vector<float> x_, y_, z_, size_, record_, hueGain_, tableA_;
  std::vector<int32_t> type_, hueBase_;
  std::vector<float> knotX_, knotY_, knotZ_, loopX_, loopY_, loopZ_;
  std::vector<float> satHue_, satCloud_, satHeight_, satAngle_, satSpeed_, satOrbit_;
  std::vector<int32_t> satSelection_;
  std::vector<int32_t> longs_;
  std::vector<float> singles_;
  float view_[9];
  int32_t frame_ = 0, crossfadeCounter_ = 0;
};

}  // namespace ruvo::scenes
