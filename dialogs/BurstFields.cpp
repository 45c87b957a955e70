// The burst boxes txtFire: their editing rules and the three linked limits
// that keep related boxes consistent while the user types (and while the
// program writes them, which raises the same change handling).
#include <QLineEdit>
#include <algorithm>

#include "controls/NumericBox.h"
#include "controls/SpinButton.h"
#include "dialogs/PropertiesDialog.h"
#include "dialogs/PropertiesInventory.h"
#include "services/NumberText.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

constexpr int32_t kParticleCapacity = 199999;
// The eight burst-type percentages: standard, multi-burst, jet burst,
// scintillator, sparkler, ring, twister, decay star.
constexpr std::array<int, 8> kBurstPercentBoxes = {20, 30, 40, 50, 60, 70, 80, 90};

// The strict reading of a box's whole text as a whole number (halves to
// even); false for a text that is not one number, the empty text included.
bool WholeNumberOf(const std::string& text, int32_t& out) {
  double number = 0;
  return ParseWholeNumber(text, number) && RoundToLong(number, out);
}

// The lenient reading: the leading number rounded, 0 without one.
bool RoundedValueOf(const std::string& text, int32_t& out) {
  return RoundToLong(LeadingNumber(text), out);
}

// Writes a limited value into a box when its text changes, raising the skip
// flag first.
void WriteLimited(PropertiesDialog& dialog, bool& skip, int box, int32_t value) {
  const std::string text = std::to_string(value);
  if (dialog.Text("txtFire", box) == text) return;
  skip = true;
  dialog.SetText("txtFire", box, text);
}

}  // namespace

void PropertiesDialog::ConnectBurstFields() {
  for (const FieldSpec& f : BurstFields()) {
    QLineEdit* box = TextBox("txtFire", f.index);
    // The limits run before the spin button follows the text.
    connect(box, &QLineEdit::textChanged, this, [this, index = f.index] { txtFire_Change(index); });
    BindField("txtFire", "spnFire", f, BurstSpinFields());
  }
}

void PropertiesDialog::txtFire_Change(int index) {
  if (skipFireChange_) {
    // A box that a limit has just rewritten starts no limit of its own.
    skipFireChange_ = false;
    return;
  }
  switch (index) {
    case 0:
      LimitShellSparks(0, 1);
      break;
    case 1:
      LimitShellSparks(1, 0);
      break;
    case 21:
      LimitPatternPercents(21, 23);
      break;
    case 23:
      LimitPatternPercents(23, 21);
      break;
    default:
      if (std::find(kBurstPercentBoxes.begin(), kBurstPercentBoxes.end(), index) !=
          kBurstPercentBoxes.end()) {
        LimitBurstPercents(index);
      }
      break;
  }
}

void PropertiesDialog::LimitShellSparks(int changed, int other) {
  // Shells times sparks per shell stay within what the library can hold.
  int32_t count = 0;
  int32_t otherValue = 0;
  if (!WholeNumberOf(Text("txtFire", changed), count)) return;
  if (!RoundedValueOf(Text("txtFire", other), otherValue)) return;
  const int32_t limit = kParticleCapacity / MaxLong(1, count);
  WriteLimited(*this, skipFireChange_, other, ClampLong(otherValue, 1, limit));
}

void PropertiesDialog::LimitPatternPercents(int changed, int other) {
  // The spline and geometric percentages add up to 100 or less.
  int32_t percent = 0;
  int32_t otherValue = 0;
  if (!WholeNumberOf(Text("txtFire", changed), percent)) return;
  if (!RoundedValueOf(Text("txtFire", other), otherValue)) return;
  const int32_t limit = ClampLong(100 - ClampLong(percent, -100, 100), 0, 100);
  WriteLimited(*this, skipFireChange_, other, ClampLong(otherValue, 0, limit));
}

void PropertiesDialog::LimitBurstPercents(int changed) {
  // The eight burst-type percentages add up to 100 or less: the other seven
  // are cut in ascending order, so the later ones lose first.
  // The sum is kept in 64 bits: a 32-bit changed box and seven boxes of
  // 0..100 cannot overflow it.
  int32_t changedValue = 0;
  if (!WholeNumberOf(Text("txtFire", changed), changedValue)) return;
  int64_t used = changedValue;
  for (int box : kBurstPercentBoxes) {
    if (box == changed) continue;
    int32_t value = 0;
    if (!RoundedValueOf(Text("txtFire", box), value)) return;
    const auto limit = static_cast<int32_t>(std::clamp<int64_t>(100 - used, 0, 100));
    WriteLimited(*this, skipFireChange_, box, ClampLong(value, 0, limit));
    int32_t now = 0;
    if (!WholeNumberOf(Text("txtFire", box), now)) return;
    used += now;
  }
}

}  // namespace ruvo
