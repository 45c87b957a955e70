// The built-in themes of the properties dialog: choosing one copies its row
// into the working copy, field by field in row order (each burst box's
// linked limits see the boxes written before it); and the theme-cycling
// switch, which locks the theme and property controls while it is on.
#include <QCheckBox>
#include <QComboBox>

#include "controls/DialogControls.h"
#include "dialogs/OpenedWindows.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/HueWheelDrawing.h"
#include "engine/PropertyCycling.h"
#include "engine/PropertySet.h"
#include "engine/ThemeTable.h"
#include "services/NumberText.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

// The rounded number of a theme field; false when it is no 32-bit number.
bool RoundedField(std::string_view row, int32_t field, int32_t& out) {
  return RoundToLong(FieldNumber(row, field), out);
}

// A check box's field is the text of one whole number; any other text
// leaves the box as it was.
bool CheckBoxField(std::string_view row, int32_t field, int32_t& out) {
  double number = 0;
  return ParseWholeNumber(CsvField(row, field), number) && RoundToLong(number, out);
}

}  // namespace

void PropertiesDialog::cboTheme_Click() {
  const int theme = List("cboTheme")->currentIndex();
  if (theme < 1 || theme > kThemeCount) return;  // "< NONE >" changes nothing
  ApplyThemeList(GetThemeString(theme));
}

void PropertiesDialog::ApplyThemeList(std::string_view row) {
  // Fields 0 to 59 go to the controls that the property table names, in
  // field order; the cycling switch comes with the colour block.
  for (const PropertyDescriptor& d : FireworksPropertyTable()) {
    if (d.flag) continue;
    if (d.controlIndex >= 0) {
      SetText(d.control, d.controlIndex, CsvField(row, d.themeField));
      continue;
    }
    int32_t value = 0;
    if (QComboBox* list = List(d.control)) {
      if (RoundedField(row, d.themeField, value)) SetListIndex(*list, value);
    } else if (QCheckBox* box = CheckBox(d.control)) {
      if (CheckBoxField(row, d.themeField, value)) SetCheckValue(*box, value);
    } else {
      SetText(d.control, -1, CsvField(row, d.themeField));
    }
  }
  ApplyThemeColorFields(row, kThemeColorField, kThemeCycleField - 1);
}

void PropertiesDialog::ApplyThemeColorFields(std::string_view row, int32_t first,
                                             int32_t flagField) {
  for (int i = 0; i < 4; ++i) SetText("txtColorProps", i, CsvField(row, first + i));
  // Field first + 4 is not read.
  for (int i = 0; i < 5; ++i) SetText("txtColorProps", 10 + i, CsvField(row, first + 5 + i));
  RefreshHueWedge(*this);
  QCheckBox* cycling = CheckBox("chkCycleProps");
  int32_t value = 0;
  if (RoundedField(row, flagField, value)) SetCheckValue(*cycling, value);
  if (CheckValue(*cycling) == 0) return;  // the ranges keep their values
  ParseCycleRanges(row, flagField + 1);
  // Chosen anew, so that the first property shows its new range.
  SetListIndex(*List("cboCycleProp"), -1);
  SetListIndex(*List("cboCycleProp"), 0);
}

void PropertiesDialog::UpdateThemeCyclingControls() {
  const bool on = CheckValue(*CheckBox("chkCycleThemes")) == 0;
  const bool cyc = on && CheckValue(*CheckBox("chkCycleProps")) == 1;
  auto enable = [this](std::string_view name, int index, bool enabled) {
    if (QWidget* control = Control(name, index)) control->setEnabled(enabled);
  };
  for (const char* name : {"lblTheme", "cboTheme", "cboExtras"}) enable(name, -1, on);
  for (int i = 0; i < 4; ++i) {
    for (const char* name : {"spnHue", "lblColorProps", "txtColorProps"}) enable(name, i, on);
  }
  for (int i = 10; i <= 14; ++i) {
    for (const char* name : {"lblColorProps", "txtColorProps"}) enable(name, i, on);
  }
  enable("lblHueWedgeLegend", -1, on);
  for (int i = 0; i < 3; ++i) {
    for (const char* name : {"lblCycleProps", "txtCycleProps"}) enable(name, i, cyc);
  }
  enable("chkCycleProps", -1, on);
  enable("cboCycleProp", -1, cyc);
  enable("lblCycleProp", -1, cyc);
  for (const char* name :
       {"cboFirePattern", "cboVertOffset", "chkMultiMom", "chkJetBurst", "chkTwistOrb"}) {
    enable(name, -1, on);
  }
  for (int i = 0; i < 100; ++i) {
    for (const char* name : {"lblFire", "txtFire", "spnFire"}) enable(name, i, on);
  }
}

void PropertiesDialog::cmdSetThemes_Click() {
  ShowAdvancedSettings(*this);
  RefreshHueWheel();
}

}  // namespace ruvo
