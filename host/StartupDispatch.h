// The command line's dispatch: which road the program takes for the line
// the system passes to a screen saver, and the single-instance tests on the
// way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/HostProtocol.h"

namespace ruvo {

// The roads, one handler each; every handler returns the program's exit
// status. Tests put handlers of their own in place.
struct StartupRoads {
  // Shows the properties dialog modeless and runs until it closes.
  std::function<int()> showProperties;
  // The full-screen saver.
  std::function<int()> runSaver;
  // The preview inside the host window PreviewParentHwnd.
  std::function<int()> runHostPreview;
  // The full-screen show in the window that the desktop's screen-saver host gives.
  std::function<int(const HostWindowRequest& request)> runInHostWindow;
  // Copies the template file at path into the stored settings, then runs the saver.
  std::function<int(const std::string& path)> applyTemplateAndRunSaver;
  // The single-instance tests: is there a top-level window with this caption,
  // and bring it to the front.
  std::function<bool(std::string_view caption)> windowExists;
  std::function<void(std::string_view caption)> bringToFront;
  // The full-screen show's claim on the screen, held for the life of the
  // process; false while another process's full-screen show holds it.
  std::function<bool()> claimFullScreen;
};

// The program's own roads are in host/ProgramRoads.h.

// The options that only answer on the terminal come first ("--help", "-h",
// "--version", and the refusal of any other "--" option: TerminalOptions.h),
// then the screen-saver host protocol of the Linux desktop (a line that
// begins with "--root" or "--window-id", or a blank line with
// XSCREENSAVER_WINDOW set; a bad or missing window id is said in one line
// and gives 1). Otherwise it chooses the road by the switch that begins the
// line: its first two characters in upper case, when the third is the end
// of the line, ":", a blank or a digit. Tested in this order: empty or blank
// line and "/C" the properties dialog (or the front of the one already
// open), "/S" the saver, "/P" the host preview of the window id that
// follows, "/A" ends at once, a line ending in ".fwx" (any case) applies
// that template and runs the saver, anything else runs the saver. The roads
// of the full-screen saver end at once, the template not applied, while a
// saver window exists or another process holds the full-screen claim.
int DispatchCommandLine(std::string_view line, const StartupRoads& roads);

// The X11 window id after "/P" or "/A": leading blanks skipped, then a
// decimal number (rounded, halves to even) or a hexadecimal one after "0x";
// 0 when there is none or it is no 32-bit window id.
uint32_t ParseWindowHandle(std::string_view text);

}  // namespace ruvo
