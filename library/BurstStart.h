// A shell's next life: its (re)start as a rocket or one of the eight kinds
// of burst, and the second break of a finished multi-break or jet burst.
// Each takes the shell's ShellLong and ShellSingle records and its block of
// sparks in PartLong and PartSingle (ShowState.h gives the slots).
#pragma once

#include <cstdint>

namespace ruvo {

// Places the shell (unless it is a rocket that has risen), makes it a rocket
// or chooses its kind of burst by the cumulative percentages, picks its hue,
// reports the sound code and loudness and sets up its sparks.
void StartBurst(int32_t* shellLong, float* shellSingle, int32_t* partLong, float* partSingle);

// Turns the shell into a standard burst whose sparks start where its group
// leaders (at most the first 99) are.
void SecondaryBurst(int32_t* shellLong, float* shellSingle, int32_t* partLong, float* partSingle);

}  // namespace ruvo
