// Where the program lives, and the one path join of the program.
#pragma once

#include <string>

namespace ruvo {

// The folder of the running executable (from /proc/self/exe), without a
// trailing "/". Empty when it cannot be found.
std::string ProgramFolder();
// The running executable's file name without folder and extension. Empty
// when it cannot be found.
std::string ProgramFileName();

// The folder the program reads its own files from (the default sounds, the
// help book), without a trailing "/". Once installed that is the install's
// data folder, <prefix>/share/ruvo-zarurovev, found relative to the
// program's folder; in the build tree, where that folder does not exist, it
// is the program's own folder.
std::string ProgramDataFolder();

// The icon folder that holds the program's icon (hicolor/<size>/apps/), in
// the layout of the desktop's icon themes. Once installed that is the
// install's <prefix>/share/icons, found relative to the program's folder; in
// the build tree, where that folder does not exist, icons/ in the program's
// own folder.
std::string ProgramIconFolder();

// The install's private library folder, <prefix>/lib/ruvo-zarurovev, as a
// path relative to the program's folder (normalised, no trailing "/"),
// whether or not it exists. Empty when the program's folder is unknown.
std::string InstalledLibraryFolder();

// folder + "/" + name, with exactly one "/" between them; an empty folder
// gives name, and a name that is already absolute is returned as it is.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace ruvo
