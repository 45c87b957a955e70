// The sound-effects dialog "frmSoundFX" ("Sound Effect Settings"): the
// sound switch and one wave file for the launch and for each kind of burst,
// indexed by the sound code the rendering library reports. The dialog edits
// a private copy of the nine names and stores everything in section
// "SoundFX" only on OK; Cancel and the close box store nothing. The
// placement is stored under "General\SoundFX" on every close.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/SoundSettings.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace ruvo {

// Runs the file chooser for a wave file (open, no template action, title,
// file types, extension) and returns the chosen path, empty when cancelled.
using WaveFileChooser = std::function<std::string(
    std::string_view title, std::string_view fileTypes, std::string_view extension)>;

class SoundDialog : public QDialog {
  Q_OBJECT
 public:
  // chooseFile stands in for the file chooser (tests); empty uses ShowFileDialog.
  explicit SoundDialog(WaveFileChooser chooseFile = {}, QWidget* parent = nullptr);

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void FormLoad();
  void ShowEffect(int code);
  void TakeShownName();
  bool EffectChosen();
  void PlaySoundFile(const QString& name);
  void PickFile();
  void PutDefaults();
  // Stores the switch, the names and the multipliers in one update; false
  // (and the user told) when the settings file cannot take them.
  bool SaveSoundSettings();
  void ApplySoundSwitch();

  WaveFileChooser chooseFile_;
  std::array<std::string, kSoundCodeCount> names_;
  int shown_ = -1;

  QCheckBox* chkSoundOn_ = nullptr;
  QWidget* fraSounds_ = nullptr;
  QListWidget* lstEffectType_ = nullptr;
  QPushButton* cmdPlay_ = nullptr;
  QLineEdit* txtFile_ = nullptr;
  QPushButton* cmdPickFile_ = nullptr;
  QWidget* fraProps_ = nullptr;
  QLineEdit* txtAdv_[2] = {nullptr, nullptr};
};

// Shows the sound dialog modally over parent and returns when it has closed.
void ShowSoundEffectsDialog(QWidget* parent = nullptr);

}  // namespace ruvo
