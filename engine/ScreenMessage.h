// The on-screen message of the full-screen run, with its optional minutes
// countdown. The text is rasterised once into a list of lit points whenever
// it changes; the presentation then has the library plot those points into
// every frame in a colour that moves round the hue wheel.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ruvo {

constexpr int32_t kMessagePointCapacity = 20000;

struct MessagePointList {
  // Indexes 0 to kMessagePointCapacity; at most kMessagePointCapacity used.
  std::array<int32_t, kMessagePointCapacity + 1> PointX{};  // frame column
  std::array<int32_t, kMessagePointCapacity + 1> PointY{};  // row below Adv_FontTOff
  int32_t PointCount = 0;
};

// The process's one point list.
MessagePointList& MessagePoints();

// Chooses the text due this frame (the message, the message with its
// countdown, or the zero text) and rasterises it when it changed. Full-screen
// run only; called from the second frame of the run on.
void UpdateScreenMessage();

// Rasterises text in the given font (not bold; its size in points at the
// render target's device pixel ratio) into MessagePoints(): the
// lit pixels row by row, left to right, the text centred on the render width
// and its top at Adv_FontTOff. Only points that fall inside the frame are
// kept (the library plots them without any bound), at most 20000.
// colour is a user-interface colour 0x00BBGGRR; only lit versus black matters.
void RenderMessagePoints(const std::string& text, const std::string& fontName, int32_t fontSize,
                         uint32_t colour);

// The text of a countdown with minutesLeft > 0 whole minutes: the count
// ("1 minute", "5 minutes") put in place of the first timeToken in message,
// or appended after a blank when the token is blank or absent.
std::string CountdownText(const std::string& message, const std::string& timeToken,
                          int32_t minutesLeft);

}  // namespace ruvo
