// The text form of the registry file, close to a .reg export:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\SOFTWARE\Ruvo\Zarurovev\DirectX]
//   "DX_WinWidth"="1024"
//   "ScreenSaveUsePassword"=dword:00000001
//
// Key paths and value names compare case-insensitively, as in the registry.
// Inside quotes "\" and """ are escaped with a backslash as .reg does, and a
// line break as \n or \r. Every line that is not understood (comments,
// hex values, continuation lines, other tools' entries) is kept as it is; a
// value that cannot be read is treated as missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ruvo {

struct RegistryValue {
  enum class Kind { Text, Dword };
  Kind kind = Kind::Text;
  std::string text;    // for Kind::Text
  uint32_t dword = 0;  // for Kind::Dword
};

class RegistryDocument {
 public:
  static RegistryDocument Parse(std::string_view bytes);
  std::string Serialize() const;

  // The value `name` of the key with the full path `key`
  // ("HKEY_CURRENT_USER\SOFTWARE\..."); nullopt when the key or the value is
  // missing or its entry cannot be read. The last entry of a name counts.
  std::optional<RegistryValue> Find(std::string_view key, std::string_view name) const;

  // Stores a text value, creating the key when it is missing. An existing
  // entry of the name is replaced in place and keeps the spelling of its name.
  void SetText(std::string_view key, std::string_view name, std::string_view text);

 private:
  struct Line {
    enum class Kind { Other, Header, Value };
    std::string raw;  // as in the file, without its line break
    Kind kind = Kind::Other;
    std::string key;                     // Header: its key; Value: its section's key (lower case)
    std::string name;                    // Value: the name (lower case)
    std::optional<RegistryValue> value;  // Value: nullopt when unreadable
  };

  static Line UnparsedLine(std::string raw);
  void Classify(Line& line, const std::string& sectionKey) const;
  void ClassifyAll();
  void RebuildIndex();

  std::vector<Line> lines_;
  bool crlf_ = false;                              // the file ends its lines with CR LF
  std::unordered_map<std::string, size_t> index_;  // lower key + "\n" + lower name -> line
};

}  // namespace ruvo
