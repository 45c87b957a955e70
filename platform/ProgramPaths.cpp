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

// The folder that exists once installed, or empty when it does not.
std::string InstalledFolder(const char* relativeToProgram) {
  const std::filesystem::path folder = ExecutablePath().parent_path();
  if (folder.empty()) return {};
  const std::filesystem::path installed = (folder / relativeToProgram).lexically_normal();
  std::error_code error;
  if (!std::filesystem::is_directory(installed, error)) return {};
  std::string text = installed.string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::string ProgramFolder() { return ExecutablePath().parent_path().string(); }

std::string ProgramDataFolder() {
  const std::string installed = InstalledFolder(RUVO_DATA_FROM_PROGRAM);
  return installed.empty() ? ProgramFolder() : installed;
}

std::string ProgramFileName() { return ExecutablePath().stem().string(); }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || (!name.empty() && name.front() == '/')) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace ruvo
