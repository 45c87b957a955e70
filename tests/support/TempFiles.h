// Small file helpers for the tests: a temporary folder and whole-file reads
// and writes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace ruvo::test {

// Binary mode keeps line endings as they are. A file that cannot be opened gives an empty string,
// just like an empty file.
inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteWhole(const std::filesystem::path& path, std::string_view text) {
  // Replaces existing content; the temporary stream closes at the end of the statement, so the
  // file can be read back at once.
  std::ofstream(path, std::ios::binary) << text;
}

class TempFolder {
 public:
  explicit TempFolder(
      const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string pattern = (parent / "ruvo-tpl-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern must be a writable string.
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace ruvo::test
