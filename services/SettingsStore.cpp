#include "services/SettingsStore.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/AsciiText.h"
#include "platform/FileReading.h"
#include "platform/MachineRegistry.h"
#include "platform/MessageBox.h"
#include "platform/RegionalSettings.h"
#include "platform/UserRegistry.h"
#include "services/NumberText.h"
#include "services/RunState.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

// Readers fetch at most 255 bytes with the terminating zero: a text of up to
// 254 characters reads back, a longer one reads as missing.
constexpr size_t kLongestReadableText = 254;

constexpr std::string_view kNotSavedMessage =
    "The Registry is read-only.\r\n\r\nThe Property settings cannot be saved.\r\n";

constexpr const char* kPermissionAdvice =
    "Check the permissions of the file and of its folder: you must be allowed to write "
    "both. Then try again.";
constexpr const char* kSpaceAdvice =
    "Free some space on that disk (or ask for a larger quota), then try again.";

// What the user can do when a step of the write failed, by the system's reason.
struct SystemReasonAdvice {
  int error;
  const char* advice;
};
constexpr SystemReasonAdvice kSystemReasonAdvice[] = {
    {EACCES, kPermissionAdvice},
    {EPERM, kPermissionAdvice},
    {EROFS,
     "The file lies on a file system that is mounted read-only: see your System "
     "Administrator, then try again."},
    {ENOSPC, kSpaceAdvice},
    {EDQUOT, kSpaceAdvice},
    {EFBIG, kSpaceAdvice},
};

// Why a write failed and what the user can do about it.
SettingsWriteProblem WriteProblem(const RegistryWriteFailure& failure) {
  using Cause = RegistryWriteFailure::Cause;
  switch (failure.cause) {
    case Cause::LockHeld:
      return {"Another program holds the lock of the file (" + failure.detail + ").",
              "Wait until it has finished, or end it, then try again."};
    case Cause::Refused:
      return {failure.detail,
              "Remove or rename that file (the settings then start afresh), then try again."};
    case Cause::TooLarge:
      return {"The file would grow larger than " + SizeText(kLargestUserRegistryFile) +
                  ", more than the program reads.",
              "Remove the longest values from the file, then try again."};
    case Cause::System:
      break;
  }
  SettingsWriteProblem problem{failure.error != 0 ? std::string(std::strerror(failure.error)) + "."
                                                  : std::string("The file could not be replaced."),
                               "Check the file, its folder and the disk, then try again."};
  for (const SystemReasonAdvice& known : kSystemReasonAdvice) {
    if (known.error == failure.error) problem.advice = known.advice;
  }
  return problem;
}

// The message of a failed write: the file, the reason and what to do.
std::string NotSavedMessage(const SettingsWriteProblem& problem) {
  std::string text(kNotSavedMessage);
  text += "\r\nFile:  " + UserRegistryFilePath() + "\r\nReason:  " + problem.reason + "\r\n\r\n" +
          problem.advice;
  return text;
}

void TellNotSaved() {
  ShowMessageBox(kProductTitle, NotSavedMessage(LastSettingsWriteProblem()), MessageIcon::Warning,
                 MessageButtons::Ok);
}

// Characters of a UTF-8 text (a stray byte counts as one).
size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string SettingsKey(std::string_view section, std::string_view product) {
  std::string key = "SOFTWARE\\Ruvo\\";
  key += product;
  key += '\\';
  key += section;
  return key;
}

// A value as the 255-byte read buffer returns it; nullopt when missing,
// unreadable or too long.
std::optional<std::string> ReadableText(const std::optional<RegistryValue>& value,
                                        bool dwordAsThreeDigits) {
  if (!value) return std::nullopt;
  if (value->kind == RegistryValue::Kind::Dword) {
    char digits[16];
    std::snprintf(digits, sizeof digits, dwordAsThreeDigits ? "%03u" : "%u", value->dword);
    return std::string(digits);
  }
  if (CharacterCount(value->text) > kLongestReadableText) return std::nullopt;
  return value->text;
}

// The stored text of a setting; nullopt when the value is missing or
// unreadable. A file that can be read but not written is read all the same.
std::optional<std::string> ReadStoredText(std::string_view section, std::string_view name,
                                          int32_t root, std::string_view product) {
  if (root != kRootCurrentUser) return std::nullopt;  // the settings live only per user
  return ReadableText(ReadUserRegistryValue(SettingsKey(section, product), name), false);
}

// The float nearest to v; nullopt when v lies beyond the 32-bit float range
// (the conversion would give infinity).
std::optional<float> ToSingle(double v) {
  static const double kBeyondLargestSingle = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  if (!(std::fabs(v) < kBeyondLargestSingle)) return std::nullopt;
  return static_cast<float>(v);
}

// How many SettingsFillOnly scopes are open.
int& FillOnlyDepth() {
  static int depth = 0;
  return depth;
}

}  // namespace

SettingsFillOnly::SettingsFillOnly() { ++FillOnlyDepth(); }
SettingsFillOnly::~SettingsFillOnly() { --FillOnlyDepth(); }

std::string ReadSettingRaw(std::string_view section, std::string_view name,
                           std::string_view defaultText, int32_t root, std::string_view product) {
  return ReadStoredText(section, name, root, product).value_or(std::string(defaultText));
}

std::string ReadSettingString(std::string_view section, std::string_view name,
                              std::string_view defaultText, int32_t root,
                              std::string_view product) {
  return ReadSettingRaw(section, name, defaultText, root, product);
}

int32_t ReadSettingLong(std::string_view section, std::string_view name, int32_t defaultValue,
                        int32_t root, std::string_view product) {
  const std::optional<std::string> text = ReadStoredText(section, name, root, product);
  if (!text) return defaultValue;
  double value;
  if (!ParseLocaleNumber(*text, RegionalNumberLocale(), value)) return defaultValue;
  int32_t result;
  return RoundToLong(value, result) ? result : 0;
}

float ReadSettingSingle(std::string_view section, std::string_view name, float defaultValue,
                        int32_t root, std::string_view product) {
  std::optional<std::string> text = ReadStoredText(section, name, root, product);
  if (!text) return defaultValue;
  const NumberLocale locale = RegionalNumberLocale();
  // Fractions are stored with a point. Where the locale would take a point
  // for something else (a comma locale reads "0.97" as 97) the leading
  // number is read with a point and written back the locale's way first.
  double probe;
  const bool localeTakesComma = ParseLocaleNumber("0,5", locale, probe);
  if ((localeTakesComma || locale.decimalSeparator != ".") &&
      text->find('.') != std::string::npos) {
    const double leading = LeadingNumber(*text);
    if (std::isinf(leading)) return 0.0f;
    *text = FormatLocaleNumber(leading, locale);
  }
  double value;
  if (!ParseLocaleNumber(*text, locale, value)) return defaultValue;
  return ToSingle(value).value_or(0.0f);
}

bool WriteSetting(std::string_view section, std::string_view name, std::string_view value,
                  int32_t root, std::string_view product) {
  if (root != kRootCurrentUser) return false;
  const std::string key = SettingsKey(section, product);
  if (FillOnlyDepth() > 0 && ReadUserRegistryValue(key, name)) return true;
  return WriteUserRegistryText(key, name, TrimSpacesAndTabs(value));
}

bool WriteSetting(std::string_view section, std::string_view name, const char* value, int32_t root,
                  std::string_view product) {
  return WriteSetting(section, name, std::string_view(value ? value : ""), root, product);
}

bool WriteSetting(std::string_view section, std::string_view name, int32_t value, int32_t root,
                  std::string_view product) {
  return WriteSetting(section, name, std::string_view(std::to_string(value)), root, product);
}

bool WriteSettingToFile(std::string_view section, std::string_view name, std::string_view value) {
  // A value stored unchanged never touches the disk, so another value goes
  // first: one of the two writes always replaces the file, and a full disk
  // or a quota fails it.
  const std::string_view other = value.empty() ? std::string_view("-") : std::string_view();
  return WriteSetting(section, name, other) && WriteSetting(section, name, value);
}

SettingsWriteProblem LastSettingsWriteProblem() {
  return WriteProblem(LastUserRegistryWriteFailure());
}

bool TestSettingsWritable() {
  // The write itself must succeed: a value stored by an earlier test would
  // read back even when this write never reached the store.
  if (WriteSettingToFile("General", "TestRegWrite", "1") &&
      ReadSettingLong("General", "TestRegWrite", 0) == 1) {
    return true;
  }
  TellNotSaved();
  return false;
}

bool CommitSettingsOrTell(SettingsWriteBatch& batch) {
  if (batch.Commit()) return true;
  TellNotSaved();
  return false;
}

bool WriteUserRegString(std::string_view keyPath, std::string_view name, std::string_view value) {
  return WriteUserRegistryText(keyPath, name, TrimSpacesAndTabs(value));
}

std::string ReadRegString(RegistryRoot root, std::string_view keyPath, std::string_view name) {
  std::optional<RegistryValue> value;
  switch (root) {
    case RegistryRoot::CurrentUser:
      value = ReadUserRegistryValue(keyPath, name);
      if (!value) value = ReadDerivedUserValue(keyPath, name);
      break;
    case RegistryRoot::LocalMachine:
      value = ReadMachineValue(keyPath, name);
      break;
    case RegistryRoot::ClassesRoot:
    case RegistryRoot::Users:
      break;
  }
  return ReadableText(value, true).value_or(std::string());
}

}  // namespace ruvo
