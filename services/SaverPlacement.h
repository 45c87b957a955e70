// Where the full-screen show goes: the saver window over the primary monitor
// or over every monitor, as the monitor mode asks.
#pragma once

#include <QRect>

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

}  // namespace ruvo
