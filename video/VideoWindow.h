// frmVideo, the video window: the user sets up a recording of the
// fireworks show (a quantity of animation and its unit, the frame rate, the
// frame size, black frames before and after the show, one file or one file
// per cycled theme, the target file), sees the total frame count, and runs
// the recording on the window's preview picture with the Start/Stop
// button. The properties dialog opens it modally; the settings live in
// section "Video", the placement in "General\Video".
//
// The window's own settings and fields are in VideoWindow.cpp; the
// recording (the Start/Stop button and the AVI files) in VideoRecording.cpp.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "video/VideoRecording.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ruvo {

class FrameView;

// Captions of the Start/Stop button.
inline constexpr const char* kStartRecordingCaption =
    "Select Video Compression /\nBegin Video Recording";
inline constexpr const char* kStopRecordingCaption = "Stop Video Creation";
inline constexpr int32_t kVideoHelpContext = 8500;

// The total frames a quantity gives in a unit (0 frames, 1 seconds,
// 2 minutes; anything else counts 0) at a rate, rounded (halves to even)
// and kept within 1..108000.
int32_t TotalFramesFor(int32_t unitIndex, double quantity, double framesPerSecond);

class VideoWindow : public QDialog {
  Q_OBJECT
 public:
  explicit VideoWindow(QWidget* owner = nullptr);
  ~VideoWindow() override;

  const std::string& VideoFolder() const { return videoFolder_; }
  const std::string& TargetFile() const { return targetFile_; }
  bool Recording() const { return recording_; }

  // The show-frame count of a recording; also shows it in lblTotalFrames.
  int32_t CalcTotalFrames();
  // Sizes the preview picture to the frame size and the window around it:
  // the frame one pixel on each device pixel, scaled down (proportions
  // kept) where the window would not fit on its screen, which it is kept
  // on. The recording keeps the frame size.
  void SizePreviewToImage();

  void cmdSelectFile_Click();
  void cmdRestoreDefaults_Click();
  void cmdDispPreview_Click();
  void cmdClose_Click();

 public slots:
  void done(int result) override;
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void FormLoad();
  void FormUnload();
  void FormResize(QSize inner);
  // The preview's size for a frame size, and moving the window back onto
  // the room its screen has for windows.
  QSize ShownPreviewSize(QSize frame) const;
  void KeepOnScreen();
  void ShowTargetFile();
  // Red while the target file exists.
  void ColourTargetFile();
  // Bounds the frame size boxes, rounds the width up to a multiple of 4 and
  // returns the size.
  QSize ClampFrameSize();
  // Makes the default video folder (in the user's videos folder) when it is
  // the video folder and missing; false, with errno set, when it cannot be.
  // A folder the user chose is used as it is.
  bool MakeDefaultVideoFolder() const;
  // True, after telling the user why, when path is the work file of a
  // recording in the video folder: no video can be saved under that name.
  bool RefuseWorkFileName(const std::string& path) const;

  // The recording (VideoRecording.cpp).
  void StartRecording();
  void StopRecording();
  void RecordOneFile(int32_t leadIn, int32_t closing);
  void RecordThemes(int32_t leadIn, int32_t closing);
  void StartRecordingDisplay();
  bool OpenVideoFile(bool ask);
  void SetRecordingMode(bool recording, bool cycleThemes);
  void WriteBlankFrames(int32_t count);
  bool FinishVideoFile(bool showDone, const std::string& target);
  bool SaveWorkFileAs(const std::string& target, std::string& reason);
  void ReleaseAviObjects();
  void DiscardWorkFile();
  void ReportWriteError(const std::string& reason);
  std::string NextVideoTheme(bool first);

  QGroupBox* fraProps_;
  QComboBox* cboCapture_;
  QLineEdit* txtFrames_;
  QLabel* lblTotalFrames_;
  QComboBox* cboFPS_;
  QLineEdit* txtBlackFrames_[2];
  QLineEdit* txtWidth_;
  QLineEdit* txtHeight_;
  QCheckBox* chkCycleThemes_;
  QPushButton* cmdSelectFile_;
  QLineEdit* txtVideoDir_;
  QLineEdit* txtVideoFile_;
  QPushButton* cmdRestoreDefaults_;
  QGroupBox* fraPreview_;
  QPushButton* cmdDispPreview_;
  QLabel* lblFrameStatus_;
  FrameView* picPreview_;
  QPushButton* cmdClose_;
  QPushButton* cmdHelp_;

  std::string videoFolder_;
  std::string targetFile_;
  int32_t showFrames_ = 0;  // the show-frame count of the running recording
  bool recording_ = false;  // the Start/Stop button shows "Stop Video Creation"
  bool stopRequested_ = false;
  bool closeWhenDone_ = false;
  VideoThemeCycle themes_;
};

// Opens the video window modally over the properties dialog and returns
// when it has closed.
void OpenVideoWindow(QWidget* owner);

}  // namespace ruvo
