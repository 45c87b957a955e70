// The host protocol's road: the full-screen show (the saver's settings,
// theme cycling, the on-screen message and the sounds, as "/S" has them)
// drawn into the window that the desktop's screen-saver host gives, at that
// window's size. The host owns everything else: keys, clicks and mouse
// moves end nothing, the pointer is not hidden, nothing is grabbed or
// raised, no sibling saver is made the active one, and any number of
// instances may run at once, one per window. The show ends within a frame
// on SIGTERM, SIGINT or SIGHUP and when the host destroys the window; the
// performance log is written as "/S" writes it.
#pragma once

#include "host/HostProtocol.h"

namespace ruvo {

// Runs the show for the request (whose error is empty); returns the
// program's exit status: 0 when it ended, 1 when the window does not exist
// or cannot hold the show.
int RunInHostWindow(const HostWindowRequest& request);

// Says in one line that the show cannot be drawn in the window.
void SayWindowCannotBeDrawnIn(uint32_t window);

}  // namespace ruvo
