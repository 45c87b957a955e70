#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// The six characters that make each temporary file's name its own.
constexpr size_t kTemporarySuffixLength = 6;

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

// Creates a new temporary file for target in its folder, named by
// TemporaryPrefix and six random letters and digits, with mode 0666 less
// the umask (and the folder's default permissions), as any new file of the
// user's; name receives its path. The descriptor, or -1 with errno set.
int CreateTemporaryFile(const std::filesystem::path& target, std::string& name) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const std::string prefix = (FolderOf(target) / TemporaryPrefix(target)).string();
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[kTemporarySuffixLength];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    name = prefix;
    for (const unsigned char byte : random) name += kLetters[byte % kLetters.size()];
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the file open at fd the permissions of the regular file at path,
// when there is one; a new file keeps those it was created with.
bool TakePermissionsOf(const std::string& path, int fd) {
  struct stat old {};
  if (::stat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return true;
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Replaces the file at path with what fill writes into a temporary file in
// the same folder, flushed to disk and then renamed over path. errno tells
// why when it fails.
bool ReplaceFile(const std::string& path, const std::function<bool(int)>& fill) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  const std::string target = ReplacedFile(path);
  std::string temp;
  const int fd = CreateTemporaryFile(target, temp);
  if (fd < 0) return false;
  bool ok = TakePermissionsOf(target, fd) && fill(fd) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    const int reason = errno;
    ::unlink(temp.c_str());
    errno = reason;
  }
  return ok;
}

}  // namespace

std::string ReplacedFile(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode) || link.st_uid != ::geteuid()) {
    return path;
  }
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string target(resolved);
  std::free(resolved);
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_uid != ::geteuid()) {
    return path;
  }
  return target;
}

bool WriteFileReplacing(const std::string& path, std::string_view contents) {
  return ReplaceFile(path, [contents](int fd) { return WriteAll(fd, contents); });
}

bool CopyFileReplacing(int source, const std::string& path) {
  if (::lseek(source, 0, SEEK_SET) != 0) return false;
  return ReplaceFile(path, [source](int fd) { return CopyAll(source, fd); });
}

bool RenameReplacing(const std::string& from, int fd, const std::string& path) {
  const std::string target = ReplacedFile(path);
  return TakePermissionsOf(target, fd) && ::rename(from.c_str(), target.c_str()) == 0;
}

void RemoveStaleTemporaryFiles(const std::string& path, std::chrono::seconds maxAge) {
  if (path.empty()) return;
  const std::filesystem::path target(ReplacedFile(path));
  const std::string prefix = TemporaryPrefix(target);
  const size_t nameLength = prefix.size() + kTemporarySuffixLength;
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
  const OpenedFile opened = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, 0666);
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
