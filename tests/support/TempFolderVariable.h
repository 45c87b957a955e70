// An environment variable that points at a fresh, empty temporary folder for
// the lifetime of the object: what the variable held before comes back, and
// the folder goes, when the object does.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace ruvo::test {

class TempFolderVariable {
 public:
  // The folder is made in the temporary folder, named prefix and six
  // letters (a prefix such as "ruvo-config").
  TempFolderVariable(const char* variable, const char* prefix) : variable_(variable) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    path_ = mkdtemp(pattern.data());
    if (const char* old = std::getenv(variable)) old_ = old;
    setenv(variable, path_.c_str(), 1);
  }
  ~TempFolderVariable() {
    if (old_) {
      setenv(variable_, old_->c_str(), 1);
    } else {
      unsetenv(variable_);
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolderVariable(const TempFolderVariable&) = delete;
  TempFolderVariable& operator=(const TempFolderVariable&) = delete;

 protected:
  const char* variable_;
  std::string path_;
  std::optional<std::string> old_;
};

}  // namespace ruvo::test
