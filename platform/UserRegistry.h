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
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/RegistryFile.h"

namespace ruvo {

// How a key is opened: for reading only, or for reading and writing. A key
// opened for writing cannot be opened while the file or its folder is not
// writable.
enum class KeyAccess { Read, ReadWrite };

// The file that holds the current user's tree.
std::string UserRegistryFilePath();

// The value `name` of the key `keyPath` under HKEY_CURRENT_USER
// ("SOFTWARE\Ruvo\Zarurovev\DirectX"); nullopt when the key or the value is
// missing or unreadable, or, with KeyAccess::ReadWrite, when the store
// cannot be written.
std::optional<RegistryValue> ReadUserRegistryValue(std::string_view keyPath, std::string_view name,
                                                   KeyAccess access);

// Stores a text value, creating the file, the folder and the key as needed.
// False when it could not be stored; the file is then as it was.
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
  // (it is then as it was before the batch). Later writes go to the file one
  // by one again. Only the outermost batch writes.
  bool Commit();

 private:
  bool outermost_;
};

}  // namespace ruvo
