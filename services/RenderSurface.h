// The render surface that every animation draws into: two 32-bit frame
// buffers sized for a picture, the geometry the rendering library needs and
// the bitmap header with which frames are shown, beside the frame pacing,
// theme budget and on-screen message settings that come with it.
// LoadDisplayProps (engine/RenderSurfaceSetup.h) sets them up for a picture.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

namespace ruvo {

// The platform's 40-byte bitmap information header. The render surface's
// holds its 32-bit frames, rows top-down; the video bitmap fills one for its
// 24-bit picture, rows bottom-up.
struct FrameBitmapHeader {
  uint32_t biSize = 40;
  int32_t biWidth = 0;
  int32_t biHeight = 0;  // negative: rows run top-down; positive: bottom-up
  uint16_t biPlanes = 1;
  uint16_t biBitCount = 32;
  uint32_t biCompression = 0;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;
};
static_assert(sizeof(FrameBitmapHeader) == 40);

// The longest side of a frame, in pixels. It holds an 8K monitor
// (7680 x 4320), and two 4K monitors side by side (7680 x 2160) as a
// virtual root spans them, at full detail; a larger picture or host window
// gets a frame scaled down to it (proportions kept) and stretched over it,
// so the two frame buffers never take more than 512 MB.
inline constexpr int32_t kMaxRenderSide = 8192;

struct RenderSurface {
  QPointer<QWidget> RenderTarget;  // the picture that receives the frames
  // The frame is stretched over the whole picture: it has a size of its own
  // (a video frame) or was bounded. Otherwise each of its pixels is one
  // device pixel of the picture.
  bool StretchedOverTarget = false;
  int32_t RenderWidth = 0;   // at least 16, a multiple of 4
  int32_t RenderHeight = 0;  // at least 12
  int32_t RowPitch = 0;      // pixels per row of FrameBuf
  int32_t DrawMaxX = 0;      // last column the library may draw
  int32_t DrawMinY = 0;      // first row the library may draw
  int32_t DrawMaxY = 0;      // last row the library may draw
  int32_t CentreX = 0;
  int32_t CentreY = 0;
  float FocalLength = 1.0f;  // 0.01..10
  float ProjectionScale = 0.0f;
  int32_t VertOffset = 0;  // -9..9, the trail blur's vertical offset
  FrameBitmapHeader Header;
  // biWidth x RenderHeight pixels and one more, rows top-down, 0x00RRGGBB.
  std::vector<uint32_t> FrameBuf;
  std::vector<uint32_t> OutBuf;  // the filter's and desktop blend's output
};

// The process's one render surface.
RenderSurface& Surface();

struct FramePacing {
  int32_t FrameDelayMs = 0;     // the shortest frame, in milliseconds
  uint32_t FrameStartTick = 0;  // tick at which the current frame began
};
FramePacing& Pacing();

// The frame budget of one theme (0 or less: none) and the frames counted in it.
int32_t& ThemeFrameLimit();
int32_t& ThemeFrameCount();

// The particle multiplier applied when a theme's property set is loaded.
float& PerfMult();

struct ScreenMessageSettings {
  std::string Adv_FontName = "Arial";
  int32_t Adv_FontSize = 12;   // points, 10..60
  int32_t Adv_FontHueV = 180;  // starting hue in degrees, 0..359
  std::string LockMessage;     // at most 100 characters
  int32_t Adv_FontTOff = 2;    // top row of the message, 0..99
  int32_t Adv_FontHInc = 10;   // hue step
  int32_t Adv_CMinutes = 0;    // countdown minutes, 0: none
  std::string Adv_TimeText;    // token that the countdown replaces
  std::string Adv_ZeroText;    // shown when the countdown has run out
};
ScreenMessageSettings& MessageSettings();

}  // namespace ruvo
