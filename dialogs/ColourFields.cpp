// The colour frame's two hue pages (the cone boxes with their spin buttons,
// the hue-dynamics boxes with the wheel and its wedge lines) and the
// property-cycling controls of extras page 0, which edit the engine's cycle
// ranges one property at a time.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/ControlHelpers.h"
#include "controls/DialogControls.h"
#include "controls/NumericBox.h"
#include "controls/SpinButton.h"
#include "controls/Twips.h"
#include "dialogs/PropertiesDialog.h"
#include "dialogs/PropertiesInventory.h"
#include "engine/HueWheelDrawing.h"
#include "engine/PropertyCycling.h"
#include "services/NumberText.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

constexpr int kCycleFramesBox = 2;
// A length cell above this makes the low and high boxes decimal.
constexpr int32_t kWholeNumberLength = 5;

// The rule of the low and high boxes for cycled property k: the range and
// kind of its row of the cycle table; without a property, no check at all.
NumericBoxRule CycleBoundRule(int k) {
  NumericBoxRule rule;
  rule.keys = KeyFilter::Digits;
  const std::string length = GetCyclePropDefault(k, 2);
  if (length.empty()) return rule;
  const bool decimal = LeadingNumber(length) > kWholeNumberLength;
  rule.keys = decimal ? KeyFilter::Decimal : KeyFilter::Digits;
  rule.clampKind = decimal ? kClampDecimal : kClampWhole;
  rule.low = static_cast<float>(LeadingNumber(GetCyclePropDefault(k, 0)));
  rule.high = static_cast<float>(LeadingNumber(GetCyclePropDefault(k, 1)));
  return rule;
}

}  // namespace

void PropertiesDialog::ConnectColourFields() {
  for (const FieldSpec& f : ColourFields()) {
    NumericBox& binding = BindField("txtColorProps", "spnHue", f, ColourSpinFields());
    connect(&binding, &NumericBox::LeaveChecked, this,
            [this, index = f.index] { ValidateColorPropText(index); });
    if (FindSpinField(ColourSpinFields(), f.index)) {
      // The bar has written its value into the box; the wheel follows it.
      connect(Spin("spnHue", f.index), &SpinButton::Changed, this,
              [this] { DrawHueWheel(HueWheelPicture(), HueWheelImage()); });
    }
  }

  OnListClick(*List("cboCycleProp"), [this] { ShowCycleProp(); });
  connect(CheckBox("chkCycleProps"), &QCheckBox::stateChanged, this,
          [this] { EnableCyclePropControls(CheckValue(*CheckBox("chkCycleProps")) == 1); });
  for (int i = 0; i < 3; ++i) {
    NumericBoxRule rule = CycleBoundRule(-1);
    if (i == kCycleFramesBox) rule = {KeyFilter::Digits, kClampFrames, 1, 99999};
    NumericBox& binding = BindNumericBox(*TextBox("txtCycleProps", i), rule);
    connect(&binding, &NumericBox::LeaveChecked, this,
            [this, i] { ValidateCyclePropText(i, List("cboCycleProp")->currentIndex()); });
  }
}

void PropertiesDialog::ValidateColorPropText(int index) {
  // The box's clamp has run; what depends on its value follows it.
  if (index >= 0 && index <= 3) {
    DrawHueWheel(HueWheelPicture(), HueWheelImage());
  } else if (index == 10 || index == 11 || index == 14) {
    RefreshHueWedge(*this);
  }
}

void PropertiesDialog::RefreshHueWheel() {
  ruvo::RefreshHueWheel(HueWheelPicture(), HueWheelImage());
}

void PropertiesDialog::SelectHuePropsPage(int page) {
  for (int i = 0; i < 2; ++i) {
    QPushButton* tab = Button("cmdHueProps", i);
    QFont font = tab->font();
    font.setBold(i == page);
    tab->setFont(font);
    Control("fraHueProps", i)->setVisible(i == page);
  }
  // The block joins the chosen tab to the page below it.
  const QPushButton* tab = Button("cmdHueProps", page);
  if (QWidget* block = Control("picButtonBlock"); block && tab) {
    block->setGeometry(tab->x() + 1, tab->y() + tab->height() - 2, tab->width() - 3,
                       block->height());
  }
  for (int i = 0; i < 5; ++i) ShowWedgeLine(i, page == 1);
  if (page == 1) RefreshHueWedge(*this);
}

void PropertiesDialog::ShowCycleProp() {
  const int k = List("cboCycleProp")->currentIndex();
  if (k < 0 || k >= kCycleRowCount) return;
  const std::string range = GetCyclePropDefault(k, 0) + " - " + GetCyclePropDefault(k, 1);
  qobject_cast<QLabel*>(Control("lblCycleProps", 0))
      ->setText(QString::fromStdString("Cycle Low Value (" + range + "):"));
  qobject_cast<QLabel*>(Control("lblCycleProps", 1))
      ->setText(QString::fromStdString("Cycle High Value (" + range + "):"));
  const int length = static_cast<int>(LeadingNumber(GetCyclePropDefault(k, 2)));
  for (int i = 0; i < 2; ++i) {
    QLineEdit* box = TextBox("txtCycleProps", i);
    LimitTypedLength(*box, length);
    if (NumericBox* binding = NumericBox::Of(box)) binding->SetRule(CycleBoundRule(k));
  }
  const CycleRanges& ranges = CyclePropRanges();
  SetText("txtCycleProps", 0, FormatDecimalDot(ranges.low[k]));
  SetText("txtCycleProps", 1, FormatDecimalDot(ranges.high[k]));
  SetText("txtCycleProps", 2, std::to_string(ranges.period[k]));
}

void PropertiesDialog::ValidateCyclePropText(int box, int k) {
  // The box's clamp to the property's range has run; its value goes into
  // the property's cycle triple. Nothing compares low and high.
  if (k < 0 || k >= kCycleRowCount) return;
  CycleRanges& ranges = CyclePropRanges();
  const double value = LeadingNumber(Text("txtCycleProps", box));
  switch (box) {
    case 0:
      ToSingle(value, ranges.low[k]);
      break;
    case 1:
      ToSingle(value, ranges.high[k]);
      break;
    case kCycleFramesBox:
      RoundToLong(value, ranges.period[k]);
      break;
    default:
      break;
  }
}

void PropertiesDialog::EnableCyclePropControls(bool on) {
  Control("lblCycleProp")->setEnabled(on);
  List("cboCycleProp")->setEnabled(on);
  for (int i = 0; i < 3; ++i) {
    Control("lblCycleProps", i)->setEnabled(on);
    TextBox("txtCycleProps", i)->setEnabled(on);
  }
}

}  // namespace ruvo
