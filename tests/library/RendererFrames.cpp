// Draws the frames of one renderer scene and writes the frame's bytes to
// standard output: renderer_frames credits|morvane|brevond <frames>. The
// determinism test runs it in fresh processes and compares what they write.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/RendererScenes.h"

int main(int argc, char** argv) {
  using namespace ruvo::scenes;
  if (argc != 3) {
    std::fprintf(stderr, "usage: renderer_frames credits|morvane|brevond <frames>\n");
    return 2;
  }
  const int32_t frames = std::atoi(argv[2]);
  std::vector<uint32_t> pixels;
  const AfterFrame nothing = [](std::vector<uint32_t>&) {};
  if (std::strcmp(argv[1], "credits") == 0) {
    RunCreditsScene(frames, pixels, nothing);
  } else if (std::strcmp(argv[1], "morvane") == 0) {
    RunMorvaneScene(frames, pixels, nothing);
  } else if (std::strcmp(argv[1], "brevond") == 0) {
    RunBrevondScene(frames, pixels, nothing);
  } else {
    std::fprintf(stderr, "renderer_frames: unknown renderer %s\n", argv[1]);
    return 2;
  }
  return std::fwrite(pixels.data(), sizeof(uint32_t), pixels.size(), stdout) == pixels.size() ? 0
                                                                                              : 1;
}
