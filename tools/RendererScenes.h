// Plausible scenes for the library's renderers: each sets up its caller-owned
// arrays the way a program would and draws a number of frames into a frame of
// kSceneWidth x kSceneHeight pixels. Used by the snapshot tool and by the
// tests that compare frames across processes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ruvo::scenes {

constexpr int32_t kSceneWidth = 320;
constexpr int32_t kSceneHeight = 240;

// A simple hue-cone table (1024 rows of 64 levels): fully saturated hues that
// rise from black to the hue up to level 40 and then whiten towards level 63.
std::vector<uint32_t> HandMadeHueConeTable();

// Called after every frame with the frame's pixels (stride kSceneWidth).
using AfterFrame = std::function<void(std::vector<uint32_t>& pixels)>;

// Each fills the random table once and then draws `frames` frames.
void RunCreditsScene(int32_t frames, std::vector<uint32_t>& pixels, const AfterFrame& afterFrame);
void RunMorvaneScene(int32_t frames, std::vector<uint32_t>& pixels, const AfterFrame& afterFrame);
void RunBrevondScene(int32_t frames, std::vector<uint32_t>& pixels, const AfterFrame& afterFrame);

}  // namespace ruvo::scenes
