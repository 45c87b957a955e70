// Frame pacing of the animation loops: each frame pumps the window events
// once and then waits out the rest of the frame delay, still handling input.
#pragma once

#include <cstdint>

namespace ruvo {

// The system's millisecond tick count (monotonic, wraps like a 32-bit counter).
uint32_t TickCount();

// |a - b| of two tick counts in milliseconds; a wrap of the counter gives a
// wrong but positive time.
int64_t TickDistance(uint32_t a, uint32_t b);

// Pumps the pending events, then waits the rest of Pacing().FrameDelayMs
// counted from FrameStartTick while handling events. True when the stop flag
// is set.
bool FrameDelay();

// FrameDelay; in the host preview it also ends the run (sets the stop flag
// and returns true) once the host window is gone.
bool FrameWait();

// Counts the frame against ThemeFrameLimit(); true once the budget is spent.
// Without a budget it counts nothing and returns false.
bool EffectCycleDue();

// Sets the stop flag and cuts short the frame wait in progress, so that the
// running loop ends now rather than when its frame time is up. For stops
// that come from outside the program (a signal, the host window destroyed).
void StopAnimationNow();

// On the first six calls of the process pumps events for 20 ms; later calls
// return at once.
void WarmupPause();

}  // namespace ruvo
