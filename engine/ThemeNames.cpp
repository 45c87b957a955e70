/*
 * Holds the theme names as one text and finds a name by skipping one tab per entry. The result is
 * a view into the constant text, so nothing is copied and it stays valid for the whole run.
 */
#include "engine/ThemeNames.h"

namespace ruvo {

// An entry's place is its theme number. A missing tab would join two names and shift all later
// ones.
const std::string_view ThemeNameTable =
    "< NONE >\t"
    "Popular:  Fantastic Experience\t"
    "Sparkles:  Scintillators\t"
    "Explosive:  Jet Bursts\t"
    "Starburst:  Scint, Jets, Decay Sparks\t"
    "Mega Shells:  Multi-Bursts\t"
    "Ring World:  Ring-Bursts\t"
    "Disk World:  Disk-Bursts\t"
    "Sky Loopers:  Twister-Bursts\t"
    "Stratosphere:  View High in the Sky\t"
    "Sphere Space:  Expanding Spheres\t"
    "String Space:  Spline Display\t"
    "Globe Bursts:  Globe Explosions\t"
    "Rapid Fire:  Flurry of Shells\t"
    "Flower Shop:  Cascade of Pastel Shells\t"
    "Fast Burst:  High Atmospheric Damping\t"
    "Waterfalls:  High Gravity Jet-Bursts\t"
    "Mardi Gras:  Triple Color Ribbons\t"
    "Quessa's Theme:  Multi-Burst Sparklers\t"
    "Belvik's Theme:  Non-Symmetric Shells\t"
    "Watercolors:  Persistent Color Blending\t"
    "Geometry:  Globes, Cubes, Disks, Cones \t"
    "Sparklers:  Jets and Twister Bits\t"
    "Full Sky:  Waves of Micro Bursts\t"
    "Expensive:  Huge, Full Shell bursts\t";

std::string_view ThemeDisplayName(int32_t n) {
  if (n < 0) return {};
  std::string_view rest = ThemeNameTable;
  for (int32_t i = 0; i < n; ++i) {
    // For n = 25 the last tab is passed and the rest is empty; for n = 26 no tab is left.
    const size_t tab = rest.find('\t');
    if (tab == std::string_view::npos) return {};
    rest.remove_prefix(tab + 1);
  }
  return rest.substr(0, rest.find('\t'));
}

}  // namespace ruvo
