#include <QComboBox>
#include <QCoreApplication>

#include "controls/ControlHelpers.h"
#include "controls/DialogControls.h"
#include "dialogs/DialogTransfers.h"
#include "dialogs/PropertiesDialog.h"
#include "dialogs/PropertiesInventory.h"
#include "engine/FilterPresets.h"
#include "engine/HueWheelDrawing.h"
#include "info/WelcomeWindow.h"
#include "services/SettingsStore.h"

namespace ruvo {
namespace {

// A marker of section "General" is missing when it reads as -1.
bool MarkerMissing(std::string_view name) { return ReadSettingLong("General", name, -1) == -1; }

}  // namespace

void InitPropsForm(PropertiesDialog& form) {
  for (const SpinFieldSpec& s : ColourSpinFields()) {
    SetupSpinBox(*form.TextBox("txtColorProps", s.index), *form.Spin("spnHue", s.index), s.low,
                 s.high, s.maxLength, s.step);
  }
  if (QComboBox* filters = form.List("cboFilterEffect")) {
    // Each name comes with making that preset current and showing its mask.
    for (int32_t i = 0; i < kFilterPresetCount; ++i) {
      AddListItem(*filters,
                  QString::fromStdString(SelectFilterEffect(i, kFilterFromPreset, &form)));
    }
    SetListIndex(*filters, ReadSettingLong("General", "FilterEffect", 0));
  }
  if (MarkerMissing("ResetSettings")) {
    WriteSetting("General", "ResetSettings", 1);
    FirstRunSetup(form);
  } else if (MarkerMissing(kTemplateAnimationType.key)) {
    // Never accepted: what the other windows stored meanwhile stays, every
    // setting not stored yet takes its factory value, and all are stored.
    StoreMissingFactorySettings();
    LoadSettingsIntoForm(form);
    SaveFormSettings(form);
  } else {
    LoadSettingsIntoForm(form);
  }
  RefreshHueWedge(form);
  QCoreApplication::processEvents();
}

void FirstRunSetup(PropertiesDialog& form) {
  WriteSetting("General", "ResetSettings", 1);
  ShowWelcomeWindow();
  // Unlike the matching branch of InitPropsForm, no SaveFormSettings follows the reset, so values
  // that it puts only into controls stay unsaved until a later save.
  if (MarkerMissing(kTemplateAnimationType.key)) {
    ResetFactorySettings(form);
  } else {
    LoadSettingsIntoForm(form);
  }
}

}  // namespace ruvo
