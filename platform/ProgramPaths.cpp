#include "platform/ProgramPaths.h"

#include <filesystem>
#include <system_error>

namespace ruvo {

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path().string();
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || (!name.empty() && name.front() == '/')) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace ruvo
