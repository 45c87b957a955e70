// The screen-saver host protocol of the Linux desktop: XScreenSaver, and the
// lockers that follow it such as xsecurelock, start the program with
// "--root" or "--window-id <id>", or give the window to draw into in the
// environment variable XSCREENSAVER_WINDOW, own input and locking
// themselves, and end the program with SIGTERM.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

inline constexpr const char* kHostWindowVariable = "XSCREENSAVER_WINDOW";

// Where the host wants the show.
struct HostWindowRequest {
  // The root window of the screen (or the virtual root a host provides).
  bool root = false;
  // The window to draw into when not the root.
  uint32_t window = 0;
  // Not empty when the window id is bad or missing: the one-line message.
  std::string error;
};

// The words of a command line, split at blanks and tabs.
std::vector<std::string_view> CommandLineWords(std::string_view line);

// True for the protocol's switches: "-root", "--root", "-window-id" and
// "--window-id".
bool IsHostProtocolSwitch(std::string_view word);

// The host's request in the command line and the environment; nullopt when
// the line is none of the protocol's: its first word is none of "-root",
// "--root", "-window-id" and "--window-id", and it is not a blank line with
// the variable set (xsecurelock starts its saver without arguments).
// environmentWindow is the variable's value, nullptr when it is not set.
// A window id after "--window-id" wins over the variable, and the variable
// wins over "--root". Other words are left alone.
std::optional<HostWindowRequest> ReadHostProtocol(std::string_view line,
                                                  const char* environmentWindow);

// A window id written whole: a decimal number, or "0x" and hexadecimal
// digits; nullopt for anything else, for 0 and beyond 32 bits.
std::optional<uint32_t> ParseWindowId(std::string_view text);

}  // namespace ruvo
