// One fireworks show: it starts with every shell in its initial state and
// ends when the library reports that no shell is alive any more (after the
// theme's frame budget is spent) or when the stop flag is set. Per frame the
// loop cycles the six cycled properties, steps the colours, lets the library
// advance and draw every shell, plays the burst sounds, presents the frame
// and paces the loop.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/HueWheel.h"
#include "engine/PropertySet.h"

namespace ruvo {

// The per-show particle state the library advances, each array one element
// longer than its slots: 8 whole numbers and 12 reals per shell, 4 and 8 per
// spark.
struct ShowStateArrays {
  std::vector<int32_t> ShellLong;
  std::vector<float> ShellSingle;
  std::vector<int32_t> PartLong;
  std::vector<float> PartSingle;
};
ShowStateArrays& ShowState();

// Slot of a shell's record in which the library reports a sound event
// (0 the launch, 1..8 the burst kinds, -1 none).
constexpr int32_t kShellSoundSlot = 5;

// Bounds and converts the loaded property set for the library and runs one
// show with it. The render surface must be set up and ThemeFrameCount() set
// to 0 by the caller.
void RunFireworksShow();

// Runs one show with a set already bounded and converted (ConvertForShow,
// or the dialog preview's own reading of its controls); the set's cycled
// values change while it runs. fromDialog makes the colour step redraw the
// properties dialog's hue wheel and wedge through redrawWheel.
void FireworksShowLoop(FireworksPropertySet& show, bool fromDialog,
                       const HueWheelRedraw& redrawWheel = {});

}  // namespace ruvo
