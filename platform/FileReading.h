// Reading a whole file that someone else may have put in the way: a FIFO, a
// device or a folder where a file is expected, or a file far larger than
// any the program writes. Nothing here blocks on a FIFO and nothing reads
// more than the caller allows.
#pragma once

#include <cstdint>
#include <string>

namespace ruvo {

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
