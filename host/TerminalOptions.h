// The options that answer on the terminal and run no show: "--help" and "-h"
// print the usage, "--version" the program's name and version, and any other
// option with two dashes is refused, since no screen-saver host passes one
// (the host protocol's "--root" and "--window-id" go on to their road). None
// needs a display, so the program answers them before it opens one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ruvo {

// The exit status of an option that is refused.
inline constexpr int kExitUnknownOption = 2;

// Every switch, the environment variable, the settings file and the exit
// statuses, as "--help" prints them.
std::string UsageText();

// The program's name and version, as "--version" prints them.
std::string VersionText();

// For a command line whose first word is one of these options: prints the
// usage or the version on stdout and gives 0 (1, with one line on stderr
// that says why, when stdout does not take it all), or says in one line on
// stderr which option is unknown and gives kExitUnknownOption. nullopt for every
// other line, which goes on to the roads.
std::optional<int> AnswerTerminalOption(std::string_view line);

}  // namespace ruvo
