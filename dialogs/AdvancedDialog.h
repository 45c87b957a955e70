// The advanced-settings dialog "frmAdvanced" ("Advanced Settings"): the
// values of settings section "Advanced" that the saver, the show engine,
// image capture and the video recorder read (frame delay, focal length,
// mouse moves, capture keys and files, the on-screen message, the hue wheel
// and its bubble, theme cycling over built-in themes and template files,
// monitors, product cycling), and a mirror of the properties dialog's
// theme-cycling switch.
//
// Its controls are the working copy: opening fills them from the store,
// Defaults puts factory values into them, OK stores every value and closes,
// Cancel and the close box close without storing. The placement is stored
// under "General\Advanced" on every close. Build one dialog per opening and
// show it with exec().
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ruvo {

class DriveList;
class FileList;
class FolderList;

// Draws the current hue-wheel layout (HueWheel()) into picture and shows the
// result in image.
using HueWheelPainter = std::function<void(QLabel& picture, QLabel& image)>;

class AdvancedDialog : public QDialog {
  Q_OBJECT
 public:
  // cycleThemes is the properties dialog's chkCycleThemes: shown on opening,
  // set on OK (nullptr: there is none to mirror). paintHueWheel draws the
  // dialog's wheel whenever its layout changes (empty: DrawHueWheel).
  explicit AdvancedDialog(QCheckBox* cycleThemes, HueWheelPainter paintHueWheel = {},
                          QWidget* parent = nullptr);

 protected:
  void done(int result) override;

 private:
  void BuildControls();
  void ConnectFields();
  void FormLoad();
  void LoadAdvancedSettings();
  void SaveAdvancedSettings();
  void RestoreTemplateSelection();
  void StoreTemplateSelection();
  void PutDefaults();
  void AcceptAndStore();

  int32_t GetThemeFlagsFromList() const;
  void SetThemeListFromFlags(int32_t flags);
  void ToggleThemeView();
  void ApplyThemeCyclingEnabling();
  void ApplyScreenCaptureEnabling();

  void CheckHueWheelBox(int index);
  void RedrawHueWheel();
  void UpdateMessagePreview();

  QLineEdit& Message(int index) const;
  QLineEdit& HueBox(int index) const;

  QCheckBox* cycleThemesSwitch_;
  HueWheelPainter paintHueWheel_;
  bool templateView_ = false;

  QWidget* fraDelay_ = nullptr;
  QWidget* fraScreenCapture_ = nullptr;
  QWidget* fraMessage_ = nullptr;
  QWidget* fraHueWheel_ = nullptr;
  QWidget* fraExtraCycleThemes_ = nullptr;
  QCheckBox* chkMouseM_ = nullptr;
  QCheckBox* chkScreenCapture_ = nullptr;
  QComboBox* cboCaptureImageBuffer_ = nullptr;
  QPlainTextEdit* txtScreenCapture_ = nullptr;
  QPlainTextEdit* messageText_ = nullptr;  // txtMessage(4)
  QPlainTextEdit* zeroText_ = nullptr;     // txtMessage(7)
  QComboBox* cboFont_ = nullptr;
  QLabel* lblMsgSubText_ = nullptr;
  QLabel* lblHueWheelInst1_ = nullptr;
  QLabel* picHueWheel_ = nullptr;
  QLabel* imgHueWheel_ = nullptr;
  QCheckBox* chkThemes_ = nullptr;
  QListWidget* lstThemes_ = nullptr;
  QPushButton* cmdToggleThemeView_ = nullptr;
  DriveList* drvTemplates_ = nullptr;
  FolderList* dirTemplates_ = nullptr;
  FileList* filTemplates_ = nullptr;
  QLabel* lblThemeNotes_ = nullptr;
  QComboBox* cboCycleStyle_ = nullptr;
  QComboBox* cboMultimonitor_ = nullptr;
  QCheckBox* chkDispThemeName_ = nullptr;
  QCheckBox* chkCycleProducts_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdDefaults_ = nullptr;
  QPushButton* cmdHelp_ = nullptr;
  QPushButton* cmdDismiss_ = nullptr;
};

}  // namespace ruvo
