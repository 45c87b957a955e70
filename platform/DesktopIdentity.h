// How the desktop knows the program's windows: every window carries the
// program's icon, and their window class is the one that the program's menu
// entry (ruvo-zarurovev.desktop) names as its StartupWMClass, so that a
// task bar shows the icon and ties the windows to the entry.
#pragma once

#include <QIcon>

namespace ruvo {

// The menu entry's file name without ".desktop", the windows' class, and
// the icon's name in the icon themes.
inline constexpr const char* kDesktopEntryName = "ruvo-zarurovev";
inline constexpr const char* kWindowClass = "zarurovev";
inline constexpr const char* kProgramIconName = "ruvo-zarurovev";

// The program's icon: the installed one from the desktop's icon theme, or
// else the program's own copy in its icon folder (the build tree's, or that
// of an install the icon theme does not look into); a null icon when there
// is neither.
QIcon ProgramIcon();

// Ties the windows to the menu entry and gives them the program's icon.
// Called once at start-up, after the application is made and before its
// first window.
void InstallDesktopIdentity();

}  // namespace ruvo
