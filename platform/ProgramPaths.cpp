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

// The install's folder where it exists, else the build tree's: the folder
// inBuildTree of the program's folder (the program's folder for "").
std::string InstalledOrBuildTree(const char* relativeToProgram, const char* inBuildTree) {
  const std::string installed = InstallFolder(relativeToProgram);
  std::error_code error;
  if (!installed.empty() && std::filesystem::is_directory(installed, error)) return installed;
  return *inBuildTree ? JoinPath(ProgramFolder(), inBuildTree) : ProgramFolder();
}

}  // namespace

std::string ProgramFolder() { return ExecutablePath().parent_path().string(); }

std::string ProgramDataFolder() { return InstalledOrBuildTree(RUVO_DATA_FROM_PROGRAM, ""); }

std::string ProgramIconFolder() { return InstalledOrBuildTree(RUVO_ICONS_FROM_PROGRAM, "icons"); }

std::string InstalledLibraryFolder() { return InstallFolder(RUVO_LIBRARY_FROM_PROGRAM); }

std::string ProgramFileName() { return ExecutablePath().stem().string(); }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || (!name.empty() && name.front() == '/')) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace ruvo
