// Setting up the render surface (host/RenderSurface.h) for a picture: its
// size, geometry and buffers, and in the same call the display, pacing,
// performance and on-screen message settings, the sound settings and the
// hue wheel and palette.
#pragma once

class QWidget;

namespace ruvo {

// Sets up the render surface for picture and loads the settings listed
// above. fixedView (host preview, About, credits) forces a focal length of 1
// and a frame time of 20 ms. Every caller passes the multiplier 1.0.
void LoadDisplayProps(QWidget* picture, bool fixedView, float multiplier);

}  // namespace ruvo
