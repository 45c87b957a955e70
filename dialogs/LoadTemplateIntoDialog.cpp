#include <QComboBox>

#include "controls/DialogControls.h"
#include "dialogs/DialogTransfers.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/HueWheelDrawing.h"
#include "engine/PropertyCycling.h"
#include "platform/MessageBox.h"
#include "services/NumberText.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"
#include "templates/TemplateFile.h"

namespace ruvo {
namespace {

std::string TemplateText(std::string_view section, const TemplateFireKey& key) {
  return ReadTemplateValue(section, key.key, key.defaultText);
}

// A check box's value: the leading number of the text rounded (0 without
// one). The burst pattern takes only a text that is one number.
std::optional<int32_t> FireNumber(const TemplateFireKey& key) {
  const std::string text = TemplateText(kTemplateFireSection, key);
  int32_t value = 0;
  if (key.control == "cboFirePattern") {
    double number = 0;
    if (!ParseWholeNumber(text, number) || !RoundToLong(number, value)) return std::nullopt;
    return value;
  }
  if (!RoundToLong(LeadingNumber(text), value)) return std::nullopt;
  return value;
}

// The wedge lines placed anew from the start angle and the two wedge widths
// just loaded; the wheel itself is not redrawn.
void PlaceLoadedWedge(const PropertiesDialog& form) {
  std::array<float, 3> wedge{};
  const std::array<int, 3> boxes = {14, 10, 11};
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (!ToSingle(LeadingNumber(form.Text("txtColorProps", boxes[i])), wedge[i])) return;
  }
  DrawHueWedge(wedge[0], wedge[1], wedge[2], true, true);
}

}  // namespace

bool LoadTemplateIntoForm(PropertiesDialog& form) {
  // A file that cannot be read would put every default over the dialog and
  // the stored advanced and sound settings; it changes nothing instead.
  if (!FillTemplateTextCache()) {
    ShowMessageBox(kProductTitle,
                   "The template could not be read.\r\n\r\nFile:  " + CurrentTemplatePath(),
                   MessageIcon::Warning);
    return false;
  }
  form.TransferDisplayProps(1);
  PutColourTexts(form, [](const TemplateKey& key) {
    return ReadTemplateValue(kTemplateGenColorSection, key.key, key.defaultText);
  });
  PlaceLoadedWedge(form);
  {
    // These go straight to the store; when it cannot take them the user is
    // told, and the dialog's own values are loaded all the same.
    SettingsWriteBatch batch;
    for (const TemplateKey& key : TemplateAdvancedKeys()) {
      CopyTemplateToRegistry(kTemplateAdvancedSection, key.key, key.defaultText);
    }
    for (const TemplateKey& key : TemplateSoundKeys()) {
      CopyTemplateToRegistry(kTemplateSoundSection, key.key, key.defaultText);
    }
    CommitSettingsOrTell(batch);
  }
  PutFireControls(
      form, [](const TemplateFireKey& key) { return TemplateText(kTemplateFireSection, key); },
      FireNumber);
  TransferCycleProps("CyclePropsTempToArrays");
  if (QComboBox* cycled = form.List("cboCycleProp")) {
    SetListIndex(*cycled, -1);
    SetListIndex(*cycled, 0);
  }
  ClearTemplateTextCache();
  return true;
}

}  // namespace ruvo
