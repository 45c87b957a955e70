/*
 * Writes the dialog's working copy to the settings store as one batch: display, colour and fire
 * values come from the controls, the cycle ranges from their arrays.
 */
#include "dialogs/DialogTransfers.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/PropertyCycling.h"
#include "services/SettingsStore.h"

namespace ruvo {

bool SaveFormSettings(PropertiesDialog& form) {
  // Tested before the batch opens, so a refusal returns with no setting written.
  if (!TestSettingsWritable()) return false;
  SettingsWriteBatch batch;
  WriteSetting(kTemplateGeneralSection, kTemplateAnimationType.key, "0");
  // On or greyed counts as on.
  WriteSetting("Advanced", "Adv_RaduCycle",
               form.ControlValue("chkCycleThemes").value_or(0) != 0 ? "1" : "0");
  // Operation 3 reads the display controls and stores them.
  form.TransferDisplayProps(3);
  ForEachColourText(form, [](const TemplateKey& key, const std::string& text) {
    WriteSetting(kTemplateGenColorSection, key.key, text);
  });
  ForEachFireText(form, [](const TemplateFireKey& key, const std::string& text) {
    WriteSetting(kTemplateFireSection, key.key, text);
  });
  TransferCycleProps("CyclePropsArraysToReg");
  return CommitSettingsOrTell(batch);
}

}  // namespace ruvo
