/*
 * Picks what the next show displays and loads it. Two early exits in CycleToNextTheme leave the
 * cycle list untouched; past them, the first call builds the list from the settings and each later
 * call steps it. Changes to the theme flags, style or folder after that build have no effect on
 * the running process.
 */
#include "engine/ThemeCycling.h"

#include <cstdio>

#include "engine/ApplyTemplate.h"
#include "engine/PropertySet.h"
#include "engine/ThemeNames.h"
#include "platform/ProgramPaths.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

constexpr int32_t kAllThemes = (1 << 24) - 1;

// An index in 0..n-1 drawn from the program's random table.
int32_t RandomPosition(int32_t n) {
  const int32_t position = static_cast<int32_t>(TableRandom() * n);
  // Keeps the index inside the list even if the product comes out as n.
  return ClampLong(position, 0, n - 1);
}

void BuildCycle(ThemeCycleList& cycle) {
  cycle.built = true;
  cycle.codes = BuildThemeCycleCodes(ReadSettingLong("Advanced", "Adv_ThemeFlags", 16169981),
                                     ReadSettingLong("Advanced", "Adv_TempFileCount", 0));
  cycle.templateFolder = ReadSettingString("Advanced", "Adv_TempDirectory", "");
  const int32_t n = static_cast<int32_t>(cycle.codes.size());
  cycle.style = ReadSettingLong("Advanced", "Adv_CycleStyle", 1);
  cycle.position = 0;
  if (cycle.style == 1) {
    // The stored start position is taken modulo the list's length and kept
    // inside it even when a hand-edited value is negative.
    const int32_t stored = ReadSettingLong("Advanced", "Adv_CycleStyleIndex", 0);
    // With n = 5, a stored -1 gives -1, then 4, then 4; a stored 7 gives 2.
    cycle.position = ((stored % n) + n) % n;
    // Written once per build and not on steps, so the next run starts one entry later however many
    // shows this one had. The value may equal n, which the modulo above turns into 0.
    WriteSetting("Advanced", "Adv_CycleStyleIndex", cycle.position + 1);
  } else if (cycle.style == 2) {
    cycle.position = RandomPosition(n);
  }
}

void StepCycle(ThemeCycleList& cycle) {
  const int32_t n = static_cast<int32_t>(cycle.codes.size());
  if (cycle.style == 0 || cycle.style == 1) {
    cycle.position = (cycle.position + 1) % n;
  } else if (cycle.style == 2) {
    cycle.position = RandomPosition(n);
  }
}

}  // namespace

ThemeCycleList& ThemeCycleState() {
  static ThemeCycleList cycle;
  return cycle;
}

std::vector<int32_t> BuildThemeCycleCodes(int32_t themeFlags, int32_t templateCount) {
  // Clamped rather than masked: a value above 16777215 selects all 24 themes, a negative one none.
  const int32_t mask = ClampLong(themeFlags, 0, kAllThemes);
  std::vector<int32_t> codes;
  for (int32_t i = 0; i < 24; ++i) {
    if (mask & (1 << i)) codes.push_back(i);
  }
  const int32_t count = ClampLong(templateCount, 0, kMaxCycleTemplates);
  for (int32_t k = 0; k < count; ++k) codes.push_back(kFirstTemplateCode + k);
  // The list's length is used as a divisor and its entries are indexed unchecked, so it must hold
  // at least one code.
  if (codes.empty()) codes.push_back(0);
  return codes;
}

std::string TemplateFileKey(int32_t k) {
  char key[32];
  std::snprintf(key, sizeof key, "Adv_TempFile%04d", static_cast<int>(k));
  return key;
}

std::string TemplateCyclePath(const std::string& folder, const std::string& fileName) {
  // An empty folder stands for the root folder.
  return JoinPath(folder.empty() ? "/" : folder, fileName);
}

void CycleToNextTheme() {
  // Every show of the first full-screen run is built-in theme 1.
  if (ReadSettingLong("General", "UseCountSaver", 0) <= 1 &&
      DisplayMode() == kDisplayModeFullScreen) {
    LoadFireworksProps(1, 1.0f, PerfMult());
    return;
  }
  if (ReadSettingLong("Advanced", "Adv_RaduCycle", 1) == 0) {
    LoadFireworksProps(0, 1.0f, PerfMult());
    return;
  }
  ThemeCycleList& cycle = ThemeCycleState();
  if (!cycle.built) {
    BuildCycle(cycle);
  } else {
    StepCycle(cycle);
  }
  const int32_t code = cycle.codes[cycle.position];
  std::string name;
  if (code >= kFirstTemplateCode) {
    // Code 26 reads Adv_TempFile0002. The name is read afresh for each show, unlike the folder.
    name = ReadSettingString("Advanced", TemplateFileKey(code - kFirstTemplateCode), "");
    ApplyTemplateFile(TemplateCyclePath(cycle.templateFolder, name), false);
    // Set 0 is the stored settings, so the template must have been applied to the store before
    // this load.
    LoadFireworksProps(0, PerfMult(), PerfMult());
  } else {
    LoadFireworksProps(code + 1, 1.0f, PerfMult());
    name = ThemeDisplayName(code + 1);
  }
  if (ReadSettingLong("Advanced", "Adv_DispTempName", 0) != 0) MessageSettings().LockMessage = name;
}

}  // namespace ruvo
