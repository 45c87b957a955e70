// The settings store: every setting is a text value addressed by product,
// section and name under the current user's "SOFTWARE\Ruvo\<product>\<section>"
// key of the user registry (platform/UserRegistry.h). Readers never fail: a
// missing, unreadable or (for numbers) non-numeric value gives the default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/UserRegistry.h"

namespace ruvo {

// Root codes of the store; every call of the program passes kRootCurrentUser.
constexpr int32_t kRootLocalMachine = 0;
constexpr int32_t kRootCurrentUser = 1;
constexpr int32_t kRootClassesRoot = 2;
constexpr int32_t kRootUsers = 3;

inline constexpr std::string_view kProductName = "Zarurovev";
// The product under which all sibling savers share Adv_CycleProduct.
inline constexpr std::string_view kSharedProductName = "Ruvo_ALL";

std::string ReadSettingRaw(std::string_view section, std::string_view name,
                           std::string_view defaultText, int32_t root = kRootCurrentUser,
                           std::string_view product = kProductName);
std::string ReadSettingString(std::string_view section, std::string_view name,
                              std::string_view defaultText, int32_t root = kRootCurrentUser,
                              std::string_view product = kProductName);
int32_t ReadSettingLong(std::string_view section, std::string_view name, int32_t defaultValue,
                        int32_t root = kRootCurrentUser, std::string_view product = kProductName);
float ReadSettingSingle(std::string_view section, std::string_view name, float defaultValue,
                        int32_t root = kRootCurrentUser, std::string_view product = kProductName);

// Stores the value's text with leading and trailing blanks removed; whole
// numbers as their decimal digits. True when the value was stored.
bool WriteSetting(std::string_view section, std::string_view name, std::string_view value,
                  int32_t root = kRootCurrentUser, std::string_view product = kProductName);
bool WriteSetting(std::string_view section, std::string_view name, const char* value,
                  int32_t root = kRootCurrentUser, std::string_view product = kProductName);
bool WriteSetting(std::string_view section, std::string_view name, int32_t value,
                  int32_t root = kRootCurrentUser, std::string_view product = kProductName);

// Open while many values are stored at once (a template, the whole dialog):
// they reach the file in one update instead of one synced write each.
using SettingsWriteBatch = UserRegistryWriteBatch;

// While one is open, WriteSetting stores a value only where none is stored
// yet and leaves a stored one as it is (and reports it stored): factory
// values then fill the gaps without replacing what a window stored.
class SettingsFillOnly {
 public:
  SettingsFillOnly();
  ~SettingsFillOnly();
  SettingsFillOnly(const SettingsFillOnly&) = delete;
  SettingsFillOnly& operator=(const SettingsFillOnly&) = delete;
};

// Stores value by replacing the file, even when the file holds that value
// already (a write of an unchanged value leaves the file untouched, so a
// full disk or a quota would never fail it). True when the value was
// stored; LastSettingsWriteProblem says why not.
bool WriteSettingToFile(std::string_view section, std::string_view name, std::string_view value);

// Why the last write of this thread that failed could not store its value,
// and what the user can do, as the messages of a failed write say them.
struct SettingsWriteProblem {
  std::string reason;  // a sentence: "Permission denied."
  std::string advice;  // what to do, ending in "then try again."
};
SettingsWriteProblem LastSettingsWriteProblem();

// Writes General\TestRegWrite = 1 and reads it back; when the write or the
// read-back fails, tells the user that the settings cannot be saved (the
// file, the reason: read-only, no space, a lock another program holds, and
// what can be done) and returns false.
bool TestSettingsWritable();

// Writes what the batch holds; when the store cannot take it, tells the user
// as TestSettingsWritable does and returns false.
bool CommitSettingsOrTell(SettingsWriteBatch& batch);

// A value outside the settings tree, key path taken whole under the current user.
bool WriteUserRegString(std::string_view keyPath, std::string_view name, std::string_view value);

// Registry roots for ReadRegString (the roots themselves, not root codes).
enum class RegistryRoot { LocalMachine, CurrentUser, ClassesRoot, Users };

// A value as text; DWORD values as at least three decimal digits; empty when unreadable.
std::string ReadRegString(RegistryRoot root, std::string_view keyPath, std::string_view name);

}  // namespace ruvo
