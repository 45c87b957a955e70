// The template reader on any bytes (the whole input is the file), and the
// writer's text read back: every entry written reads back as written, with
// its line breaks as blanks, since a value is one line of the file.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz/FuzzCheck.h"
#include "templates/TemplateFile.h"

namespace {

using ruvo::fuzz::Require;

constexpr std::string_view kKeys[] = {"Product",       "FireWorks",  "LockMessage", "Adv_ZeroText",
                                      "DX_WinWidth",   "SoundFX_ON", "PropCycle_1", "",
                                      "HWC_ConeBright"};

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ruvo::TemplateFile file(text);
  // What a user's message may hold: any bytes, line breaks among them.
  const std::string_view anyText = text.substr(0, 200);

  ruvo::TemplateWriter writer;
  std::map<std::pair<std::string_view, std::string_view>, std::string> written;
  for (std::string_view section : ruvo::kTemplateSections) {
    const bool has = file.HasSection(section);
    for (std::string_view key : kKeys) {
      const std::optional<std::string> found = file.Find(section, key);
      Require(has || !found, "an entry belongs to a section the file has");
      Require(file.Value(section, key, "<default>") == found.value_or("<default>"),
              "a missing entry gives the default");
      if (key.empty()) continue;
      const std::string value = found ? *found : std::string(anyText);
      writer.Add(section, key, value);
      written[{section, key}] = OneLine(value);
    }
  }
  const ruvo::TemplateFile back(writer.Text());
  for (const auto& [where, value] : written) {
    Require(back.Find(where.first, where.second) == value, "a written entry reads back");
  }
  return 0;
}
