// Gives a test its own empty home folder: HOME points at a fresh temporary
// directory for the lifetime of the object, so that the user's videos and
// pictures folders lie in it (and programs the test starts inherit it).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace ruvo::test {

class TempHome {
 public:
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ruvo-home-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    if (const char* old = std::getenv("HOME")) old_ = old;
    setenv("HOME", path_.c_str(), 1);
  }
  ~TempHome() {
    if (old_) {
      setenv("HOME", old_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::optional<std::string> old_;
};

}  // namespace ruvo::test
