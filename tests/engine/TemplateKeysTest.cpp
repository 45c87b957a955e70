// The entries of a template, section by section, as the file holds them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/DisplaySettings.h"
#include "engine/TemplateKeys.h"
#include "templates/TemplateFile.h"

namespace ruvo {
namespace {

// Every entry of a full template, with a value that differs from its default
// and that contains the characters an earlier reader stumbled over.
TEST(TemplateFile, RoundTripOfEveryEntry) {
  TemplateWriter writer;
  struct Written {
    std::string_view section;
    std::string key;
    std::string value;
  };
  std::vector<Written> written;
  int n = 0;
  const auto add = [&](std::string_view section, std::string_view key) {
    std::string value = std::string(key) + "=[" + std::to_string(n++) + "] " + std::string(key);
    writer.Add(section, key, value);
    written.push_back({section, std::string(key), value});
  };
  add(kTemplateAdminSection, "Product");
  add(kTemplateGeneralSection, kTemplateAnimationType.key);
  for (const auto& k : TemplateAdvancedKeys()) add(kTemplateAdvancedSection, k.key);
  for (std::string_view key : kDisplayKeys) add(kTemplateDirectXSection, key);
  for (const auto& k : TemplateGenColorKeys()) add(kTemplateGenColorSection, k.key);
  for (const auto& k : TemplateSoundKeys()) add(kTemplateSoundSection, k.key);
  for (const auto& k : TemplateFireKeys()) add(kTemplateFireSection, k.key);
  for (int row = 0; row < 6; ++row) {
    for (const char* end : {"_Min", "_Max", "_Fra"}) {
      add(kTemplateCycleSection, "PropCycle_0" + std::to_string(row) + end);
    }
  }
  EXPECT_EQ(written.size(), 2u + 24 + 9 + 9 + 3 + 60 + 18);

  const TemplateFile file(writer.Text());
  for (const Written& w : written) {
    EXPECT_EQ(file.Value(w.section, w.key, "default"), w.value) << w.section << " " << w.key;
  }
}

}  // namespace
}  // namespace ruvo
