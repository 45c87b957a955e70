/*
 * Runs a helper program twice per renderer and compares the raw frame bytes. Separate processes
 * are needed because the library keeps its random table and emitter state in globals, which a
 * second run in the same process would inherit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/RendererScenes.h"

namespace {

// The bytes that a fresh process writes for the scene's frame.
std::vector<char> FrameFromFreshProcess(const std::string& renderer, int frames) {
  const std::string command =
      std::string(RENDERER_FRAMES) + " " + renderer + " " + std::to_string(frames);
  std::vector<char> bytes;
  FILE* pipe = popen(command.c_str(), "r");
  // The empty result fails the caller's size check.
  if (pipe == nullptr) return bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return bytes;
}

TEST(RendererDeterminism, FreshProcessesDrawTheSameFrames) {
  using ruvo::scenes::kSceneHeight;
  using ruvo::scenes::kSceneWidth;
  for (const char* renderer : {"credits", "morvane", "brevond", "quellan", "velnor", "calipse"}) {
    const std::vector<char> first = FrameFromFreshProcess(renderer, 30);
    const std::vector<char> second = FrameFromFreshProcess(renderer, 30);
    // Checked before the comparison, so two empty outputs cannot pass as equal.
    ASSERT_EQ(first.size(), sizeof(uint32_t) * kSceneWidth * kSceneHeight) << renderer;
    EXPECT_EQ(first, second) << renderer;
    int lit = 0;
    // Counts nonzero bytes, not pixels; one pixel can add up to four.
    for (char b : first) lit += b != 0;
    EXPECT_GT(lit, 1000) << renderer;
  }
}

}  // namespace
