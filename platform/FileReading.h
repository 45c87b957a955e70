// Opening and reading files that someone else may have put in the way: a
// FIFO, a device or a folder where a file is expected, or a file far larger
// than any the program writes. Nothing here blocks on a FIFO and nothing
// reads more than the caller allows.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace ruvo {

// What OpenRegularFile found at a path.
struct OpenedFile {
  int fd = -1;            // open on a regular file (the caller closes it); -1 otherwise
  int error = 0;          // fd < 0: the system's reason, 0 when the path is no regular file
  bool folder = false;    // fd < 0 and error == 0: what stands there is a folder
  std::int64_t size = 0;  // the regular file's size when it was opened
};

// Opens path with flags (and mode, for O_CREAT), adding O_NONBLOCK, O_NOCTTY
// and O_CLOEXEC so that a FIFO or a device never makes the open wait, and
// keeps the descriptor only when it is a regular file. When it keeps none,
// errno is set to error. A folder opened for writing gives the system's
// EISDIR.
OpenedFile OpenRegularFile(const std::string& path, int flags, mode_t mode = 0);

struct FileRead {
  enum class Status {
    Read,     // bytes holds the whole file
    Missing,  // there is no such file (or no such folder on the way)
    Refused,  // it exists but cannot be read; reason says why
  };
  Status status = Status::Missing;
  std::string bytes;
  // For Refused: the system's reason, or "it is a folder", "it is not a
  // regular file", "it is larger than 64 MB".
  std::string reason;
};

// Reads the whole regular file at path when it holds at most limit bytes.
// The file is opened without blocking (a FIFO or a device never waits for a
// peer) and then checked to be a regular file; the size is checked before
// reading and again while reading, so a file that grows meanwhile is refused
// too.
FileRead ReadRegularFile(const std::string& path, std::int64_t limit);

// The "larger than" part of a refusal: "64 MB", "4 MB", "512 KB", "100 bytes".
std::string SizeText(std::int64_t bytes);

}  // namespace ruvo
