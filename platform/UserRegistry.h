// The current user's registry tree, kept in one text file,
// $XDG_CONFIG_HOME/Ruvo/registry.reg (~/.config/Ruvo/registry.reg when the
// variable is unset), in the form of platform/RegistryFile.h.
//
// Every write takes an exclusive lock on "registry.reg.lock" beside the file,
// reads the file afresh, applies the change, writes a temporary file, syncs
// it and renames it over the file. So several processes writing at once lose
// none of each other's values, and a crash leaves the old or the new file,
// never a torn one. Every read looks at the file as it is now, so a value
// another process wrote is seen at once.
//
// A write waits a moment for a lock another process holds (a stopped
// process, a stalled disk). Once one has given up, the later writes of this
// process do not wait again while the lock stays held: they find it taken
// without waiting and fail at once, until the other process lets go.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RegistryFile.h"

namespace ruvo {

// The largest file the reader takes; a larger one is no registry file of
// ours. No write makes the file larger than this: it fails instead.
inline constexpr std::int64_t kLargestUserRegistryFile = 64 * 1024 * 1024;

// The file that holds the current user's tree.
std::string UserRegistryFilePath();

// The value `name` of the key `keyPath` under HKEY_CURRENT_USER
// ("SOFTWARE\Ruvo\Zarurovev\DirectX"); nullopt when the key or the value is
// missing or unreadable. Reading needs read access only: a file the user may
// read but not write (settings an administrator fixed) reads as any other.
std::optional<RegistryValue> ReadUserRegistryValue(std::string_view keyPath, std::string_view name);

// Why a write (a single one, or a batch's opening or commit) failed.
struct RegistryWriteFailure {
  enum class Cause {
    System,    // a step of the write failed; error holds the system's reason
    LockHeld,  // another process held the lock longer than a write waits
    Refused,   // a file on the way cannot be used; detail says which and why
    TooLarge,  // the file would grow beyond kLargestUserRegistryFile
  };
  Cause cause = Cause::System;
  int error = 0;
  std::string detail;
};

// The failure of the last write of this thread that failed.
RegistryWriteFailure LastUserRegistryWriteFailure();

// Stores a text value, creating the file, the folder and the key as needed.
// False when it could not be stored; the file is then as it was, and
// LastUserRegistryWriteFailure says why.
bool WriteUserRegistryText(std::string_view keyPath, std::string_view name, std::string_view text);

// Groups many writes into one update of the file, for the hundreds of values
// that a template or the properties dialog stores at once (each single write
// syncs the disk). While a batch is open, it holds the lock, the writes of
// this process change the tree in memory and its reads see them; the file is
// replaced once, by Commit or at the end of the batch. A batch opened while
// another is open joins it. When the store cannot be written, every write of
// the batch returns false.
class UserRegistryWriteBatch {
 public:
  UserRegistryWriteBatch();
  ~UserRegistryWriteBatch();
  UserRegistryWriteBatch(const UserRegistryWriteBatch&) = delete;
  UserRegistryWriteBatch& operator=(const UserRegistryWriteBatch&) = delete;

  // Writes what the batch changed; false when the file could not be written
  // (it is then as it was before the batch, and LastUserRegistryWriteFailure
  // says why). Later writes go to the file one
  // by one again. Only the outermost batch writes.
  bool Commit();

 private:
  bool outermost_;
};

}  // namespace ruvo
