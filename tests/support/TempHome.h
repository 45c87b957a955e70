// Gives a test its own empty home folder: HOME points at a fresh temporary
// directory for the lifetime of the object, so that the user's videos and
// pictures folders lie in it (and programs the test starts inherit it).
#pragma once

#include <filesystem>

#include "tests/support/TempFolderVariable.h"

namespace ruvo::test {

class TempHome : public TempFolderVariable {
 public:
  TempHome() : TempFolderVariable("HOME", "ruvo-home") {}

  std::filesystem::path path() const { return path_; }
};

}  // namespace ruvo::test
