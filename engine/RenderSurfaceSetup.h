// Setting up the render surface (services/RenderSurface.h) for a picture: its
// size, geometry and buffers, and in the same call the display, pacing,
// performance and on-screen message settings, the sound settings and the
// hue wheel and palette.
#pragma once

#include <cstdint>

class QWidget;

namespace ruvo {

// Sets up the render surface for picture and loads the settings listed
// above. fixedView (host preview, About, credits) forces a focal length of 1
// and a frame time of 20 ms. Every caller passes the multiplier 1.0. The
// render size is in device pixels: a picture's size in them (or its frame
// size, FrameView::SetFrameSize), the full-screen run's from the resolution
// list; no side beyond kMaxRenderSide.
void LoadDisplayProps(QWidget* picture, bool fixedView, float multiplier);

// The render size of a full-screen run, in device pixels: the stored one
// when the resolution list holds it, otherwise the screen's; no side beyond
// kMaxRenderSide, at least 16 x 12, the width rounded up to whole groups of
// four pixels. Whatever is stored, it stays within the sizes the resolution
// list and the screen allow.
void FullScreenRenderSize(int32_t& width, int32_t& height);

}  // namespace ruvo
