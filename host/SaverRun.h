// The full-screen road: the saver window over the primary monitor or every
// monitor (host/SaverPlacement.h), the show until the user or the system
// ends it, and the performance log.
#pragma once

namespace ruvo {

// Runs the saver; returns the program's exit status.
int RunSaver();

}  // namespace ruvo
