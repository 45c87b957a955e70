/*
 * Opens and reads regular files only, with a size limit. OpenRegularFile checks the type on the
 * open descriptor, and ReadRegularFile turns its outcome into bytes, a refusal with a reason, or
 * the default result for a path that does not exist.
 */
#include "platform/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ruvo {
namespace {

FileRead Refused(std::string reason) {
  FileRead result;
  result.status = FileRead::Status::Refused;
  result.reason = std::move(reason);
  return result;
}

}  // namespace

// Uses a larger unit only when it divides evenly: 2048 gives "2 KB", 1536 stays "1536 bytes".
std::string SizeText(std::int64_t bytes) {
  constexpr std::int64_t kKilo = 1024;
  if (bytes >= kKilo * kKilo && bytes % (kKilo * kKilo) == 0) {
    return std::to_string(bytes / (kKilo * kKilo)) + " MB";
  }
  if (bytes >= kKilo && bytes % kKilo == 0) return std::to_string(bytes / kKilo) + " KB";
  return std::to_string(bytes) + " bytes";
}

OpenedFile OpenRegularFile(const std::string& path, int flags, mode_t mode) {
  OpenedFile opened;
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; O_NOCTTY keeps a terminal
  // from becoming the controlling one.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) {
    opened.error = errno;
    return opened;
  }
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    opened.error = errno;
  } else if (S_ISREG(status.st_mode)) {
    opened.fd = fd;
    opened.size = status.st_size;
    return opened;
  } else {
    opened.folder = S_ISDIR(status.st_mode);
  }
  ::close(fd);
  // close may change errno, so the saved value is put back.
  errno = opened.error;
  return opened;
}

FileRead ReadRegularFile(const std::string& path, std::int64_t limit) {
  const OpenedFile opened = OpenRegularFile(path, O_RDONLY);
  if (opened.fd < 0) {
    if (opened.error == ENOENT || opened.error == ENOTDIR) return FileRead{};
    if (opened.error != 0) return Refused(std::strerror(opened.error));
    return Refused(opened.folder ? "it is a folder" : "it is not a regular file");
  }
  const int fd = opened.fd;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  const std::string tooLarge = "it is larger than " + SizeText(limit);
  if (opened.size > limit) return Refused(tooLarge);

  FileRead result;
  result.status = FileRead::Status::Read;
  result.bytes.reserve(static_cast<size_t>(opened.size));
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) return result;
    if (count < 0) {
      if (errno == EINTR) continue;
      return Refused(std::strerror(errno));
    }
    result.bytes.append(buffer, static_cast<size_t>(count));
    // Checked again while reading, since the file can grow after fstat; exactly limit bytes are
    // still accepted.
    if (static_cast<std::int64_t>(result.bytes.size()) > limit) return Refused(tooLarge);
  }
}

}  // namespace ruvo
