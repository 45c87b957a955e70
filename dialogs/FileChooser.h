// The program's own file chooser "frmFileIO": a drive list, a folder list,
// the open folder's files of the chosen type, a type list and a file-name
// box. It serves two callers:
//  - templates (the properties dialog's File menu): accepting a choice makes
//    it the current template and loads it into the properties dialog (open)
//    or writes the dialog's template there (save), through TemplateActions;
//  - wave files (the sound dialog): accepting only hands back the path.
// Whatever it serves, it reopens in the folder of the last accepted choice
// (section "Template": "Path_Drive" and "Path_Dir") and where it was last
// closed ("General\Template").
//
// A name typed into the file-name box is taken in the open folder; a typed
// absolute path, or one in the home folder ("~/..."), stands for itself. A
// typed folder opens in the folder list instead of being chosen.
//
// A template that cannot be loaded or written leaves the chooser open: the
// current template stays what it was, and so do the properties dialog and
// the file on disk.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <string_view>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ruvo {

class DriveList;
class FileList;
class FolderList;

// What the chooser does with an accepted template; both work on the file
// that CurrentTemplatePath() names, tell the user themselves when they fail,
// and then return false with nothing changed.
struct TemplateActions {
  // Fills the properties dialog from the template and copies its advanced
  // and sound values into the store (LoadTemplateIntoForm).
  std::function<bool()> loadIntoForm;
  // Writes the properties dialog's template, replacing an existing file
  // whole or not at all (SaveTemplateFile).
  std::function<bool()> saveFile;
};

class FileChooser : public QDialog {
  Q_OBJECT
 public:
  explicit FileChooser(TemplateActions actions = {}, QWidget* parent = nullptr);

  // Input before the chooser is shown: open (choose an existing file) or
  // save (name a file), whether the file is a template to load or write,
  // the caption, the file types (description|pattern| pairs) and the
  // extension given to a saved name without a point.
  void FormLet(bool open, bool action, std::string title, std::string fileTypes,
               std::string fileExtension);

  // The result, readable after the chooser has closed.
  bool Accepted() const { return accepted_; }
  const std::string& FullFileName() const { return fullFileName_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  void FormLoad();
  void LoadFileTypes();
  // Opens a folder typed into the file-name box in the drive and folder lists.
  void OpenFolder(const QString& folder);
  void AcceptSelection();
  void Refuse(const std::string& message);
  bool RunTemplateAction(const std::string& path);

  TemplateActions actions_;
  bool open_ = true;
  bool action_ = false;
  std::string title_;
  std::string fileTypes_;
  std::string fileExtension_;
  bool accepted_ = false;
  std::string fullFileName_;
  bool loaded_ = false;

  DriveList* drvTemp_ = nullptr;
  FolderList* dirTemp_ = nullptr;
  QComboBox* cboTypes_ = nullptr;
  FileList* filTemp_ = nullptr;
  QLineEdit* txtFile_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdDismiss_ = nullptr;
  QPushButton* cmdHelp_ = nullptr;
  QComboBox* cboFilter_ = nullptr;
};

// Runs the chooser modally and returns the accepted path, or the empty text
// when it was cancelled.
std::string ShowFileDialog(bool open, bool action, std::string_view title,
                           std::string_view fileTypes, std::string_view fileExtension,
                           const TemplateActions& actions = {}, QWidget* parent = nullptr);

// The file types of the two callers.
inline constexpr std::string_view kWaveFileTypes = "Waveforms (*.wav)|*.wav|All Files (*.*)|*.*|";

}  // namespace ruvo
