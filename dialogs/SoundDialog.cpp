/*
 * Lets the user choose a sound file for each effect, the sound switch and two multipliers, and
 * stores them when OK is pressed. The constructor first builds and connects the controls and then
 * loads the stored settings into them. The file names are edited in a working copy, names_, while
 * the file box shows the name of the effect numbered shown_. What the box holds must be taken back
 * into names_ before another effect is shown or the settings are saved. Cancel drops the working
 * copy, but the window's placement is kept either way.
 */
#include "dialogs/SoundDialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "controls/ControlHelpers.h"
#include "controls/DialogControls.h"
#include "controls/HelpAndLinks.h"
#include "controls/NumericBox.h"
#include "controls/SpinButton.h"
#include "controls/Twips.h"
#include "controls/WindowPlacement.h"
#include "dialogs/FileChooser.h"
#include "engine/PropertyCycling.h"
#include "platform/MessageBox.h"
#include "platform/ProgramPaths.h"
#include "platform/SoundPlayer.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"

namespace ruvo {
namespace {

// The topic for the dialog as a whole, used by the help key and the Help button; single controls
// have their own numbers.
constexpr int32_t kHelpContext = 450;

// The two multiplier boxes: setting, spin range and step, design text.
struct MultiplierBox {
  std::string_view key;
  int16_t low;
  // Stands in the box only from building until FormLoad puts the stored value there.
  std::string_view designText;
  // What the Defaults button puts in the box. For the second row it differs from the design text:
  // 1600 against 9999.
  std::string_view factoryText;
  int32_t helpId;
};
// The row number is also the index of txtAdv and spnAdv, and FormLoad takes row 0 to be the
// frequency when it picks a default, so the rows cannot simply be swapped.
constexpr std::array<MultiplierBox, 2> kMultipliers = {{
    {kSoundFreqMultKey, 100, "1000", "1000", 475},
    {kSoundSterMultKey, 0, "9999", "1600", 476},
}};
// Upper limit of both boxes; its four digits are why SetupSpinBox is given a length of 4.
constexpr int16_t kMultiplierHigh = 9999;
constexpr int16_t kMultiplierStep = 50;

// The first note: folder, that of the factory sounds, where a bare file
// name is looked for. A folder too long for the line is shortened in its middle;
// the note's tooltip holds it whole.
QString SoundFolderNote(const QLabel& notes, const QString& folder) {
  const QString before = QStringLiteral("1.  Sound files are located in ");
  const QString after = QStringLiteral(".");
  const QFontMetrics metrics(notes.font());
  // The folder gets what the fixed words leave: in a label 400 pixels wide with 180 for the words,
  // 220 remain. The label must already have its final size and font when this is measured.
  const int room = notes.contentsRect().width() - metrics.horizontalAdvance(before + after);
  return before + metrics.elidedText(folder, Qt::ElideMiddle, room) + after;
}

}  // namespace

SoundDialog::SoundDialog(WaveFileChooser chooseFile, QWidget* parent)
    : QDialog(parent), chooseFile_(std::move(chooseFile)) {
  SetUpDialogWindow(*this, "frmSoundFX", "Sound Effect Settings");
  // Tests the member, since the parameter has been moved from. An empty chooser means the ordinary
  // file dialog with this window as its parent; a caller may pass another to supply the name in
  // its own way.
  if (!chooseFile_) {
    chooseFile_ = [this](std::string_view title, std::string_view types, std::string_view ext) {
      return ShowFileDialog(true, false, title, types, ext, {}, this);
    };
  }
  // The controls have to exist and be connected before FormLoad, which looks some of them up by
  // name and relies on the switch's signal.
  BuildControls();
  FormLoad();
}

void SoundDialog::BuildControls() {
  setFixedSize(RectFromTwips(0, 0, 6915, 4245).size());
  fraSounds_ = MakeControl<QGroupBox>(this, "fraSounds", 60, 60, 5595, 3090);
  // A child of the dialog and not of the frame it lies on, so that disabling the frame's controls
  // leaves the switch usable. It is raised and fills its own background to cover the frame's edge.
  chkSoundOn_ = MakeControl<QCheckBox>(this, "chkSoundOn", 180, 60, 2400, 240);
  chkSoundOn_->setText("Sound Effects Enabled");
  chkSoundOn_->setAutoFillBackground(true);
  chkSoundOn_->raise();

  auto* burstTypes = MakeControl<QLabel>(fraSounds_, "lblBurstTypes", 120, 270, 4632, 216);
  burstTypes->setText("Zarurovev Burst Types:");
  lstEffectType_ = MakeControl<QListWidget>(fraSounds_, "lstEffectType", 120, 480, 4620, 1035);
  cmdPlay_ = MakeControl<QPushButton>(fraSounds_, "cmdPlay", 4860, 480, 600, 600);
  cmdPlay_->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
  cmdPlay_->setIconSize(cmdPlay_->size() * 0.6);
  auto* fileLabel = MakeControl<QLabel>(fraSounds_, "lblFile", 120, 1665, 852, 240);
  fileLabel->setText("Filename:");
  txtFile_ = MakeControl<QLineEdit>(fraSounds_, "txtFile", 960, 1620, 3780, 300);
  txtFile_->setReadOnly(true);
  // Tab passes over the read-only box, but a click still gives it the focus, which it needs for
  // the Delete key to reach eventFilter.
  txtFile_->setFocusPolicy(Qt::ClickFocus);
  cmdPickFile_ = MakeButton(fraSounds_, "cmdPickFile", "...", 4860, 1620, 600, 300);
  QFont bold = cmdPickFile_->font();
  bold.setBold(true);
  cmdPickFile_->setFont(bold);

  auto* props = MakeControl<QGroupBox>(fraSounds_, "fraProps", 120, 1980, 5355, 1020);
  props->setTitle("Sound Effect Properties");
  fraProps_ = props;
  const char* captions[] = {"Frequency Multiplier (100 - 9999, 1000 = Normal):",
                            "Stereo Separation (0 - 9999, 0 = None, 9999 = Max.):"};
  for (int i = 0; i < 2; ++i) {
    const int32_t top = 240 + 360 * i;
    auto* label =
        MakeControl<QLabel>(props, ToQString(ControlName("lblAdv", i)), 120, top + 45, 4200, 240);
    label->setText(captions[i]);
    txtAdv_[i] =
        MakeControl<QLineEdit>(props, ToQString(ControlName("txtAdv", i)), 4380, top, 660, 315);
    txtAdv_[i]->setText(ToQString(kMultipliers[i].designText));
    auto* spin =
        MakeControl<SpinButton>(props, ToQString(ControlName("spnAdv", i)), 5040, top, 192, 315);
    SetHelpContextId(*txtAdv_[i], kMultipliers[i].helpId);
    (void)spin;
  }
  // Everything in the sound frame starts disabled; the switch enables it.
  for (QWidget* control : fraSounds_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Needed even though the switch has a handler: a new check box is unchecked, so loading a
    // switch that is off changes no state and sends no signal to disable anything.
    if (!control->objectName().isEmpty()) control->setEnabled(false);
  }
  // The loop above reaches direct children only; the controls inside the properties box are left
  // to this call.
  EnableContainerControls(*fraProps_, false);

  auto* note = MakeControl<QGroupBox>(this, "fraNote", 60, 3180, 5595, 1020);
  note->setTitle("Notes:");
  auto* notes = MakeControl<QLabel>(note, "lblNotes", 120, 240, 5430, 720);
  // A placeholder that FormLoad replaces once the sound folder is known.
  notes->setText("1.  Notes are set at Run - Time.");
  notes->setWordWrap(true);

  auto button = [this](const char* name, const char* text, int32_t top) {
    return MakeButton(this, name, text, 5880, top, 960, 330);
  };
  QPushButton* ok = button("cmdOK", "OK", 156);
  ok->setDefault(true);
  QPushButton* defaults = button("cmdDefaults", "&Defaults", 540);
  QPushButton* dismiss = button("cmdDismiss", "Cancel", 1020);
  QPushButton* help = button("cmdHelp", "&Help", 1500);
  SetTabOrder({chkSoundOn_, lstEffectType_, cmdPlay_, txtFile_, cmdPickFile_, txtAdv_[0],
               txtAdv_[1], ok, defaults, dismiss, help});

  const std::pair<QWidget*, int32_t> topics[] = {{chkSoundOn_, 451},
                                                 {lstEffectType_, 455},
                                                 {txtFile_, 460},
                                                 {cmdPlay_, 465},
                                                 {cmdPickFile_, 470}};
  for (const auto& [control, id] : topics) SetHelpContextId(*control, id);
  InstallHelpKey(*this, kHelpContext);

  connect(chkSoundOn_, &QCheckBox::stateChanged, this, &SoundDialog::ApplySoundSwitch);
  OnListClick(*lstEffectType_, [this] { ShowEffect(lstEffectType_->currentRow()); });
  // Plays what the file box shows, without the check the play button makes, because the double
  // click is itself on an effect.
  connect(lstEffectType_, &QListWidget::itemDoubleClicked, this,
          [this] { PlaySoundFile(txtFile_->text()); });
  lstEffectType_->installEventFilter(this);
  txtFile_->installEventFilter(this);
  connect(cmdPlay_, &QPushButton::clicked, this, [this] {
    if (EffectChosen()) PlaySoundFile(txtFile_->text());
  });
  connect(cmdPickFile_, &QPushButton::clicked, this, &SoundDialog::PickFile);
  connect(defaults, &QPushButton::clicked, this, &SoundDialog::PutDefaults);
  connect(ok, &QPushButton::clicked, this, [this] {
    // The name on show is only in the file box until now; without this step a file just picked for
    // the current effect would not be saved.
    TakeShownName();
    // When the file cannot take them, the user is told and the dialog stays
    // open with what was chosen.
    if (SaveSoundSettings()) accept();
  });
  connect(dismiss, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });
}

void SoundDialog::FormLoad() {
  RestoreFormPlacement(*this, kPlacementSoundFX);
  lstEffectType_->clear();
  // Rows are added in the order of kSoundKinds, so a row number can serve directly as the index
  // into names_.
  for (const SoundKind& kind : kSoundKinds) lstEffectType_->addItem(ToQString(kind.listText));
  auto* notes = findChild<QLabel*>("lblNotes");
  const QString soundFolder = ToQString(ProgramDataFolder());
  notes->setText(SoundFolderNote(*notes, soundFolder) +
                 "\n2.  Sounds are played using the SDL audio library.\n"
                 "3.  You can create and/or use your own sound files.");
  notes->setToolTip(soundFolder);
  bool soundOn = false;
  LoadSoundSettings(soundOn, names_);
  for (int i = 0; i < 2; ++i) {
    auto* spin = findChild<SpinButton*>(ToQString(ControlName("spnAdv", i)));
    BindNumericBox(*txtAdv_[i],
                   {KeyFilter::Digits, kClampWhole, static_cast<float>(kMultipliers[i].low),
                    kMultiplierHigh, kMultiplierStep, kMultipliers[i].low, kMultiplierHigh},
                   spin);
    SetupSpinBox(*txtAdv_[i], *spin, kMultipliers[i].low, kMultiplierHigh, 4, kMultiplierStep);
  }
  for (int i = 0; i < 2; ++i) {
    // Follows the binding and the spin set-up of both boxes and replaces the design text. A
    // setting that is not stored falls back to the default for its row.
    txtAdv_[i]->setText(ToQString(
        ReadSettingString(kSoundSection, kMultipliers[i].key,
                          std::to_string(i == 0 ? kSoundFreqMultDefault : kSoundSterMultDefault))));
  }
  // If the stored switch is on, the state changes here and ApplySoundSwitch runs.
  SetCheckValue(*chkSoundOn_, soundOn ? 1 : 0);
  // No effect is shown until the user picks one. Set through the view, "no
  // current item" also holds when the focus enters the list, which would
  // otherwise make the first item current unseen (showing its file) and
  // send Down on to the second.
  lstEffectType_->setCurrentIndex(QModelIndex());
  // With -1 no effect owns the text in the file box, and TakeShownName leaves names_ alone.
  shown_ = -1;
  txtFile_->clear();
}

void SoundDialog::ApplySoundSwitch() {
  EnableContainerControls(*fraSounds_, chkSoundOn_->checkState() == Qt::Checked);
  EnableContainerControls(*fraProps_, false);
}

// Copies the file box into the working copy, trimmed at the ends. An emptied box is stored as an
// empty name.
void SoundDialog::TakeShownName() {
  if (shown_ >= 0) names_[static_cast<size_t>(shown_)] = TrimmedText(txtFile_->text());
}

void SoundDialog::ShowEffect(int code) {
  if (code < 0 || code >= kSoundCodeCount) return;
  // Must come before shown_ changes. Going from effect 2 to 5, the text is first stored in
  // names_[2]; in the other order it would overwrite names_[5].
  TakeShownName();
  shown_ = code;
  txtFile_->setText(ToQString(names_[static_cast<size_t>(shown_)]));
}

// Guards the actions that need an effect. On failure it tells the user and moves the focus to the
// list, where the choice is made.
bool SoundDialog::EffectChosen() {
  if (shown_ >= 0) return true;
  ShowMessageBox(kProductTitle, "Please select an Effect Type.", MessageIcon::Information);
  lstEffectType_->setFocus();
  return false;
}

void SoundDialog::PlaySoundFile(const QString& name) {
  // The show engine finds sound files the same way.
  const std::string path = ResolveSoundPath(name.toStdString());
  // A name that resolves to no path is passed over in silence.
  if (path.empty()) return;
  ActiveSoundPlayer().Play(path, kSoundFileName | kSoundAsync);
}

void SoundDialog::PickFile() {
  if (!EffectChosen()) return;
  // A cancelled chooser keeps the name the effect had.
  const std::string chosen =
      chooseFile_("Select Special Effects Audio File", kWaveFileTypes, "wav");
  // Changes the box alone; the name enters names_ when another effect is shown or OK is pressed.
  if (!chosen.empty()) txtFile_->setText(ToQString(chosen));
}

// Resets the switch to off and the two multipliers, leaving the file names as they are. Nothing is
// stored until OK.
void SoundDialog::PutDefaults() {
  SetCheckValue(*chkSoundOn_, 0);
  for (int i = 0; i < 2; ++i) txtAdv_[i]->setText(ToQString(kMultipliers[i].factoryText));
}

// The batch has to exist before the first write and is committed after the last. The result tells
// the OK handler whether it may close the dialog.
bool SoundDialog::SaveSoundSettings() {
  SettingsWriteBatch batch;
  WriteSetting(kSoundSection, kSoundSwitchKey, CheckValue(*chkSoundOn_) != 0 ? "1" : "0");
  for (size_t code = 0; code < kSoundKinds.size(); ++code) {
    WriteSetting(kSoundSection, kSoundKinds[code].key, names_[code]);
  }
  for (int i = 0; i < 2; ++i) {
    WriteSetting(kSoundSection, kMultipliers[i].key, txtAdv_[i]->text().toStdString());
  }
  return CommitSettingsOrTell(batch);
}

bool SoundDialog::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == lstEffectType_ || watched == txtFile_) && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    // Delete in the list or in the file box empties the name shown, not the list row. Returning
    // true ends the event here, so neither control handles the key itself.
    txtFile_->clear();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Both accept and reject end in done, so the placement is saved after OK and after Cancel alike.
void SoundDialog::done(int result) {
  SaveFormPlacement(*this, kPlacementSoundFX);
  QDialog::done(result);
}

void ShowSoundEffectsDialog(QWidget* parent) {
  // The empty chooser selects the ordinary file dialog. exec returns once the dialog is closed, so
  // the local object lives long enough.
  SoundDialog dialog({}, parent);
  dialog.exec();
}

}  // namespace ruvo
