/*
 * Moves values between the dialog's controls and the [GenColor] and [Zarurovev] keys, in both
 * directions. The callers pass callbacks that take or supply each value, so the walks here know
 * nothing of where it is stored. Colour keys are matched to their boxes by position, fire keys by
 * the control name and box index they carry.
 */
#include <QCheckBox>
#include <QComboBox>

#include "controls/DialogControls.h"
#include "dialogs/DialogTransfers.h"
#include "dialogs/PropertiesDialog.h"

namespace ruvo {
namespace {

// The controls that are filled after the burst boxes, in their loading order.
constexpr std::array<std::string_view, 6> kFireControlsAfterBoxes = {
    "chkMultiMom", "chkJetBurst", "chkTwistOrb", "cboFirePattern", "txtBlendMult", "chkCycleProps"};

const TemplateFireKey* KeyOfControl(std::string_view control) {
  for (const TemplateFireKey& key : TemplateFireKeys()) {
    // A fireBox of 0 or more marks a key of a numbered box, which is skipped here. The pointer
    // leads into the table itself, so it must not outlive that.
    if (key.fireBox < 0 && key.control == control) return &key;
  }
  return nullptr;
}

}  // namespace

void ForEachColourText(const PropertiesDialog& form,
                       const std::function<void(const TemplateKey&, const std::string&)>& use) {
  const std::span<const TemplateKey> keys = TemplateGenColorKeys();
  // Key i belongs to box kColorPropsBoxes[i], so the fifth key (i = 4) reads box 10. The loop is
  // bounded by the keys alone: a new key needs an entry in that array too.
  for (size_t i = 0; i < keys.size(); ++i)
    use(keys[i], form.Text("txtColorProps", kColorPropsBoxes[i]));
}

void PutColourTexts(PropertiesDialog& form,
                    const std::function<std::string(const TemplateKey&)>& text) {
  const std::span<const TemplateKey> keys = TemplateGenColorKeys();
  for (size_t i = 0; i < keys.size(); ++i)
    form.SetText("txtColorProps", kColorPropsBoxes[i], text(keys[i]));
}

void ForEachFireText(const PropertiesDialog& form,
                     const std::function<void(const TemplateFireKey&, const std::string&)>& use) {
  for (const TemplateFireKey& key : TemplateFireKeys()) use(key, FireControlText(form, key));
}

std::string FireControlText(const PropertiesDialog& form, const TemplateFireKey& key) {
  if (key.fireBox >= 0) return form.Text(key.control, key.fireBox);
  // The test is for a value being there, not for it being nonzero, so a 0 is returned as "0" and
  // does not fall through to the text.
  if (const std::optional<int32_t> value = form.ControlValue(key.control)) {
    return std::to_string(*value);
  }
  return form.Text(key.control);
}

void PutFireControls(PropertiesDialog& form,
                     const std::function<std::string(const TemplateFireKey&)>& text,
                     const std::function<std::optional<int32_t>(const TemplateFireKey&)>& number) {
  for (const TemplateFireKey& key : TemplateFireKeys()) {
    if (key.fireBox >= 0) form.SetText(key.control, key.fireBox, text(key));
  }
  for (std::string_view control : kFireControlsAfterBoxes) {
    const TemplateFireKey* key = KeyOfControl(control);
    if (!key) continue;
    // Only a text box asks the text callback; check boxes and lists ask number, and nullopt leaves
    // them untouched.
    if (form.TextBox(control)) {
      form.SetText(control, -1, text(*key));
    } else if (const std::optional<int32_t> value = number(*key)) {
      if (QCheckBox* box = form.CheckBox(control)) SetCheckValue(*box, *value);
      if (QComboBox* list = form.List(control)) SetListIndex(*list, *value);
    }
  }
}

}  // namespace ruvo
