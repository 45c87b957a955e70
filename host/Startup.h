// The program's start: it records the monitors and the screen, fills the
// program's random table, stores the first-use defaults, sets the run state
// and dispatches the command line.
#pragma once

#include <QRect>
#include <QSize>
#include <string_view>

#include "host/StartupDispatch.h"

namespace ruvo {

// The start procedure, for the command line without the program's name.
// Needs the Qt application. Returns the program's exit status: 1, said in
// one line, before any window when the screen has fewer than 15 bits a pixel.
int Main(std::string_view commandLine, const StartupRoads& roads);

// The steps of Main, visible for tests.

// One monitor of the enumeration, its rectangle in logical pixels relative
// to the primary monitor's top-left corner and its size in device pixels
// (empty: the rectangle's): every monitor but the primary one goes into
// Monitors(), and each widens MaxRight and MaxBottom.
void MonitorEnumProc(const QRect& monitor, bool primary, QSize devicePixels = {});
// Every screen Qt knows, the primary one's included.
void EnumerateMonitors();

// On first use (DirectX\DX_WinWidth reads 0): the render size becomes the
// screen size and the sounds are switched off.
void InstallFirstUseDefaults();

}  // namespace ruvo
