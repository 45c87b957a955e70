/*
 * Carries the properties dialog's contents into the settings store. A trial write comes first, so
 * an unwritable store ends the save before the batch opens; the batch's commit then gives the
 * result.
 */
#include "dialogs/PropertiesDialog.h"
#include "engine/PropertyCycling.h"
#include "host/SettingsStore.h"
#include "settings/DialogTransfers.h"

namespace ruvo {

bool SaveFormSettings(PropertiesDialog& form) {
  if (!TestSettingsWritable()) return false;
  SettingsWriteBatch batch;
  WriteSetting(kTemplateGeneralSection, kTemplateAnimationType.key, "0");
  // On or greyed counts as on.
  WriteSetting("Advanced", "Adv_RaduCycle",
               form.ControlValue("chkCycleThemes").value_or(0) != 0 ? "1" : "0");
  form.TransferDisplayProps(3);
  const std::span<const TemplateKey> colour = TemplateGenColorKeys();
  // Key i pairs with box i of kColorPropsBoxes: the fifth key, HWC_WedgeMin, takes its text from
  // box 10.
  for (size_t i = 0; i < colour.size(); ++i) {
    WriteSetting(kTemplateGenColorSection, colour[i].key,
                 form.Text("txtColorProps", kColorPropsBoxes[i]));
  }
  for (const TemplateFireKey& key : TemplateFireKeys()) {
    WriteSetting(kTemplateFireSection, key.key, FireControlText(form, key));
  }
  TransferCycleProps("CyclePropsArraysToReg");
  return batch.Commit();
}

}  // namespace ruvo
