// Frame presentation: after the library has drawn a frame into FrameBuf,
// the library blurs and dims it for the trails, applies the colour filter or
// the cross-fade with the desktop picture into OutBuf, the on-screen message
// is plotted, and the result is shown: stretched over the saver window (and
// repeated on every extra monitor) in the full-screen run, copied 1:1 into
// the picture otherwise. Then the video writer and the statistics get the
// frame.
#pragma once

#include <QSize>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace ruvo {

// The frame presentation of every animation. multiplier -1 takes the blend
// level FireBlendMult; weight -1 computes the desktop weight (the desktop
// fade-in), 0..255 forces it. Abandons the frame silently on any failure.
void zDX8_BlendBlit_Surface(int32_t multiplier, int32_t weight);

// The blend level a show presents with: FireBlendMult bounded to 0..100.
int32_t ShowBlendLevel();

// The presentation itself; false when the frame was abandoned (nothing shown,
// no video frame, no statistics), for instance without the library.
bool BlendBlitNonDX(int32_t multiplier, int32_t weight);

// The closing frames of the saver: steps frames that blend the desktop back
// in (with desktop blending) or dim the picture harder step by step. On a
// display too slow for them all in about 0.15 s, the later steps are left
// out for the last one.
void FadeOutDisplay(int32_t steps, int32_t stepSize);

// The trail blur's two vertical taps (byte offsets) for a vertical offset,
// and the rows of the frame handed to the library.
struct TrailTaps {
  int32_t tapA = 0;
  int32_t tapB = 0;
  int32_t rowsSkipped = 0;
  int32_t firstRow = 0;
};
TrailTaps TrailTapsFor(int32_t vertOffset, int32_t rowPitch);

// The desktop weight of fade-in frame fadeFrame (1..frames + 1) of a
// desktop blend of percent over frames frames, kept within 0..255.
int32_t DesktopFadeWeight(int64_t fadeFrame, int32_t percent, int32_t frames);

// Places picture at 0, 0 of its container, sized to the host window of the
// preview plus one pixel each way.
void FitPreviewToParent(QWidget* picture);

// The logical size of a widget of ours that covers a host's window of
// hostWidth x hostHeight device pixels from its top-left corner, up to the
// X screen's size (and kMaxRenderSide): no window shows more of itself,
// and a larger widget, with the frame drawn at its size, would only cost
// memory (a 32767-pixel square host would take gigabytes).
QSize HostCoveringSize(const QWidget& widget, int32_t hostWidth, int32_t hostHeight);

// The mouse cursor over the program's windows: HideCursor takes one step
// towards hidden, RestoreCursor one step back.
void HideCursor();
void RestoreCursor();

// The per-frame video writer, called after every presented frame; none
// while no video is being recorded.
void SetVideoFrameHook(std::function<void()> hook);

}  // namespace ruvo
