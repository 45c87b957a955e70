#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/FileReading.h"

namespace ruvo {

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

namespace {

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

// mkstemp's pattern: six characters it replaces.
constexpr std::string_view kTemporarySuffix = "XXXXXX";

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// The temporary files of <name> are ".<name>." and six more characters.
std::string TemporaryPrefix(const std::filesystem::path& target) {
  std::string prefix(1, '.');
  prefix += target.filename().string();
  prefix += '.';
  return prefix;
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
  std::string temp =
      (FolderOf(target) / (TemporaryPrefix(target) + std::string(kTemporarySuffix))).string();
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

void RemoveStaleTemporaryFiles(const std::string& path, std::chrono::seconds maxAge) {
  if (path.empty()) return;
  const std::filesystem::path target(path);
  const std::string prefix = TemporaryPrefix(target);
  const size_t nameLength = prefix.size() + kTemporarySuffix.size();
  const time_t now = ::time(nullptr);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target), error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != nameLength || name.compare(0, prefix.size(), prefix) != 0) continue;
    struct stat status {};
    if (::lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid() || now - status.st_mtime <= maxAge.count()) {
      continue;
    }
    ::unlink(entry.path().c_str());
  }
}

bool AppendToFile(const std::string& path, std::string_view contents, std::string* reason) {
  const auto fails = [reason](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  if (path.empty()) return fails(std::strerror(ENOENT));
  const OpenedFile opened = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, 0644);
  const int fd = opened.fd;
  if (fd < 0) {
    // A FIFO without a reader (or a socket) gives ENXIO.
    if (opened.error == 0 || opened.error == ENXIO) return fails("it is not a regular file");
    if (opened.error == ELOOP) return fails("it is a symbolic link");
    return fails(std::strerror(opened.error));
  }
  const bool written = WriteAll(fd, contents);
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written) return fails(std::strerror(writeError));
  if (!closed) return fails(std::strerror(errno));
  return true;
}

}  // namespace ruvo
