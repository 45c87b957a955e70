#include "video/VideoRecording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/ControlHelpers.h"
#include "engine/ApplyTemplate.h"
#include "engine/DialogPreviewShow.h"
#include "engine/FramePresentation.h"
#include "engine/FrameView.h"
#include "engine/PerfStats.h"
#include "engine/PropertySet.h"
#include "engine/RenderSurfaceSetup.h"
#include "engine/ShowLoop.h"
#include "engine/ThemeCycling.h"
#include "engine/ThemeNames.h"
#include "platform/AsciiText.h"
#include "platform/MessageBox.h"
#include "platform/ProgramPaths.h"
#include "platform/SafeFile.h"
#include "services/NumberText.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"
#include "video/BitmapHeader.h"
#include "video/CodecDialog.h"
#include "video/VideoFrameWriter.h"
#include "video/VideoWindow.h"

namespace ruvo {

namespace {

// The remembered options by key, in their stored order; a null field is
// one of the four block values, which are always 0.
struct RememberedOption {
  const char* key;
  int32_t VideoCompressionOptions::*field;
};
constexpr std::array<RememberedOption, 11> kRememberedOptions = {{
    {"DefaultParms_cbFormat", nullptr},
    {"DefaultParms_cbParms", nullptr},
    {"DefaultParms_dwBytesPerSecond", &VideoCompressionOptions::dwBytesPerSecond},
    {"DefaultParms_dwFlags", &VideoCompressionOptions::dwFlags},
    {"DefaultParms_dwInterleaveEvery", &VideoCompressionOptions::dwInterleaveEvery},
    {"DefaultParms_dwKeyFrameEvery", &VideoCompressionOptions::dwKeyFrameEvery},
    {"DefaultParms_dwQuality", &VideoCompressionOptions::dwQuality},
    {"DefaultParms_fccHandler", &VideoCompressionOptions::fccHandler},
    {"DefaultParms_fccType", &VideoCompressionOptions::fccType},
    {"DefaultParms_lpFormat", nullptr},
    {"DefaultParms_lpParms", nullptr},
}};

constexpr int32_t kRecordingRunOut = 300;
constexpr const char* kWriteErrorMessage = "There was an error writing the file.";

// The count a black-frame box shows: its value, rounded, as a count of
// frames (a 16-bit whole number, none below 0).
int32_t BlackFrames(const QLineEdit& box) {
  int32_t value = 0;
  RoundToLong(LeadingNumber(box.text().toStdString()), value);
  return ClampLong(value, 0, INT16_MAX);
}

// True while the work file's name still names the open work file (and not
// something put in its place).
bool WorkFileStillNamed(const VideoRecordingState& state) {
  struct stat opened {};
  struct stat named {};
  return state.workFile >= 0 && ::fstat(state.workFile, &opened) == 0 &&
         ::lstat(state.workFilePath.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// True when a and b are one folder: the same folder on the same device, or,
// where either is missing, the same path once links and dots are resolved.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  std::error_code ignored;
  return std::filesystem::weakly_canonical(a, ignored) ==
         std::filesystem::weakly_canonical(b, ignored);
}

}  // namespace

bool NamesWorkFile(const std::string& videoFolder, const std::string& path) {
  const std::filesystem::path file(path);
  if (AsciiLower(file.filename().string()) != AsciiLower(kVideoWorkFileName)) return false;
  const auto folderOf = [](const std::filesystem::path& folder) {
    return folder.empty() ? std::filesystem::path(".") : folder;
  };
  return SameFolder(folderOf(file.parent_path()), folderOf(videoFolder));
}

VideoRecordingState& VideoRecording() {
  static VideoRecordingState state;
  return state;
}

VideoCompressionOptions LoadCompressionOptions() {
  VideoCompressionOptions options;
  for (const RememberedOption& option : kRememberedOptions) {
    const int32_t value = ReadSettingLong("Video", option.key, 0);
    if (option.field) options.*option.field = value;
  }
  return options;
}

void StoreCompressionOptions(const VideoCompressionOptions& options) {
  for (const RememberedOption& option : kRememberedOptions) {
    WriteSetting("Video", option.key, option.field ? options.*option.field : 0);
  }
}

void ClearCompressionOptions() { StoreCompressionOptions(VideoCompressionOptions{}); }

int32_t RecordingFrameBudget(int32_t showFrames) {
  return std::max(kRecordingRunOut, showFrames - kRecordingRunOut);
}

std::string PerThemeFileName(std::string_view widthText, std::string_view heightText,
                             int32_t frames, std::string_view themeName) {
  std::string name = kProductTitle;
  name += "_w";
  name += widthText;
  name += "_h";
  name += heightText;
  name += "_f" + std::to_string(frames) + "_";
  for (const char c : themeName) {
    if (c != ':') name += c;
  }
  std::replace(name.begin(), name.end(), ' ', '_');
  return name + ".AVI";
}

std::string VideoThemeCycle::Next(bool first) {
  // The list is built anew at every call, from what is stored now.
  const std::vector<int32_t> codes =
      BuildThemeCycleCodes(ReadSettingLong("Advanced", "Adv_ThemeFlags", 16169981),
                           ReadSettingLong("Advanced", "Adv_TempFileCount", 0));
  position_ = first ? 0 : position_ + 1;
  if (position_ >= static_cast<int32_t>(codes.size())) return {};
  const float multiplier = ReadSettingSingle("Advanced", "Adv_PerfMult", 1);
  const int32_t code = codes[position_];
  if (code >= kFirstTemplateCode) {
    const std::string file =
        ReadSettingString("Advanced", TemplateFileKey(code - kFirstTemplateCode), "");
    const std::string folder = ReadSettingString("Advanced", "Adv_TempDirectory", "");
    ApplyTemplateFile(TemplateCyclePath(folder, file), false);
    LoadFireworksProps(0, multiplier, PerfMult());
    return file;
  }
  LoadFireworksProps(code + 1, multiplier, PerfMult());
  return std::string(ThemeDisplayName(code + 1));
}

// The recording controller of the video window.

void VideoWindow::cmdDispPreview_Click() {
  if (recording_) {
    StopRecording();
  } else {
    StartRecording();
  }
}

// A stop takes effect when the running show returns: the file so far is
// finished under its name, without closing frames.
void VideoWindow::StopRecording() {
  stopRequested_ = true;
  StopFlag() = true;
}

void VideoWindow::StartRecording() {
  VideoRecordingState& state = VideoRecording();
  state.framesPerSecond = cboFPS_->currentIndex() + 1;
  state.framesWritten = 0;
  showFrames_ = CalcTotalFrames();
  state.targetFrameCount = showFrames_;
  DisplayMode() = kDisplayModeDialog;
  stopRequested_ = false;
  const int32_t leadIn = BlackFrames(*txtBlackFrames_[0]);
  const int32_t closing = BlackFrames(*txtBlackFrames_[1]);
  // The preview picture takes the frame size first, so that the render
  // surface is exactly one video frame.
  ClampFrameSize();
  SizePreviewToImage();
  StartRecordingDisplay();
  state.cycleThemes = chkCycleThemes_->checkState() == Qt::Checked;
  if (state.cycleThemes) {
    RecordThemes(leadIn, closing);
  } else {
    RecordOneFile(leadIn, closing);
  }
  if (closeWhenDone_) {
    closeWhenDone_ = false;
    cmdClose_Click();
  }
}

void VideoWindow::RecordOneFile(int32_t leadIn, int32_t closing) {
  if (RefuseWorkFileName(targetFile_)) return;
  VideoRecordingState& state = VideoRecording();
  state.currentFilePath = targetFile_;
  if (!OpenVideoFile(true)) return;
  state.targetFrameCount = showFrames_ + leadIn;
  WriteBlankFrames(leadIn);
  SetRecordingMode(true, false);
  // A show that reached its target gets its closing frames; one that was
  // stopped, or whose shells died out first, is finished as it is.
  if (!stopRequested_ && state.framesWritten == state.targetFrameCount) {
    state.targetFrameCount += closing;
    WriteBlankFrames(closing);
  }
  FinishVideoFile(true, targetFile_);
}

void VideoWindow::RecordThemes(int32_t leadIn, int32_t closing) {
  VideoRecordingState& state = VideoRecording();
  std::string name = NextVideoTheme(true);
  StopFlag() = false;
  if (name.empty()) return;
  bool ok = OpenVideoFile(true);
  while (!name.empty() && ok && !StopFlag() && !stopRequested_) {
    const std::string path =
        JoinPath(videoFolder_,
                 PerThemeFileName(txtWidth_->text().toStdString(), txtHeight_->text().toStdString(),
                                  showFrames_ + leadIn + closing, name));
    txtVideoFile_->setText(QString::fromStdString(path));
    txtVideoFile_->repaint();
    state.currentFilePath = path;
    state.framesWritten = 0;
    state.targetFrameCount = showFrames_ + leadIn;
    WriteBlankFrames(leadIn);
    // A theme whose shells die out before its file is full runs again into
    // the same file until it is, so every file holds the frames its name
    // says; a run that adds no frame ends it short.
    int32_t before = -1;
    while (!stopRequested_ && state.file && state.file->Error().empty() &&
           state.framesWritten < state.targetFrameCount && state.framesWritten > before) {
      before = state.framesWritten;
      SetRecordingMode(true, true);
    }
    if (stopRequested_) {
      FinishVideoFile(true, path);
      break;
    }
    if (state.framesWritten == state.targetFrameCount) {
      state.targetFrameCount += closing;
      WriteBlankFrames(closing);
    }
    ok = FinishVideoFile(false, path);
    StopFlag() = false;
    if (!ok) break;
    name = NextVideoTheme(false);
    if (!name.empty()) ok = OpenVideoFile(false);
  }
  SetRecordingMode(false, false);
  StopFlag() = false;
  Beep();
}

void VideoWindow::StartRecordingDisplay() {
  LoadDisplayProps(picPreview_, false, 1.0f);
  LoadPropsInitDX();
  VideoEstimateStartTick() = 0;
}

bool VideoWindow::OpenVideoFile(bool ask) {
  VideoRecordingState& state = VideoRecording();
  state.workFilePath = JoinPath(videoFolder_, kVideoWorkFileName);
  // The reason is taken by value: the writer's own text goes with it.
  auto fail = [this](const std::string reason) {
    DiscardWorkFile();
    ReportWriteError(reason);
    return false;
  };
  if (!MakeDefaultVideoFolder()) {
    return fail("The folder \"" + videoFolder_ + "\" cannot be created (" + std::strerror(errno) +
                ").");
  }
  // The work file is made first, so that a folder that cannot take it is
  // reported before the user is asked for a codec. It is made once, new and
  // never through a link (a leftover, or a link put in its place, goes
  // first; a link's target is never touched), with the permissions of any
  // new file of the user's, and the whole recording is written through this
  // one descriptor.
  ::unlink(state.workFilePath.c_str());
  state.workFile =
      ::open(state.workFilePath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (state.workFile < 0) {
    return fail("The file \"" + state.workFilePath + "\" cannot be created (" +
                std::strerror(errno) + ").");
  }
  const QSize size = ClampFrameSize();
  clsBitmap& bitmap = VideoBitmap();
  bitmap.SetupImageProps(size.width(), size.height());
  const RenderSurface& surface = Surface();
  if (surface.RenderWidth != bitmap.Width() || surface.RenderHeight != bitmap.Height()) {
    return fail("The preview picture could not take the frame size of " +
                std::to_string(size.width()) + " x " + std::to_string(size.height()) + ".");
  }

  const int32_t framesPerSecond = ClampLong(state.framesPerSecond, 1, 30);
  if (ask) {
    state.options = LoadCompressionOptions();
    const bool accepted = ChooseVideoCompression(
        this, state.options, {bitmap.Width(), bitmap.Height(), framesPerSecond});
    activateWindow();
    if (!accepted) {
      DiscardWorkFile();
      return false;
    }
  }
  state.file = std::make_unique<AviWriter>();
  const AviStreamFormat format{bitmap.PointerToBitmapInfo(), bitmap.SizeBitmapInfo(),
                               framesPerSecond};
  if (!state.file->Open(state.workFile, format, state.options)) {
    return fail(state.file->Error());
  }
  if (ask) StoreCompressionOptions(state.options);
  return true;
}

void VideoWindow::SetRecordingMode(bool recording, bool cycleThemes) {
  StopFlag() = false;
  recording_ = recording;
  cmdDispPreview_->setText(recording ? kStopRecordingCaption : kStartRecordingCaption);
  QWidget* const settings[] = {cmdHelp_,           cmdClose_,          cmdSelectFile_,
                               cboCapture_,        txtFrames_,         cboFPS_,
                               txtWidth_,          txtHeight_,         chkCycleThemes_,
                               txtBlackFrames_[0], txtBlackFrames_[1], cmdRestoreDefaults_};
  for (QWidget* control : settings) control->setEnabled(!recording);
  if (!recording) {
    StopFlag() = true;
    return;
  }
  StartRecordingDisplay();
  ThemeFrameCount() = 0;
  ThemeFrameLimit() = RecordingFrameBudget(showFrames_);
  if (cycleThemes) {
    RunFireworksShow();
  } else {
    RunDialogPreview();
  }
}

void VideoWindow::WriteBlankFrames(int32_t count) {
  const VideoRecordingState& state = VideoRecording();
  for (int32_t i = 0; i < count && state.file && state.file->Error().empty(); ++i) {
    zDX8_BlendBlit_Surface(-1, -1);
  }
}

// Finishes the work file and gives it the target's name. A recording that
// failed is removed and the target stays as it was; a finished one is never
// thrown away: when it cannot take the target's name it stays in the work
// file. Either way the user is told why.
bool VideoWindow::FinishVideoFile(bool showDone, const std::string& target) {
  VideoRecordingState& state = VideoRecording();
  std::string reason;
  bool ok = state.file && state.file->Finish();
  if (state.file && !ok) reason = state.file->Error();
  state.file.reset();
  if (ok) {
    ok = SaveWorkFileAs(target, reason);
    ReleaseAviObjects();
  } else {
    DiscardWorkFile();
  }
  if (showDone) {
    SetRecordingMode(false, false);
    ColourTargetFile();
    Beep();
  }
  if (!reason.empty()) ReportWriteError(reason);
  return ok;
}

// Renames the finished work file to target, replacing an existing file in
// one step (through a link of the user's to a file of the user's, and with
// the replaced file's permissions). A target on another file system, or a
// work file whose name something else has taken meanwhile (left alone),
// gets a copy of the recording, put in place the same way. False with
// reason set when neither works; the recording then stays in the work file
// if it still has its name.
bool VideoWindow::SaveWorkFileAs(const std::string& target, std::string& reason) {
  const VideoRecordingState& state = VideoRecording();
  const bool named = WorkFileStillNamed(state);
  if (named && RenameReplacing(state.workFilePath, state.workFile, target)) return true;
  if (!named || errno == EXDEV) {
    if (CopyFileReplacing(state.workFile, target)) {
      if (named) ::unlink(state.workFilePath.c_str());
      return true;
    }
  }
  reason = "The video could not be saved as \"" + target + "\" (" + std::strerror(errno) + ").";
  if (named) {
    reason +=
        " The recording is kept as \"" + state.workFilePath + "\" until the next recording starts.";
  }
  return false;
}

// Releases the streams and closes the work file.
void VideoWindow::ReleaseAviObjects() {
  VideoRecordingState& state = VideoRecording();
  state.file.reset();
  if (state.workFile >= 0) ::close(state.workFile);
  state.workFile = -1;
}

// Releases everything and removes the work file, unless something else has
// taken its name.
void VideoWindow::DiscardWorkFile() {
  const VideoRecordingState& state = VideoRecording();
  if (WorkFileStillNamed(state)) ::unlink(state.workFilePath.c_str());
  ReleaseAviObjects();
}

void VideoWindow::ReportWriteError(const std::string& reason) {
  std::string text = kWriteErrorMessage;
  if (!reason.empty()) text += "\r\n\r\n" + reason;
  ShowMessageBox(kProductTitle, text, MessageIcon::Information);
}

std::string VideoWindow::NextVideoTheme(bool first) { return themes_.Next(first); }

}  // namespace ruvo
