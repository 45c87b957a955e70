#include "dialogs/FileChooser.h"

#include <fcntl.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>
#include <filesystem>

#include "controls/ControlHelpers.h"
#include "controls/DialogControls.h"
#include "controls/HelpAndLinks.h"
#include "controls/NumericBox.h"
#include "controls/Twips.h"
#include "controls/WindowPlacement.h"
#include "dialogs/FileBrowserLists.h"
#include "engine/PropertyCycling.h"
#include "platform/MessageBox.h"
#include "platform/ProgramPaths.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "templates/TemplateFile.h"

namespace ruvo {
namespace {

constexpr int32_t kHelpContext = 500;
constexpr std::string_view kTemplateSection = "Template";
constexpr int kFileNameLimit = 100;

// Whether a file named path could be created: a probe file of that name and
// a "0" (or, when such a file exists already, a further free name) is made
// empty and removed again. An existing file is never touched.
bool CanCreateFile(const std::string& path) {
  // For "/tmp/a.fwx" the names tried are "/tmp/a.fwx0", "/tmp/a.fwx0.1" and so on up to
  // "/tmp/a.fwx0.99"; when all 100 are taken the answer is false.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string probe = path + '0';
    if (attempt > 0) probe.append(1, '.').append(std::to_string(attempt));
    // O_EXCL makes open() fail with EEXIST instead of opening a file that is already there, so the
    // file removed below is the one made here.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      // An error such as a missing folder or a refused permission would meet the next name too, so
      // no further name is tried.
      return false;
    }
    // The result of close() is kept rather than returned at once, so that the probe is removed
    // even when closing reports an error.
    const bool closed = ::close(fd) == 0;
    return ::unlink(probe.c_str()) == 0 && closed;
  }
  return false;
}

// The path that the typed text names: an absolute path, or one in the home
// folder ("~" or "~/..."), as it is; anything else in the open folder.
std::string TypedPath(const std::string& folder, const std::string& typed) {
  if (typed == "~" || typed.starts_with("~/")) {
    return QDir::homePath().toStdString() + typed.substr(1);
  }
  return JoinPath(folder, typed);
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// The last part of a path, after its last "/".
std::string_view FileNameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

FileChooser::FileChooser(TemplateActions actions, QWidget* parent)
    : QDialog(parent), actions_(std::move(actions)) {
  SetUpDialogWindow(*this, "frmFileIO", "Select Template File");
  BuildControls();
  // The window ends five pixels below the file-name box. It is placed before
  // it is shown, so that the position is that of its frame, as it was stored.
  setFixedSize(PixelsFromTwipsX(7890), txtFile_->geometry().bottom() + 1 + 5);
  RestoreFormPlacement(*this, kPlacementTemplate);
}

void FileChooser::BuildControls() {
  auto label = [this](const char* name, const char* text, int32_t l, int32_t t, int32_t w,
                      int32_t h) { MakeControl<QLabel>(this, name, l, t, w, h)->setText(text); };
  label("lblDriveDir", "Drive / Directory:", 120, 60, 2715, 216);
  drvTemp_ = MakeControl<DriveList>(this, "drvTemp", 120, 300, 2715, 315);
  dirTemp_ = MakeControl<FolderList>(this, "dirTemp", 120, 660, 2715, 2565);
  label("lblTypes", "List Files of Type:", 3000, 60, 2715, 210);
  cboTypes_ = MakeControl<QComboBox>(this, "cboTypes", 3000, 300, 3675, 315);
  filTemp_ = MakeControl<FileList>(this, "filTemp", 3000, 660, 3675, 2625);
  // Holds until a type is selected; LoadFileTypes() selects the first one when the caller's text
  // has a complete pair.
  filTemp_->SetPattern("*.fwx");
  label("lblFilename", "File name:", 120, 3405, 1500, 210);
  txtFile_ = MakeControl<QLineEdit>(this, "txtFile", 1380, 3360, 5295, 300);
  LimitTypedLength(*txtFile_, kFileNameLimit);
  BindNumericBox(*txtFile_, {KeyFilter::Any});
  auto button = [this](const char* name, const char* text, int32_t top) {
    // The buttons share one column: 6840 + 960 = 7800, which ends 90 twips inside the width of
    // 7890 that FormLoad() gives the window.
    return MakeButton(this, name, text, 6840, top, 960, 330);
  };
  cmdOK_ = button("cmdOK", "OK", 300);
  cmdOK_->setDefault(true);
  cmdDismiss_ = button("cmdDismiss", "Cancel", 720);
  cmdHelp_ = button("cmdHelp", "&Help", 1320);
  // A hidden list whose row n holds the pattern for row n of cboTypes_; the type handler below
  // looks the pattern up by the row number.
  cboFilter_ = MakeControl<QComboBox>(this, "cboFilter", 6840, 2400, 960, 315);
  cboFilter_->setVisible(false);
  cboFilter_->setFocusPolicy(Qt::NoFocus);
  SetTabOrder({drvTemp_, dirTemp_, cboTypes_, filTemp_, txtFile_, cmdOK_, cmdDismiss_, cmdHelp_});

  const std::pair<QWidget*, int32_t> topics[] = {
      {drvTemp_, 510}, {dirTemp_, 515}, {cboTypes_, 520}, {filTemp_, 525}, {txtFile_, 530}};
  for (const auto& [control, id] : topics) SetHelpContextId(*control, id);
  InstallHelpKey(*this, kHelpContext);

  connect(drvTemp_, &DriveList::Changed, this,
          [this] { dirTemp_->SetPath(DriveList::CurrentFolderOf(drvTemp_->Drive())); });
  connect(dirTemp_, &FolderList::Changed, this, [this] { filTemp_->SetPath(dirTemp_->Path()); });
  OnListClick(*cboTypes_, [this] {
    const int index = cboTypes_->currentIndex();
    // Qt reports -1 while nothing is selected; the pattern then stays as it is.
    if (index >= 0 && index < cboFilter_->count())
      filTemp_->SetPattern(cboFilter_->itemText(index));
  });
  auto showName = [this](QListWidgetItem* item) {
    // The item is null when the list loses its current item, as when it is emptied; the name in
    // the box then survives.
    if (item) txtFile_->setText(item->text());
  };
  connect(filTemp_, &QListWidget::currentItemChanged, this, showName);
  // Clicking the item that is already current emits no currentItemChanged, so this connection
  // brings its name back after the user has typed over it.
  connect(filTemp_, &QListWidget::itemClicked, this, showName);
  connect(filTemp_, &QListWidget::itemDoubleClicked, this, [this, showName](QListWidgetItem* item) {
    showName(item);
    AcceptSelection();
  });
  connect(cmdOK_, &QPushButton::clicked, this, &FileChooser::AcceptSelection);
  connect(cmdDismiss_, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdHelp_, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });
}

// Also clears the last result, so that a cancelled run cannot hand back an earlier path.
void FileChooser::FormLet(bool open, bool action, std::string title, std::string fileTypes,
                          std::string fileExtension) {
  open_ = open;
  action_ = action;
  title_ = std::move(title);
  fileTypes_ = std::move(fileTypes);
  fileExtension_ = std::move(fileExtension);
  accepted_ = false;
  fullFileName_.clear();
}

void FileChooser::showEvent(QShowEvent* event) {
  // Show events can come more than once; the input and the stored folder are taken over at the
  // first one only.
  if (!loaded_) {
    loaded_ = true;
    FormLoad();
  }
  QDialog::showEvent(event);
}

void FileChooser::FormLoad() {
  setWindowTitle(ToQString(title_));
  const std::string drive = ReadSettingString(kTemplateSection, "Path_Drive", "");
  const std::string folder = ReadSettingString(kTemplateSection, "Path_Dir", "");
  if (!drive.empty()) {
    drvTemp_->SetDrive(ToQString(drive));
    if (!folder.empty()) dirTemp_->SetPath(ToQString(folder));
  }
  LoadFileTypes();
  drvTemp_->setFocus();
}

void FileChooser::LoadFileTypes() {
  // Description and pattern, each followed by "|"; a piece without its bar
  // ends the list, so the two lists always stay parallel.
  QSignalBlocker quiet(cboTypes_);
  cboTypes_->clear();
  cboFilter_->clear();
  const std::string_view types = fileTypes_;
  size_t start = 0;
  // "Waveforms (*.wav)|*.wav|All Files (*.*)|*.*|" has bars at 17, 23, 39 and 43: the first round
  // takes 0-16 and 18-22 and goes on at 24, the second ends at 44, the length, and two rows
  // result.
  while (start < types.size()) {
    const size_t descriptionEnd = types.find('|', start);
    if (descriptionEnd == std::string_view::npos) break;
    const size_t patternEnd = types.find('|', descriptionEnd + 1);
    if (patternEnd == std::string_view::npos) break;
    cboTypes_->addItem(ToQString(types.substr(start, descriptionEnd - start)));
    cboFilter_->addItem(
        ToQString(types.substr(descriptionEnd + 1, patternEnd - descriptionEnd - 1)));
    start = patternEnd + 1;
  }
  // Qt selects the first item added to an empty combo box by itself. Set back to -1 while signals
  // are blocked, the later move to 0 is a real change and is signalled.
  cboTypes_->setCurrentIndex(-1);
  quiet.unblock();
  cboTypes_->setCurrentIndex(cboTypes_->count() > 0 ? 0 : -1);
}

void FileChooser::Refuse(const std::string& message) {
  ShowMessageBox(kProductTitle, message, MessageIcon::Information);
  txtFile_->setFocus();
}

// The actions work on CurrentTemplatePath(), so the new path must be in place before the call and
// the previous one comes back on failure. An empty action counts as success.
bool FileChooser::RunTemplateAction(const std::string& path) {
  const std::string previous = CurrentTemplatePath();
  SetCurrentTemplatePath(path);
  const std::function<bool()>& action = open_ ? actions_.loadIntoForm : actions_.saveFile;
  if (!action || action()) return true;
  // The action has told the user; the choice can be made again.
  SetCurrentTemplatePath(previous);
  txtFile_->setFocus();
  return false;
}

void FileChooser::OpenFolder(const QString& folder) {
  // The drive's change opens its current folder first.
  drvTemp_->SetDrive(DriveList::DriveOf(folder));
  dirTemp_->SetPath(folder);
  txtFile_->clear();
  txtFile_->setFocus();
}

void FileChooser::AcceptSelection() {
  const std::string typed = txtFile_->text().toStdString();
  std::string path = TypedPath(dirTemp_->Path().toStdString(), typed);
  const bool blank = TrimBlanks(typed).empty();
  if (!blank && IsFolder(path)) {
    OpenFolder(QDir::cleanPath(ToQString(path)));
    return;
  }
  if (open_) {
    if (blank || !FileExists(path)) {
      Refuse("Please select an existing file.");
      return;
    }
  } else {
    if (blank) {
      Refuse("Please enter a file name.");
      return;
    }
    if (!CanCreateFile(path)) {
      Refuse("Please enter a valid path and file.");
      return;
    }
    // Only the file's own name decides: a point in a folder's name does not.
    if (FileNameOf(path).find('.') == std::string_view::npos) path += "." + fileExtension_;
  }
  if (action_ && !RunTemplateAction(path)) return;
  accepted_ = true;
  fullFileName_ = path;
  // The next opening shows the folder of this file, also of one typed with
  // its folders.
  const QString folder = QDir::cleanPath(QFileInfo(ToQString(path)).absolutePath());
  WriteSetting(kTemplateSection, "Path_Drive", DriveList::DriveOf(folder).toStdString());
  WriteSetting(kTemplateSection, "Path_Dir", folder.toStdString());
  accept();
}

// QDialog leads accept(), reject() and the close box through here, so the placement is saved after
// a cancel as well.
void FileChooser::done(int result) {
  SaveFormPlacement(*this, kPlacementTemplate);
  QDialog::done(result);
}

std::string ShowFileDialog(bool open, bool action, std::string_view title,
                           std::string_view fileTypes, std::string_view fileExtension,
                           const TemplateActions& actions, QWidget* parent) {
  FileChooser chooser(actions, parent);
  chooser.FormLet(open, action, std::string(title), std::string(fileTypes),
                  std::string(fileExtension));
  chooser.exec();
  return chooser.Accepted() ? chooser.FullFileName() : std::string();
}

}  // namespace ruvo
