// Dialogs reopen where the user left them. A window's placement is kept in
// the settings section "General\<word>" as two texts:
//   "WindowState"  "2" when the window closed maximised, otherwise "0";
//   "WindowSize"   20 digits: left, top, width and height in twips, five
//                  digits each with leading zeros (negative left or top as 0).
// Positions are measured on the whole desktop from the primary screen's
// top-left corner. Width and height are the window's inner size, so that a
// sizable window reopens at exactly the size it closed with whatever frame
// the window manager draws round it. A value above 99999 twips is stored as
// 99999, which keeps the fixed five-digit fields readable.
#pragma once

#include <string_view>

class QWidget;

namespace ruvo {

// Section words of the windows that keep a placement.
inline constexpr std::string_view kPlacementMain = "General\\Main";
inline constexpr std::string_view kPlacementAdvanced = "General\\Advanced";
inline constexpr std::string_view kPlacementVideo = "General\\Video";
inline constexpr std::string_view kPlacementSoundFX = "General\\SoundFX";
inline constexpr std::string_view kPlacementTemplate = "General\\Template";
inline constexpr std::string_view kPlacementSystemDiag = "General\\SystemDiag";

// Writes "WindowState" and, unless the window is minimised, "WindowSize".
// Call it while the closing window still has its geometry.
void SaveFormPlacement(const QWidget& window, std::string_view section);

// Applies the stored placement before the window is shown, or centres the
// window when none is stored. A window is sizable unless its minimum and
// maximum sizes are equal; only a sizable window takes the stored size.
void RestoreFormPlacement(QWidget& window, std::string_view section);

// Centres a window in the normal state on the primary screen.
void CenterForm(QWidget& window);

}  // namespace ruvo
