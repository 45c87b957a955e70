#include <QCheckBox>
#include <QComboBox>

#include "controls/DialogControls.h"
#include "dialogs/DialogTransfers.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/DisplaySettings.h"
#include "engine/PropertyCycling.h"
#include "engine/SoundSettings.h"
#include "services/SettingsStore.h"

namespace ruvo {
namespace {

struct FactoryValue {
  std::string_view name;
  std::string_view text;
};

// The factory values of section "Advanced" that a reset stores, in the
// order in which it stores them. The hue wheel, the brightness bubble, the
// template list, the capture files, the theme-cycle position and the
// theme-cycling switch are left as they are.
constexpr std::array<FactoryValue, 20> kFactoryAdvanced = {{
    {"FocalLength", "1"},      {"Adv_TimeDelay", "10"},        {"Adv_PerfMult", "1"},
    {"Adv_EffectFPC", "7500"}, {"Adv_ThemeFlags", "16169981"}, {"Adv_CycleStyle", "1"},
    {"LockMessage", ""},       {"Adv_FontName", "Arial"},      {"Adv_FontSize", "12"},
    {"Adv_FontHueV", "180"},   {"Adv_FontTOff", "2"},          {"Adv_FontHInc", "10"},
    {"Adv_CMinutes", "0"},     {"Adv_TimeText", ""},           {"Adv_ZeroText", ""},
    {"Adv_MouseMove", "0"},    {"Adv_ScreenCapt", "0"},        {"Adv_DispTempName", "0"},
    {"Adv_CycleProduct", "0"}, {"Adv_MultiMonitor", "0"},
}};

void Check(PropertiesDialog& form, std::string_view name, int32_t value) {
  if (QCheckBox* box = form.CheckBox(name)) SetCheckValue(*box, value);
}

void Select(PropertiesDialog& form, std::string_view name, int32_t index) {
  if (QComboBox* list = form.List(name)) SetListIndex(*list, index);
}

// The factory values of the advanced, sound and cycling settings, which a
// reset stores at once (the display values come with the display controls).
void StoreFactoryShowSettings() {
  for (const FactoryValue& v : kFactoryAdvanced) {
    // The product-cycling switch is shared by all sibling savers.
    const std::string_view product =
        v.name == "Adv_CycleProduct" ? kSharedProductName : kProductName;
    WriteSetting("Advanced", v.name, v.text, kRootCurrentUser, product);
  }
  StoreFactorySoundSettings();
  WriteSetting(kTemplateFireSection, "FireCycleProps", "1");
  TransferCycleProps("CyclePropsResetToFactory");
}

}  // namespace

void ResetFactorySettings(PropertiesDialog& form) {
  SettingsWriteBatch batch;
  form.TransferDisplayProps(2);
  StoreFactoryShowSettings();
  // The factory colour values are the defaults of the colour keys.
  PutColourTexts(form, [](const TemplateKey& key) { return std::string(key.defaultText); });
  Check(form, "chkCycleProps", ReadSettingLong(kTemplateFireSection, "FireCycleProps", 1));
  TransferCycleProps("CyclePropsRegToArrays");
  Select(form, "cboCycleProp", -1);
  Select(form, "cboCycleProp", 0);
  // The burst boxes in ascending order; their linked limits see them so.
  for (const TemplateFireKey& key : TemplateFireKeys()) {
    if (key.fireBox >= 0) form.SetText(key.control, key.fireBox, key.defaultText);
  }
  Check(form, "chkMultiMom", 1);
  Check(form, "chkJetBurst", 1);
  Check(form, "chkTwistOrb", 0);
  Select(form, "cboFirePattern", 0);
  form.SetText("txtBlendMult", -1, "85");
  Check(form, "chkPlaySounds", 0);
  Check(form, "chkCycleThemes", 1);
}

void StoreMissingFactorySettings() {
  SettingsWriteBatch batch;
  const SettingsFillOnly keepStored;
  StoreFactoryDisplayValues();
  StoreFactoryShowSettings();
}

}  // namespace ruvo
