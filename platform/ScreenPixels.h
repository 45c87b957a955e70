// The size of a screen in device pixels: the pixels the monitor really
// has. Qt measures screens and windows in logical pixels, the device pixels
// divided by the screen's device pixel ratio (2 on a desktop set to 200 %
// or with QT_SCALE_FACTOR=2); shows draw at device pixels, windows and
// their controls keep their design size in logical ones.
#pragma once

#include <QSize>

class QScreen;

namespace ruvo {

// The screen's size in device pixels. Qt rounds a screen's logical size,
// so at a fractional ratio (1.5, 1.75) the logical size times the ratio can
// miss the device size by a pixel; on X11 the size is RandR's for the
// monitor at the screen's place, elsewhere (or without RandR) the logical
// size times the ratio, rounded.
QSize ScreenDevicePixels(const QScreen& screen);

// The device pixels that a length of logical pixels covers at a ratio,
// rounded up (a 213-pixel picture at 1.5 covers 320); and back, the logical
// pixels that hold a number of device pixels (320 at 1.5 need 214).
int DevicePixelsOf(double logical, double ratio);
int LogicalPixelsFor(double device, double ratio);

}  // namespace ruvo
