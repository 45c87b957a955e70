#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace ruvo {
namespace {

// Writes the whole buffer, resuming after short writes and interruptions.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Copies what is left of source, from where it stands, to target.
bool CopyAll(int source, int target) {
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t n = ::read(source, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    if (!WriteAll(target, std::string_view(buffer.data(), static_cast<size_t>(n)))) return false;
  }
}

// Replaces the file at path with what fill writes into a temporary file in
// the same folder, flushed to disk and then renamed over path. errno tells
// why when it fails.
bool ReplaceFile(const std::string& path, const std::function<bool(int)>& fill) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  const std::filesystem::path target(path);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  std::string temp = (folder / hidden).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // A replaced file keeps its permissions; a new one gets the usual 0644.
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  bool ok = ::fchmod(fd, mode) == 0 && fill(fd) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    const int reason = errno;
    ::unlink(temp.c_str());
    errno = reason;
  }
  return ok;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view contents) {
  return ReplaceFile(path, [contents](int fd) { return WriteAll(fd, contents); });
}

bool CopyFileReplacing(int source, const std::string& path) {
  if (::lseek(source, 0, SEEK_SET) != 0) return false;
  return ReplaceFile(path, [source](int fd) { return CopyAll(source, fd); });
}

bool AppendToFile(const std::string& path, std::string_view contents) {
  if (path.empty()) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, contents);
  return (::close(fd) == 0) && ok;
}

}  // namespace ruvo
