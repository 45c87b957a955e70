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

#include <QRect>
#include <QSize>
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

// The room for windows on the screen a window is on (the screen's area less
// panels and docks); empty when there is no screen.
QRect ScreenRoom(const QWidget& window);

// What the window manager's frame adds to a window's inner size: the
// frame's own once the window is framed, until then room for the borders
// and title bar of a usual frame.
QSize WindowFrameExtra(const QWidget& window);

// The frame rectangle of a window that opens beside another one (asker, its
// frame rectangle; empty for none) within room, for a window whose frame
// adds frame to its inner size, of inner size wanted: on the right of asker,
// or else on its left, where one of them has room for it; otherwise on the
// side with more room, against the room's edge, narrowed to that room down
// to an inner width of leastWidth, so that it covers as little of asker as
// it can. Its top is asker's as far as the room allows. Never larger than
// the room; centred in the room when there is no asker.
QRect PlaceBeside(const QRect& room, const QRect& asker, QSize wanted, int leastWidth, QSize frame);

// Gives a window that is about to open its place beside asker (nullptr: no
// window asked) on asker's screen, or else the primary screen, and its inner
// size: at most wanted, and narrowed no further than the width at which its
// controls have their preferred sizes.
void OpenBeside(QWidget& window, const QWidget* asker, QSize wanted);

}  // namespace ruvo
