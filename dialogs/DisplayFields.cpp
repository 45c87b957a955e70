// The display frame: the render-size and filter lists, the filter mask, the
// desktop-blend and blend boxes, the vertical-offset list, and the moves of
// the nine display values between the store, a template, the factory values
// and these controls.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "controls/DialogControls.h"
#include "controls/NumericBox.h"
#include "controls/WindowPlacement.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/DisplaySettings.h"
#include "services/RunState.h"

namespace ruvo {
namespace {

// An index of -1 marks a box that stands alone under its name; the others are numbered members of
// a control array. The lower limit is not kept here because it is 0 for every row.
struct DisplayBox {
  const char* name;
  int index;
  int16_t high;
};

// Whole numbers from 0; Up and Down step by one.
constexpr std::array<DisplayBox, 6> kDisplayBoxes = {{{"txtBlendMult", -1, 100},
                                                      {"txtFilterRGB", 0, 255},
                                                      {"txtFilterRGB", 1, 255},
                                                      {"txtFilterRGB", 2, 255},
                                                      {"txtDesktopBlend", 0, 99},
                                                      {"txtDesktopBlend", 1, 999}}};

constexpr int32_t kFactoryVertOffsetItem = 7;  // offset -2

}  // namespace

void PropertiesDialog::ConnectDisplayFields() {
  // The blend box gets its editing rule here, but TransferDisplayProps never moves its value: that
  // travels with the burst controls.
  for (const DisplayBox& b : kDisplayBoxes) {
    NumericBoxRule rule{KeyFilter::Digits, 0, 0, static_cast<float>(b.high), 1, 0, b.high};
    BindNumericBox(*TextBox(b.name, b.index), rule);
  }
  OnListClick(*List("cboFilterEffect"), [this] { cboFilterEffect_Click(); });
}

void PropertiesDialog::InitDisplayControls() {
  QComboBox* resolutions = List("cboResolution");
  {
    // Emptying the list changes its current index, so signals are held back to keep handlers from
    // running on an empty list. The blocker ends with this scope, before the refill.
    const QSignalBlocker quiet(resolutions);
    resolutions->clear();
  }
  for (const Resolution& r : ResList()) {
    AddListItem(*resolutions, QString::fromStdString(ResolutionItemText(r)));
  }
  QComboBox* offsets = List("cboVertOffset");
  // The offset items are fixed, so they are added only once and a repeated call keeps the
  // selection; the render sizes above are rebuilt on every call.
  if (offsets->count() == 0) {
    for (int32_t item = 0; item < kVertOffsetItemCount; ++item) {
      AddListItem(*offsets, QString::fromStdString(VertOffsetItemText(item)));
    }
  }
  RestoreFormPlacement(*this, kPlacementMain);
  setWindowTitle(PropertiesWindowCaption());
}

// Takes 64 bits because callers subtract kVertOffsetLowest from a 32-bit value read from the store
// or a template, and an extreme value there must not overflow before the range check.
void PropertiesDialog::SelectVertOffsetItem(int64_t item) {
  QComboBox* offsets = List("cboVertOffset");
  // The list refuses an item beyond its end itself; -1 would clear it.
  if (item >= 0) SetListIndex(*offsets, item);
}

// Operations 0, 1 and 2 read the store, the template or the factory values and go on to the shared
// filling code below the switch. Operations 3 and 4 go the other way, from the controls to the
// store or the template, and return early. Any other number does nothing.
void PropertiesDialog::TransferDisplayProps(int32_t operation) {
  QComboBox* offsets = List("cboVertOffset");
  DisplayValues values;
  switch (operation) {
    case 0:
      values = StoredDisplayValues();
      SelectVertOffsetItem(int64_t{values.DX_VertOffset} - kVertOffsetLowest);
      break;
    case 1:
      values = TemplateDisplayValues();
      SelectVertOffsetItem(int64_t{values.DX_VertOffset} - kVertOffsetLowest);
      break;
    case 2:
      // A reset writes the store right away, without waiting for Accept, and then shows the same
      // values.
      StoreFactoryDisplayValues();
      values = FactoryDisplayValues();
      SetListIndex(*offsets, kFactoryVertOffsetItem);
      break;
    case 3:
    case 4: {
      DisplayControlTexts texts;
      texts.resolutionItem = List("cboResolution")->currentText().toStdString();
      texts.filterIndex = List("cboFilterEffect")->currentIndex();
      for (int i = 0; i < 3; ++i) texts.mask[i] = Text("txtFilterRGB", i);
      for (int i = 0; i < 2; ++i) texts.desktop[i] = Text("txtDesktopBlend", i);
      texts.vertOffsetItem = offsets->currentText().toStdString();
      if (operation == 3) {
        StoreDisplayTexts(texts);
      } else {
        WriteTemplateDisplayTexts(texts);
      }
      return;
    }
    default:
      return;
  }
  QComboBox* resolutions = List("cboResolution");
  const int32_t resolution = ResolutionItemFor(values, resolutions->currentIndex());
  // Choosing the preset shows its mask; the stored mask then replaces it.
  SetListIndex(*List("cboFilterEffect"), values.DX_FilterIndex);
  SetText("txtFilterRGB", 0, std::to_string(values.DX_FilterMaskR));
  SetText("txtFilterRGB", 1, std::to_string(values.DX_FilterMaskG));
  SetText("txtFilterRGB", 2, std::to_string(values.DX_FilterMaskB));
  SetText("txtDesktopBlend", 0, std::to_string(values.DX_DesktopPercent));
  SetText("txtDesktopBlend", 1, std::to_string(values.DX_DesktopFrames));
  // A negative result leaves the render-size list on its present item.
  if (resolution >= 0) SetListIndex(*resolutions, resolution);
}

}  // namespace ruvo
