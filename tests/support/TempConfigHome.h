// Gives a test its own empty settings folder: XDG_CONFIG_HOME points at a
// fresh temporary directory for the lifetime of the object.
#pragma once

#include <string>

#include "tests/support/TempFolderVariable.h"

namespace ruvo::test {

class TempConfigHome : public TempFolderVariable {
 public:
  TempConfigHome() : TempFolderVariable("XDG_CONFIG_HOME", "ruvo-config") {}

  const std::string& path() const { return path_; }
};

}  // namespace ruvo::test
