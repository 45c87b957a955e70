/*
 * Asks for a file name to save under and keeps the properties and the stored folder in step with
 * the answer. The filter text is first turned into a NUL-separated list, and GetFilterItem walks
 * that list both to build Qt's filters and to pick out the chosen pair. The properties are input
 * and output at once: a shown dialog leaves Filter cut to one pair or cleared, so a caller sets it
 * again before the next call.
 */
#include "video/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringList>

#include "services/SettingsStore.h"

namespace ruvo {

namespace {

constexpr size_t kMaxFileChars = 1024;
constexpr size_t kMaxTitleChars = 512;

// The pairs of a NUL-separated filter list as Qt's name filters:
// "AVI Files" and "*.avi" give "AVI Files (*.avi)".
QStringList QtNameFilters(std::string_view padded) {
  QStringList filters;
  for (int32_t n = 1;; ++n) {
    const std::string item = clsFileIO::GetFilterItem(padded, n);
    if (item.empty()) break;
    const size_t nul = item.find('\0');
    const QString description = QString::fromStdString(item.substr(0, nul));
    QString patterns =
        nul == std::string::npos ? QString() : QString::fromStdString(item.substr(nul + 1));
    // Qt separates patterns by spaces: "*.avi;*.mpg" becomes "*.avi *.mpg".
    patterns.replace(';', ' ');
    filters << description + " (" + patterns + ")";
  }
  return filters;
}

}  // namespace

clsFileIO::clsFileIO() {
  InitDirectory = ReadSettingString("Video", "DefaultDirectory",
                                    GetSpecialFolderLocation(kSpecialFolderDocuments));
}

bool clsFileIO::VBGetSaveFileName(std::string& sFilename, std::string_view sFileTitle) {
  // sFileTitle is only measured; the window's title comes from DlgTitle.
  if (sFilename.size() > kMaxFileChars || sFileTitle.size() > kMaxTitleChars) return false;
  int32_t flags = (Flags & ~kFileDialogHookBits) | kFileDialogHideReadOnly;
  // The prompt appears when either this property or the bit in Flags asks for it.
  if (OverwritePrompt) flags |= kFileDialogOverwritePrompt;
  const std::string padded = GetPadFilter(Filter);

  QFileDialog dialog(OwnerHwnd, QString::fromStdString(DlgTitle));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (QGuiApplication::platformName() == "offscreen") {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
  }
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags & kFileDialogOverwritePrompt));
  const QStringList nameFilters = QtNameFilters(padded);
  if (!nameFilters.isEmpty()) {
    dialog.setNameFilters(nameFilters);
    // From 1-based to 0-based: 2 selects nameFilters[1], while 0 or a number past the end selects
    // the first.
    const int selected =
        FilterIndex >= 1 && FilterIndex <= nameFilters.size() ? FilterIndex - 1 : 0;
    dialog.selectNameFilter(nameFilters[selected]);
  }
  dialog.setDefaultSuffix(QString::fromStdString(DefaultExt));
  // A start name with a folder opens in that folder, as the system's dialog does.
  const QFileInfo start(QString::fromStdString(sFilename));
  // A bare name must not go through absolutePath, which would resolve it against the process's
  // current directory.
  const QString startFolder = sFilename.find('/') != std::string::npos
                                  ? start.absolutePath()
                                  : QString::fromStdString(InitDirectory);
  if (!startFolder.isEmpty()) dialog.setDirectory(startFolder);
  if (!start.fileName().isEmpty()) dialog.selectFile(start.fileName());

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    sFilename = std::string(1, '\0');
    Flags = 0;
    FilterIndex = 0;
    Filter = std::string(1, '\0');
    return false;
  }
  const QString chosen = QDir::cleanPath(dialog.selectedFiles().constFirst());
  sFilename = chosen.toStdString();
  const std::string title = QFileInfo(chosen).fileName().toStdString();
  Flags = flags;
  // indexOf gives -1 for a filter not in the list, so FilterIndex becomes 0 and Filter empty.
  FilterIndex = static_cast<int32_t>(nameFilters.indexOf(dialog.selectedNameFilter())) + 1;
  Filter = GetFilterItem(padded, FilterIndex);
  // Both sizes count UTF-8 bytes, so the cut is right for any name: "/videos/clip.avi" less the 8
  // bytes of "clip.avi" leaves "/videos/".
  InitDirectory = sFilename.substr(0, sFilename.size() - title.size());
  WriteSetting("Video", "DefaultDirectory", InitDirectory);
  return true;
}

std::string clsFileIO::GetPadFilter(std::string_view sFilter) {
  std::string padded(sFilter);
  for (char& c : padded) {
    if (c == ':' || c == '|') c = '\0';
  }
  return padded;
}

std::string clsFileIO::GetFilterItem(std::string_view filters, int32_t n) {
  // One NUL is what a cancelled dialog leaves in Filter. Without this test it would count as a
  // pair of two empty parts and give the filter " ()". The explicit length is needed because "\0"
  // alone converts to an empty view.
  if (filters == std::string_view("\0", 1) || n < 1) return {};
  size_t a = 0;
  for (;;) {
    // In each round a is the start of a pair, b the NUL inside it and c the NUL after it. For "AVI
    // Files|*.avi|All|*.*" and n = 2, b is 9 and c is 15; then a is 16, b is 19 and the rest is
    // returned. A description without a pattern has no b and ends the list.
    const size_t b = filters.find('\0', a);
    if (b == std::string_view::npos) return {};
    const size_t c = filters.find('\0', b + 1);
    if (n == 1) return std::string(filters.substr(a, c == std::string_view::npos ? c : c - a));
    if (c == std::string_view::npos) return {};
    a = c + 1;
    --n;
  }
}

std::string clsFileIO::GetSpecialFolderLocation(int32_t csidl) {
  QStandardPaths::StandardLocation location;
  switch (csidl) {
    case kSpecialFolderDesktop:
      location = QStandardPaths::DesktopLocation;
      break;
    case kSpecialFolderDocuments:
      location = QStandardPaths::DocumentsLocation;
      break;
    default:
      return {};
  }
  return QStandardPaths::writableLocation(location).toStdString();
}

clsFileIO& ProgramFileIO() {
  // The constructor reads the stored folder, so settings must be readable at the first call.
  static clsFileIO* instance = new clsFileIO();  // lives as long as the program
  return *instance;
}

}  // namespace ruvo
