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

std::string SizeText(std::int64_t bytes) {
  constexpr std::int64_t kKilo = 1024;
  if (bytes >= kKilo * kKilo && bytes % (kKilo * kKilo) == 0) {
    return std::to_string(bytes / (kKilo * kKilo)) + " MB";
  }
  if (bytes >= kKilo && bytes % kKilo == 0) return std::to_string(bytes / kKilo) + " KB";
  return std::to_string(bytes) + " bytes";
}

FileRead ReadRegularFile(const std::string& path, std::int64_t limit) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileRead{};
    return Refused(std::strerror(errno));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat status;
  if (::fstat(fd, &status) != 0) return Refused(std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return Refused("it is a folder");
  if (!S_ISREG(status.st_mode)) return Refused("it is not a regular file");
  const std::string tooLarge = "it is larger than " + SizeText(limit);
  if (status.st_size > limit) return Refused(tooLarge);

  FileRead result;
  result.status = FileRead::Status::Read;
  result.bytes.reserve(static_cast<size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) return result;
    if (count < 0) {
      if (errno == EINTR) continue;
      return Refused(std::strerror(errno));
    }
    result.bytes.append(buffer, static_cast<size_t>(count));
    if (static_cast<std::int64_t>(result.bytes.size()) > limit) return Refused(tooLarge);
  }
}

}  // namespace ruvo
