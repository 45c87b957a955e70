#include "platform/ProgramPaths.h"

#include <filesystem>
#include <system_error>

namespace ruvo {

namespace {

// The running executable's path; empty when it cannot be read.
std::filesystem::path ExecutablePath() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe;
}

}  // namespace

std::string ProgramFolder() { return ExecutablePath().parent_path().string(); }

std::string ProgramFileName() { return ExecutablePath().stem().string(); }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || (!name.empty() && name.front() == '/')) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace ruvo
