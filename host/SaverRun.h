// The full-screen road: the saver window over the primary monitor or every
// monitor (services/SaverPlacement.h), the show until the user or the system
// ends it, and the performance log.
#pragma once

namespace ruvo {

// Appends the run's block to the performance log when the log is on and a
// statistics line was made.
void WriteSaverPerfLog();

// Runs the saver; returns the program's exit status.
int RunSaver();

}  // namespace ruvo
