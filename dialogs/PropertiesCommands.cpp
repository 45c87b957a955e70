// The commands of the properties dialog: its File, Edit and Help menus, the
// preview, capture and video buttons, the "Play Sounds?" box, the filter
// list and the two hue-page tabs.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "controls/DialogControls.h"
#include "controls/HelpAndLinks.h"
#include "dialogs/DialogPreviewControl.h"
#include "dialogs/DialogTransfers.h"
#include "dialogs/FileChooser.h"
#include "dialogs/OpenedWindows.h"
#include "dialogs/PropertiesDialog.h"
#include "dialogs/SoundDialog.h"
#include "engine/FilterPresets.h"
#include "engine/ImageCapture.h"
#include "engine/PropertyCycling.h"
#include "info/AboutWindow.h"
#include "info/ProductIdentity.h"
#include "info/SystemDiagWindow.h"
#include "info/WebLinks.h"
#include "platform/MessageBox.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "templates/TemplateFile.h"

namespace ruvo {
namespace {

// These captions double as the preview's state: PreviewRunning() compares the button's text with
// the second one, so the text must be changed through ShowPreviewState().
constexpr const char* kPreviewCaption = "Preview";
constexpr const char* kStopPreviewCaption = "Stop Preview";

// "mailto:" + address + "?Subject=" + product with "%20" for each blank +
// "%20Feedback%20" + "&Body=": a feedback mail with an empty body.
std::string FeedbackLink() {
  std::string product = kProductTitle;
  std::string subject;
  for (char c : product) subject += c == ' ' ? std::string("%20") : std::string(1, c);
  return "mailto:" + SupportMailAddress().toStdString() + "?Subject=" + subject +
         "%20Feedback%20&Body=";
}

// Brings the box in line with the stored switch; only the exact text "1" ticks it, and a missing
// value counts as "0".
void ShowSoundSwitch(PropertiesDialog& dialog) {
  if (QCheckBox* sounds = dialog.CheckBox("chkPlaySounds")) {
    SetCheckValue(*sounds, ReadSettingString("SoundFX", "SoundFX_ON", "0") == "1" ? 1 : 0);
  }
}

}  // namespace

// Both actions capture this dialog, which must therefore outlive the chooser; it does, as
// ShowFileDialog() returns only after the chooser has closed.
TemplateActions PropertiesDialog::TemplateChoices() {
  return {[this] { return LoadTemplateIntoForm(*this); },
          [this] { return SaveTemplateFile(*this); }};
}

// The index is the item's number in kFileMenu, not a count of commands: the separators hold 1 and
// 4, which fall to the default and do nothing.
void PropertiesDialog::DoFileMenu(int index) {
  switch (index) {
    case 0:
      // On acceptance the chooser makes the file the current template and
      // loads it into the dialog.
      ShowFileDialog(true, true, "Select Template to Open", TemplateFileFilter(),
                     TemplateExtension(), TemplateChoices(), this);
      break;
    case 2:
      // Without a current template there is no file to write to, so the command turns into "Save
      // Template As...".
      if (CurrentTemplatePath().empty()) {
        DoFileMenu(3);
      } else {
        SaveTemplateFile(*this);
      }
      break;
    case 3:
      ShowFileDialog(false, true, "Enter or Select Template to Save", TemplateFileFilter(),
                     TemplateExtension(), TemplateChoices(), this);
      break;
    case 5:
      UnloadByCode();
      break;
    default:
      break;
  }
}

void PropertiesDialog::DoEditMenu(int index) {
  switch (index) {
    case 0:
      ShowSoundEffectsDialog(this);
      // The box shows a stored value, so it is read again once the sound dialog has returned.
      ShowSoundSwitch(*this);
      break;
    case 2: {
      const MessageAnswer answer = ShowMessageBox(
          kProductTitle,
          "Reset Factory Settings Confirmation\r\n\r\nDo you really want to reset the properties "
          "back to the factory settings?",
          MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No);
      // Nothing but a Yes resets; every other answer leaves the properties alone.
      if (answer == MessageAnswer::Yes) ResetFactorySettings(*this);
      break;
    }
    case 4:
      ShowAdvancedSettings(*this);
      // Runs however the advanced dialog was closed, since its result is not handed back.
      RefreshHueWheel();
      break;
    default:
      break;
  }
}

void PropertiesDialog::DoHelpMenu(int index) {
  switch (index) {
    case 0:
      ShowHelpContents();
      break;
    case 1:
      ShowHelpFinder();
      break;
    case 3:
      ShowDiagnostics();
      break;
    case 7:
      OpenUrl(FeedbackLink());
      break;
    case 8:
      OpenUrl(HomePageAddress().toStdString());
      break;
    case 9:
      OpenUrl(FaqPageAddress().toStdString());
      break;
    case 11: {
      // The About window's live preview cycles ranges of its own; the
      // dialog's ranges come back afterwards.
      const CycleRanges kept = CyclePropRanges();
      ShowAboutBox();
      // The ranges are shared state reached through a reference; kept is a copy, so the About
      // window cannot alter it.
      CyclePropRanges() = kept;
      break;
    }
    default:
      break;
  }
}

// The caption tells the present state, and the click asks for the opposite one.
void PropertiesDialog::cmdDispPreview_Click() { SetPreviewRunning(*this, !PreviewRunning()); }

bool PropertiesDialog::PreviewRunning() const {
  return Button("cmdDispPreview")->text() == kStopPreviewCaption;
}

void PropertiesDialog::ShowPreviewState(bool running) {
  Button("cmdDispPreview")->setText(running ? kStopPreviewCaption : kPreviewCaption);
  Button("cmdVideo")->setVisible(!running);
  // Capture buttons need both a running preview and the stored "1". The setting is read at each
  // call, so a change of it shows at the next start or stop of the preview.
  const bool capture = running && ReadSettingString("Advanced", "Adv_ScreenCapt", "0") == "1";
  for (int i = 0; i < 3; ++i) {
    QPushButton* button = Button("cmdCaptureImage", i);
    button->setVisible(capture);
    button->setEnabled(true);
  }
}

// Button 0 copies to the clipboard; buttons 1 and 2 save a bitmap, passing true and false. An
// empty returned path means that nothing was saved.
void PropertiesDialog::cmdCaptureImage_Click(int index) {
  if (index == 0) {
    CaptureImageToClipboard();
    return;
  }
  if (SaveScreenCaptureBitmap(index == 1).empty()) {
    ShowMessageBox(kProductTitle, "The preview image could not be saved to a bitmap file.",
                   MessageIcon::Warning);
  }
}

void PropertiesDialog::cmdVideo_Click() { ShowVideoWindow(*this); }

void PropertiesDialog::chkPlaySounds_Click() {
  // Any nonzero check value is stored as "1", so the text read back by ShowSoundSwitch() is one of
  // two.
  WriteSetting("SoundFX", "SoundFX_ON", CheckValue(*CheckBox("chkPlaySounds")) != 0 ? "1" : "0");
}

void PropertiesDialog::cboFilterEffect_Click() {
  // With nothing selected the index is -1 and is passed on as it is.
  SelectFilterEffect(List("cboFilterEffect")->currentIndex(), kFilterFromPreset, this);
}

void PropertiesDialog::cmdHueProps_Click(int index) { SelectHuePropsPage(index); }

}  // namespace ruvo
