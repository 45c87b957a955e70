// Draws frames of one renderer scene and writes the frame's bytes to standard
// output: renderer_frames credits|morvane|brevond|quellan|velnor|calipse
// <frames>. The determinism test runs it in fresh processes and compares what
// they write.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/RendererScenes.h"

namespace {

using namespace ruvo::scenes;

template <typename Scene>
std::vector<uint32_t> Draw(int32_t frames) {
  Scene scene;
  std::vector<uint32_t> pixels(kSceneWidth * kSceneHeight, 0);
  for (int32_t f = 0; f < frames; ++f) scene.DrawFrame(pixels.data());
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(
        stderr, "usage: renderer_frames credits|morvane|brevond|quellan|velnor|calipse <frames>\n");
    return 2;
  }
  const int32_t frames = std::atoi(argv[2]);
  std::vector<uint32_t> pixels;
  if (std::strcmp(argv[1], "credits") == 0) {
    pixels = Draw<CreditsScene>(frames);
  } else if (std::strcmp(argv[1], "morvane") == 0) {
    pixels = Draw<MorvaneScene>(frames);
  } else if (std::strcmp(argv[1], "brevond") == 0) {
    pixels = Draw<BrevondScene>(frames);
  } else if (std::strcmp(argv[1], "quellan") == 0) {
    pixels = Draw<QuellanScene>(frames);
  } else if (std::strcmp(argv[1], "velnor") == 0) {
    pixels = Draw<VelnorScene>(frames);
  } else if (std::strcmp(argv[1], "calipse") == 0) {
    pixels = Draw<CalipseScene>(frames);
  } else {
    std::fprintf(stderr, "renderer_frames: unknown renderer %s\n", argv[1]);
    return 2;
  }
  const size_t written = std::fwrite(pixels.data(), sizeof(uint32_t), pixels.size(), stdout);
  return written == pixels.size() ? 0 : 1;
}
