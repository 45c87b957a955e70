// Runs a check as a user who may read the settings store but not write it,
// in a child process, and reports what failed there.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/UserRegistry.h"

namespace ruvo::test {

// Runs check in a child process as a user without rights to the store.
// Root passes every permission check, so as root the child gives up root for
// the "nobody" user; the store is made readable to it. Check runs in the
// child either way, so that nothing it sets up outlives it.
inline void RunWithoutWriteRights(const std::string& home, const std::function<bool()>& check) {
  const std::string folder = home + "/Ruvo";
  const bool root = geteuid() == 0;
  if (root) {
    chmod(home.c_str(), 0755);
    chmod(folder.c_str(), 0755);
    chmod(UserRegistryFilePath().c_str(), 0644);
  } else {
    chmod(UserRegistryFilePath().c_str(), 0444);
    chmod(folder.c_str(), 0555);
  }
  EXPECT_EXIT(
      {
        const gid_t nobody = 65534;
        if (root && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
          std::fprintf(stderr, "cannot give up root\n");
          std::_Exit(2);
        }
        std::_Exit(check() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  chmod(folder.c_str(), 0700);
}

// A check that says on stderr what failed, for a child process whose
// expectations gtest does not see.
class ChildChecks {
 public:
  void Expect(bool condition, const std::string& what) {
    if (!condition) std::fprintf(stderr, "failed: %s\n", what.c_str()), ok_ = false;
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = true;
};

}  // namespace ruvo::test
