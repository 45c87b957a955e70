// The scale factors that Qt takes from the environment: QT_SCALE_FACTOR for
// every screen and QT_SCREEN_SCALE_FACTORS ("2;1.5" or "DP-1=2;HDMI-1=1.5")
// per screen. Qt uses any number it finds there, and one that is zero, not a
// number or extreme (1e-9) gives the screens no size or sizes beyond the
// range of a pixel coordinate.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ruvo {

// The smallest and largest scale factor the program lets Qt use.
inline constexpr double kLeastScaleFactor = 0.1;
inline constexpr double kGreatestScaleFactor = 10;

// The line that refuses the variable's value (name="value"), or nullopt when
// every factor it holds is a number from kLeastScaleFactor to
// kGreatestScaleFactor. Empty entries, which Qt skips, are no refusal.
std::optional<std::string> RefusedScaleFactors(std::string_view name, std::string_view value);

// Removes from the environment each scale-factor variable whose value is
// refused, saying so in one line on stderr. Called before Qt starts.
void DropUnusableScaleFactors();

}  // namespace ruvo
