// The fonts the windows are designed with, and the installed families that
// stand in for them. The windows are laid out in twips for captions in
// "MS Sans Serif" 8.25 pt; Linux has none of the Windows families, so each
// one resolves to its metric-compatible stand-in, chosen here once for the
// whole program.
#pragma once

#include <QString>
#include <QStringList>

namespace ruvo {

inline constexpr const char* kDesignFontFamily = "MS Sans Serif";
inline constexpr double kDesignFontPoints = 8.25;

// The installed families that take the place of a Windows family, best
// first; empty for a family that has no stand-in here.
QStringList FontStandIns(const QString& family);

// Called once at start-up, after the application is made and before any
// window: every Windows family the windows and the settings name resolves
// to its stand-in, and the application font becomes the design font, so
// every window, message box and input box without a font of its own shows
// its captions in it.
void InstallDesignFonts();

}  // namespace ruvo
