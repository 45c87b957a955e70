// The full-screen road: the saver window over the primary monitor or every
// monitor, the show until the user or the system ends it, and the
// performance log.
#pragma once

#include <QRect>
#include <cstdint>

namespace ruvo {

// Where the saver window goes, in coordinates relative to the primary
// monitor's top-left corner.
struct SaverPlacement {
  QRect rect;
  bool maximised = false;  // the primary screen alone
};

// With extra monitors and the monitor mode not 2, the bounding box of every
// monitor (those left of or above the primary one included); otherwise the
// primary screen.
SaverPlacement SaverWindowPlacement();

// Runs the saver; returns the program's exit status.
int RunSaver();

}  // namespace ruvo
