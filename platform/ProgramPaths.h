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

// folder + "/" + name, with exactly one "/" between them; an empty folder
// gives name, and a name that is already absolute is returned as it is.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace ruvo
