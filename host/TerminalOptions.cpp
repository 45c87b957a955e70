/*
 * Answers the command-line options that need only a line of text, and leaves every other command
 * line to the caller. AnswerTerminalOption looks at the first word alone and sends the help or
 * version text through Print, whose result becomes the exit status. The two text builders print
 * nothing themselves, and nothing is kept from one call to the next.
 */
#include "host/TerminalOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/HostProtocol.h"
#include "services/RunState.h"

namespace ruvo {
std::string UsageText() {
  // The first run of literals is wrapped in std::string so that + joins text; two plain literals
  // cannot be added. The exit statuses listed at the end repeat what Print and kExitUnknownOption
  // give, so they have to change together.
  return std::string(
             "Usage: zarurovev [/C | /S | /P <id> | /A | <file>.fwx]\n"
             "       zarurovev --root | --window-id <id>\n"
             "       zarurovev --help | -h | --version\n"
             "\n") +
         kProductTitle +
         ", a 3-D fireworks screen saver for X11.\n"
         "\n"
         "  (none), /C        open the properties dialog, with its live preview\n"
         "  /S                run the show full screen until a key, click or mouse moves\n"
         "  /P <id>           run the show inside the X11 window <id> until it closes\n"
         "  /A                end at once (the saver keeps no password of its own)\n"
         "  <file>.fwx        store the template's settings, then run the show as /S\n"
         "  --root            run the show on the root window (or the virtual root)\n"
         "  --window-id <id>  run the show inside the X11 window <id> (decimal or 0x hex)\n"
         "  -h, --help        print this text\n"
         "  --version         print the program's name and version\n"
         "Anything else runs the show full screen. The slash switches also work in\n"
         "lower case (/s, /p 1234, /c:1234).\n"
         "\n"
         "Environment:\n"
         "  XSCREENSAVER_WINDOW  the X11 window to run the show in, with no switch or\n"
         "                       with --root (--window-id wins over it)\n"
         "\n"
         "Settings: $XDG_CONFIG_HOME/Ruvo/registry.reg\n"
         "          (~/.config/Ruvo/registry.reg when XDG_CONFIG_HOME is not set)\n"
         "\n"
         "Exit status: 0 success; 1 no X display, a screen of fewer than 15 bits a\n"
         "pixel, a window id of --window-id or XSCREENSAVER_WINDOW that is missing or\n"
         "names no window, a window the show cannot be drawn in, or this text or the\n"
         "version cannot be written; 2 an unknown option that begins with \"--\".\n"
         "SIGTERM, SIGINT and SIGHUP end the program by that signal.\n";
}

std::string VersionText() { return std::string(kProductTitle) + " " + kProgramFileVersion + "\n"; }

namespace {

// Writes the text on stdout and gives 0 once all of it is written; when it
// cannot be (a full disk, a closed stdout, a reader that went away), says so
// in one line on stderr and gives 1.
int Print(const std::string& text, const char* what) {
  // Cleared first, so that the reason printed below cannot be one left over from an earlier call.
  errno = 0;
  // fputs may only fill the buffer, so a full disk can stay hidden until fflush. The chain stops
  // at the first failure, which keeps a later call from overwriting its errno.
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout)) {
    return 0;
  }
  std::fprintf(stderr, "zarurovev: the %s cannot be written on standard output: %s.\n", what,
               std::strerror(errno));
  return 1;
}

}  // namespace

std::optional<int> AnswerTerminalOption(std::string_view line) {
  const std::vector<std::string_view> words = CommandLineWords(line);
  // An empty line has no front word to read; the empty option matches nothing below and ends in
  // nullopt.
  const std::string_view option = words.empty() ? std::string_view() : words.front();
  if (option == "--help" || option == "-h") return Print(UsageText(), "usage");
  if (option == "--version") return Print(VersionText(), "version");
  // Reached only after the known options have returned. "--help=x" is refused here, as the
  // comparisons above want the whole word, while "/S" and "-x" lack the two dashes and go on.
  if (option.starts_with("--") && !IsHostProtocolSwitch(option)) {
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "zarurovev: unknown option \"%.*s\"; see zarurovev --help.\n",
                 static_cast<int>(option.size()), option.data());
    return kExitUnknownOption;
  }
  return std::nullopt;
}

}  // namespace ruvo
