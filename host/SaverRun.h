// The full-screen road: the saver window over the primary monitor or every
// monitor (services/SaverPlacement.h), the show until the user or the system
// ends it, and the performance log.
#pragma once

namespace ruvo {

class SaverWindow;

// Appends the run's block to the performance log when the log is on and a
// statistics line was made.
void WriteSaverPerfLog();

// The two halves of a run around the show (SaverWindow::DisplayEffects):
// the saver window shown over the screen with the render surface set up,
// and, once the show has ended, the cursor back, the performance log
// appended and the window gone.
SaverWindow* StartSaverRun();
void EndSaverRun(SaverWindow* saver);

// Runs the saver; returns the program's exit status.
int RunSaver();

}  // namespace ruvo
