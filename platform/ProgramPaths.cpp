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

// A folder of the install, from the program's folder; empty when the
// program's folder is unknown.
std::string InstallFolder(const char* relativeToProgram) {
  const std::filesystem::path folder = ExecutablePath().parent_path();
  if (folder.empty()) return {};
  std::string text = (folder / relativeToProgram).lexically_normal().string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::string ProgramFolder() { return ExecutablePath().parent_path().string(); }

std::string ProgramDataFolder() {
  const std::string installed = InstallFolder(RUVO_DATA_FROM_PROGRAM);
  std::error_code error;
  if (!installed.empty() && std::filesystem::is_directory(installed, error)) return installed;
  return ProgramFolder();
}

std::string InstalledLibraryFolder() { return InstallFolder(RUVO_LIBRARY_FROM_PROGRAM); }

std::string ProgramFileName() { return ExecutablePath().stem().string(); }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || (!name.empty() && name.front() == '/')) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace ruvo
