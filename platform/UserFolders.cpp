/*
 * Names the program's save folders without creating them, and makes folder paths recursively,
 * parents first.
 */
#include "platform/UserFolders.h"

#include <sys/stat.h>

#include <QDir>
#include <QStandardPaths>
#include <cerrno>

namespace ruvo {
namespace {

constexpr const char* kProgramFolderName = "Ruvo Zarurovev";

std::string ProgramFolderIn(QStandardPaths::StandardLocation location) {
  return QDir(QStandardPaths::writableLocation(location))
      .filePath(kProgramFolderName)
      .toStdString();
}

}  // namespace

std::string UserVideoFolder() { return ProgramFolderIn(QStandardPaths::MoviesLocation); }

std::string UserPictureFolder() { return ProgramFolderIn(QStandardPaths::PicturesLocation); }

bool MakeFolders(const std::string& folder, mode_t mode) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return true;
    // The stat succeeded, so errno must be set by hand.
    errno = ENOTDIR;
    return false;
  }
  const size_t slash = folder.rfind('/');
  // For "/a/b/c" this makes "/a/b" first; recursion stops at an existing entry or the topmost
  // name.
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash), mode)) {
    return false;
  }
  // EEXIST passes because another process, or the recursion for "/a/b/", may have just made it.
  return ::mkdir(folder.c_str(), mode) == 0 || errno == EEXIST;
}

}  // namespace ruvo
