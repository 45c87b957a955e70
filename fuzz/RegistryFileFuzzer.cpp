// The settings file's reader and writer on any bytes (the whole input is the
// file): reading keeps every line as it stands, and a text stored into the
// document reads back the same, also after the document is written and read
// again, while the other values stay as they were.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/RegistryFile.h"

namespace {

using ruvo::RegistryDocument;
using ruvo::RegistryValue;
using ruvo::fuzz::Require;

constexpr std::string_view kKeys[] = {
    "HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\DirectX",
    "hkey_current_user\\software\\ruvo\\ruvo_all\\advanced",
};
constexpr std::string_view kNames[] = {"DX_WinWidth", "LockMessage", "", "a \"quoted\\ name"};

bool Same(const std::optional<RegistryValue>& a, const std::optional<RegistryValue>& b) {
  if (!a || !b) return !a && !b;
  return a->kind == b->kind && a->text == b->text && a->dword == b->dword;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  RegistryDocument document = RegistryDocument::Parse(file);
  std::string kept(file);
  if (!kept.empty() && kept.back() != '\n') kept += '\n';
  Require(document.Serialize() == kept, "every line is kept as it stands");

  // Any bytes as the text: quotes, backslashes, line breaks, zeros.
  const std::string text(file.substr(0, 200));
  const std::string stored = text.substr(0, text.find('\0'));  // a text ends at its first zero
  for (std::string_view key : kKeys) {
    for (std::string_view name : kNames) {
      RegistryDocument changed = document;
      changed.SetText(key, name, text);
      const std::optional<RegistryValue> found = changed.Find(key, name);
      Require(found && found->kind == RegistryValue::Kind::Text && found->text == stored,
              "a stored text reads back");
      const RegistryDocument reread = RegistryDocument::Parse(changed.Serialize());
      Require(Same(reread.Find(key, name), found), "a stored text reads back from the file");
      for (std::string_view otherKey : kKeys) {
        for (std::string_view otherName : kNames) {
          if (otherKey == key && otherName == name) continue;
          const std::optional<RegistryValue> before = document.Find(otherKey, otherName);
          Require(Same(changed.Find(otherKey, otherName), before) &&
                      Same(reread.Find(otherKey, otherName), before),
                  "storing one value leaves the others alone");
        }
      }
    }
  }
  return 0;
}
