// Theme cycling: before every show of the full-screen saver, the host preview
// and the About window's preview, CycleToNextTheme decides what the show
// displays and loads it into the engine's property set: built-in theme 1
// during the first full-screen run, the stored settings when theme cycling
// is off, and otherwise the next entry of the theme cycle list, taken in
// order, resumed from a stored position, or at random. A template entry is
// applied to the settings store first, so its values stay stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ruvo {

// Entry codes of the cycle list: 0..23 built-in theme code + 1; 24 + k the
// k-th template file selected for cycling.
constexpr int32_t kFirstTemplateCode = 24;
// Template file names are numbered in four digits (Adv_TempFile0000 ..).
constexpr int32_t kMaxCycleTemplates = 10000;

// The cycle state of the process, built at the first call that needs it and
// never rebuilt.
struct ThemeCycleList {
  bool built = false;
  std::vector<int32_t> codes;  // never empty once built
  int32_t style = 0;           // 0 in order, 1 resumed, 2 at random
  int32_t position = 0;        // index into codes
  std::string templateFolder;
};
ThemeCycleList& ThemeCycleState();

// The list's codes: the built-in themes selected by bit i of themeFlags
// (bounded to 24 bits) in rising order, then templateCount templates
// (bounded to 0..kMaxCycleTemplates); the single code 0 when that is empty.
std::vector<int32_t> BuildThemeCycleCodes(int32_t themeFlags, int32_t templateCount);
// The setting that names template k: "Adv_TempFile" + k in four digits.
std::string TemplateFileKey(int32_t k);
// The path of a template file in the cycle's folder.
std::string TemplateCyclePath(const std::string& folder, const std::string& fileName);

// Picks and loads the property set of the next show.
void CycleToNextTheme();

}  // namespace ruvo
