#include "engine/ApplyTemplate.h"

#include <string_view>

#include "engine/PropertyCycling.h"
#include "engine/TemplateKeys.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "templates/TemplateFile.h"

namespace ruvo {
namespace {

// Makes path the current template while a theme cycle applies it, so that
// the properties dialog's own template (a later File > Save) stays its own.
class CurrentTemplateScope {
 public:
  CurrentTemplateScope(const std::string& path, bool keep)
      : previous_(CurrentTemplatePath()), keep_(keep) {
    SetCurrentTemplatePath(path);
  }
  ~CurrentTemplateScope() {
    ClearTemplateTextCache();
    if (!keep_) SetCurrentTemplatePath(previous_);
  }
  CurrentTemplateScope(const CurrentTemplateScope&) = delete;
  CurrentTemplateScope& operator=(const CurrentTemplateScope&) = delete;

 private:
  std::string previous_;
  bool keep_;
};

template <typename Keys>
void CopySection(std::string_view section, const Keys& keys) {
  for (const auto& k : keys) CopyTemplateToRegistry(section, k.key, k.defaultText);
}

}  // namespace

bool ApplyTemplateFile(const std::string& path, bool full) {
  const CurrentTemplateScope scope(path, full);
  // A file that cannot be read would store every default over the user's
  // settings; it is left out instead.
  if (!FillTemplateTextCache()) return false;
  SettingsWriteBatch batch;

  if (full) {
    const ScreenMetricsRecord& screen = ScreenMetrics();
    CopyTemplateToRegistry(kTemplateDirectXSection, "DX_WinWidth",
                           std::to_string(screen.ScreenWidthPx));
    CopyTemplateToRegistry(kTemplateDirectXSection, "DX_WinHeight",
                           std::to_string(screen.ScreenHeightPx));
    CopyTemplateToRegistry(kTemplateDirectXSection, "DX_VertOffset", "-2");
    CopyTemplateToRegistry(kTemplateDirectXSection, "DX_FilterIndex", "0");
    // The masks belong to the filter index: without them a template's "AND"
    // filter would present with whatever masks the store holds.
    for (const char* mask : {"DX_FilterMaskR", "DX_FilterMaskG", "DX_FilterMaskB"}) {
      CopyTemplateToRegistry(kTemplateDirectXSection, mask, "0");
    }
    CopyTemplateToRegistry(kTemplateGeneralSection, kTemplateAnimationType.key,
                           kTemplateAnimationType.defaultText);
  }
  CopySection(kTemplateGenColorSection, TemplateGenColorKeys());
  if (full) CopySection(kTemplateAdvancedSection, TemplateAdvancedKeys());
  CopySection(kTemplateSoundSection, TemplateSoundKeys());
  CopySection(kTemplateFireSection, TemplateFireKeys());
  TransferCycleProps("CyclePropsTempToRegArrays");
  return batch.Commit();
}

}  // namespace ruvo
