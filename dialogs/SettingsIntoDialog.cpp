#include <QCheckBox>
#include <QComboBox>
#include <algorithm>

#include "controls/DialogControls.h"
#include "dialogs/DialogTransfers.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/DisplaySettings.h"
#include "engine/PropertyCycling.h"
#include "engine/PropertySet.h"
#include "platform/RegionalSettings.h"
#include "services/NumberText.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

// Fallback for a numeric read: the property's default with any fraction cut off, or 0 when
// FindProperty does not know the key.
int32_t DefaultNumber(const TemplateFireKey& key) {
  const PropertyDescriptor* d = FindProperty(key.key);
  return d ? static_cast<int32_t>(d->defaultValue) : 0;
}

// The stored vertical offset read the regional way: a stored fraction
// selects the nearest item; a text that is no number leaves the selection.
// An offset beyond the list (edited by hand) selects its end, the offset the
// show draws with, so that Accept stores what the show already used instead
// of an empty offset.
void SelectStoredVertOffset(PropertiesDialog& form) {
  double offset = 0;
  int32_t item = 0;
  const std::string text = ReadSettingString("DirectX", "DX_VertOffset", "-2");
  if (ParseLocaleNumber(text, RegionalNumberLocale(), offset) &&
      RoundToLong(std::clamp(offset - kVertOffsetLowest, 0.0, kVertOffsetItemCount - 1.0), item)) {
    form.SelectVertOffsetItem(item);
  }
}

}  // namespace

void LoadSettingsIntoForm(PropertiesDialog& form) {
  form.TransferDisplayProps(0);
  // Runs after the display transfer so that the item chosen here is the one that stands.
  SelectStoredVertOffset(form);
  PutColourTexts(form, [](const TemplateKey& key) {
    return ReadSettingString(kTemplateGenColorSection, key.key, key.defaultText);
  });
  PutFireControls(
      form,
      [](const TemplateFireKey& key) {
        return ReadSettingString(kTemplateFireSection, key.key, key.defaultText);
      },
      [](const TemplateFireKey& key) -> std::optional<int32_t> {
        return ReadSettingLong(kTemplateFireSection, key.key, DefaultNumber(key));
      });
  TransferCycleProps("CyclePropsRegToArrays");
  if (QComboBox* cycled = form.List("cboCycleProp")) SetListIndex(*cycled, 0);
  if (QCheckBox* themes = form.CheckBox("chkCycleThemes")) {
    SetCheckValue(*themes, ReadSettingLong("Advanced", "Adv_RaduCycle", 1));
  }
}

}  // namespace ruvo
