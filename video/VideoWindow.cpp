/*
 * Builds the video dialog, turns its boxes into a frame count and a frame size, and keeps the
 * values in section "Video" of the settings between openings. Construction runs BuildControls,
 * then FormLoad, and ends by hooking CaptureVideoFrame into the presentation; leaving goes through
 * done, which has FormUnload write the settings back. A changed width or height ends in
 * SizePreviewToImage, which fits the preview, its group box and the window in that order. While
 * recording_ is set, a request to close only asks the show to stop, because StartRecording is
 * still running beneath it and closes the window itself afterwards.
 */
#include "video/VideoWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>

#include "controls/ControlHelpers.h"
#include "controls/DialogControls.h"
#include "controls/HelpAndLinks.h"
#include "controls/NumericBox.h"
#include "controls/Twips.h"
#include "controls/WindowPlacement.h"
#include "engine/FramePresentation.h"
#include "engine/FrameView.h"
#include "platform/MessageBox.h"
#include "platform/ProgramPaths.h"
#include "platform/ScreenPixels.h"
#include "platform/UserFolders.h"
#include "services/NumberText.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"
#include "video/FileDialog.h"
#include "video/VideoFrameWriter.h"

namespace ruvo {

namespace {

// Equals 60 minutes at 30 frames per second, the highest rate the list offers: 60 * 60 * 30.
constexpr int32_t kMaxTotalFrames = 108000;
constexpr int32_t kMinInnerWidthTwips = 6300;
constexpr int32_t kMinInnerHeightTwips = 3600;
constexpr int kMinPreviewFrameWidth = 400;  // pixels
constexpr int kMinPreviewFrameHeight = 100;
// The margins of the layout, as in every window of the program: the two
// frames stand this far from the window's edges, on the right as on the
// left; the controls in a frame start and end this far from its edges; and
// neighbouring controls keep the gap between them.
constexpr int32_t kWindowMarginTwips = 60;
// The same 120 twips at which BuildControls starts the controls on the left; FormResize and
// SizePreviewToImage repeat it on the right edge.
constexpr int32_t kFrameMarginTwips = 120;
constexpr int32_t kControlGapTwips = 60;

constexpr const char* kRestoreDefaultsQuestion =
    "Confirm Restore Defaults\r\n"
    "\r\n"
    "Restoring the Video Default settings will reset\r\n"
    "the Video Capture properties and will also clear\r\n"
    "any of previously setup Video Compression properties.\r\n"
    "This can be necessary if you are experiencing problems\r\n"
    "when attempting to select the Video Compression type.\r\n"
    "\r\n"
    "Are you sure you want to Restore Defaults?";

// One rule serves both the check bound to a box and the later ClampBox, so the two cannot
// disagree. maxLength has to leave room for the digits of high.
struct BoxRule {
  int32_t low;
  int32_t high;
  int maxLength;
};
constexpr BoxRule kFramesRule{1, kMaxTotalFrames, 6};
// Both limits are multiples of 4, so rounding a clamped width up cannot push it out of range: 1917
// becomes 1920, and 1920 stays.
constexpr BoxRule kWidthRule{32, 1920, 4};
constexpr BoxRule kHeightRule{32, 1080, 4};
constexpr BoxRule kBlackFramesRule{0, 999, 3};

QLineEdit* NumberBox(QWidget* parent, const char* name, const BoxRule& rule) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  LimitTypedLength(*box, rule.maxLength);
  BindNumericBox(*box, {KeyFilter::Digits, kClampWhole, static_cast<float>(rule.low),
                        static_cast<float>(rule.high)});
  return box;
}

// Brings text into range that no leave check has seen, such as a stored value that FormLoad has
// just put into the box.
void ClampBox(QLineEdit& box, const BoxRule& rule) {
  ClampTextValue(box, kClampWhole, static_cast<float>(rule.low), static_cast<float>(rule.high));
}

// A box that shows a value the user cannot edit.
QLineEdit* ShowingBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  QPalette palette = box->palette();
  // The button colour replaces the white of an input field, which shows that the box takes no
  // typing.
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  box->setPalette(palette);
  return box;
}

// Returns the control it placed, so that creating, placing and storing it fit in one expression
// and the pointer keeps its own type.
template <typename Control>
Control* Place(Control* control, int32_t left, int32_t top, int32_t width, int32_t height) {
  PlaceInTwips(*control, left, top, width, height);
  return control;
}

QLabel* Label(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  // Push buttons in a QDialog are auto-default otherwise, and Enter in a number box would then
  // press one of them, possibly starting a recording.
  button->setAutoDefault(false);
  return button;
}

int32_t BoxNumber(const QLineEdit& box) {
  int32_t value = 0;
  RoundToLong(LeadingNumber(box.text().toStdString()), value);
  return value;
}

QSize MinimumInnerSize() {
  return QSize(PixelsFromTwipsX(kMinInnerWidthTwips), PixelsFromTwipsY(kMinInnerHeightTwips));
}

// Rows of a multiple of 4 pixels keep the video's rows aligned.
void RoundWidthBoxUp(QLineEdit& box) { box.setText(QString::number((BoxNumber(box) + 3) / 4 * 4)); }

}  // namespace

// Turns the length of the animation into frames, always from 1 to kMaxTotalFrames. Unit 0 counts
// frames, 1 seconds and 2 minutes: 12.5 seconds at 24 give 300 frames, 2 minutes at 30 give 3600.
// With no unit selected (-1) n stays 0 and the answer is 1.
int32_t TotalFramesFor(int32_t unitIndex, double quantity, double framesPerSecond) {
  double n = 0;
  switch (unitIndex) {
    case 0:
      n = quantity;
      break;
    case 1:
      n = quantity * framesPerSecond;
      break;
    case 2:
      n = quantity * framesPerSecond * 60;
      break;
    default:
      break;
  }
  // Written as a negation so that a NaN gives 1 as well; n < 1 would let it through to the cast.
  if (!(n >= 1)) return 1;
  // The upper limit is applied to the double, before the cast, because a value beyond the range of
  // int32_t has no defined conversion.
  if (n > kMaxTotalFrames) return kMaxTotalFrames;
  return static_cast<int32_t>(RoundHalfEven(n));
}

VideoWindow::VideoWindow(QWidget* owner) : QDialog(owner) {
  // CaptureVideoFrame recognises the active window by this object name; under another name no
  // frame would reach the file.
  setObjectName("frmVideo");
  // FormLoad writes into the controls, so they have to exist first.
  BuildControls();
  FormLoad();
  SetVideoFrameHook(CaptureVideoFrame);
}

VideoWindow::~VideoWindow() {
  // Closes the writer and the descriptor but leaves a work file on disk; removing one is the task
  // of DiscardWorkFile. The hook is global and is cleared with the window it serves.
  ReleaseAviObjects();
  SetVideoFrameHook({});
}

void VideoWindow::BuildControls() {
  // A fixed-border window: the frame size lays it out, the user cannot
  // resize it, and a stored placement only moves it.
  setFixedSize(MinimumInnerSize());

  // The width of 6315 twips is provisional: FormResize later gives both group boxes the inner
  // width less the left margin on each side.
  fraProps_ = Place(new QGroupBox("Video Capture Properties", this), kWindowMarginTwips,
                    kWindowMarginTwips, 6315, 2220);
  fraProps_->setObjectName("fraProps");
  QWidget* props = fraProps_;
  cboCapture_ = Place(new QComboBox(props), 120, 240, 2250, 315);
  cboCapture_->setObjectName("cboCapture");
  txtFrames_ = Place(NumberBox(props, "txtFrames", kFramesRule), 2460, 240, 900, 315);
  lblTotalFrames_ = Place(Label(props, "lblTotalFrames", "Total Frames:"), 3420, 300, 2400, 240);
  Place(Label(props, "lblFPS", "Frames per Second:"), 120, 660, 1740, 240);
  cboFPS_ = Place(new QComboBox(props), 1680, 600, 690, 315);
  cboFPS_->setObjectName("cboFPS");
  Place(Label(props, "lblBlackFrames", "Black Frames Begin, End:"), 2460, 570, 1215, 420);
  // Index 0 is the lead-in and index 1 the closing count, as StartRecording reads them; the boxes
  // stand side by side at 3660 and 4260 twips.
  for (int i = 0; i < 2; ++i) {
    const std::string name = ControlName("txtBlackFrames", i);
    txtBlackFrames_[i] =
        Place(NumberBox(props, name.c_str(), kBlackFramesRule), 3660 + 600 * i, 600, 600, 315);
  }
  Place(Label(props, "lblWidth", "Frame Width, Height:"), 120, 1020, 1740, 240);
  txtWidth_ = Place(NumberBox(props, "txtWidth", kWidthRule), 1680, 960, 690, 315);
  txtHeight_ = Place(NumberBox(props, "txtHeight", kHeightRule), 2400, 960, 660, 315);
  // Wider than designed, into the free space on its right, so that its
  // caption shows on one line.
  chkCycleThemes_ = Place(new QCheckBox("Cycle Themes", props), 3120, 930, 1500, 420);
  chkCycleThemes_->setObjectName("chkCycleThemes");
  cmdSelectFile_ = Place(Button(props, "cmdSelectFile", "Select Directory\nSet Video File..."), 120,
                         1440, 1455, 675);
  txtVideoDir_ = Place(ShowingBox(props, "txtVideoDir"), 1620, 1440, 4575, 315);
  txtVideoFile_ = Place(ShowingBox(props, "txtVideoFile"), 1620, 1800, 4575, 315);
  cmdRestoreDefaults_ =
      Place(Button(props, "cmdRestoreDefaults", "Restore Defaults"), 3840, 1440, 2340, 675);

  fraPreview_ = Place(new QGroupBox(this), kWindowMarginTwips, 2280, 6315, 3870);
  fraPreview_->setObjectName("fraPreview");
  QWidget* preview = fraPreview_;
  cmdDispPreview_ =
      Place(Button(preview, "cmdDispPreview", kStartRecordingCaption), 120, 0, 2280, 510);
  cmdDispPreview_->setToolTip("Display effects in the Preview window for the current properties");
  // CaptureVideoFrame finds this label by its object name to show the progress; it skips the text
  // when there is no such label.
  lblFrameStatus_ = Place(Label(preview, "lblFrameStatus", "Frame Count / Est Time (00:00)"), 2520,
                          30, 3480, 480);
  picPreview_ = Place(new FrameView(preview), 120, 510, 6075, 3300);
  picPreview_->setObjectName("picPreview");

  // Over the settings frame, as the window's own buttons.
  cmdClose_ = Place(Button(this, "cmdClose", "Close"), 5520, 150, 840, 315);
  // Both window buttons are created after the settings group box, so as later siblings they are
  // stacked above it. Their left position is provisional; SizePreviewToImage sets it from the
  // right edge of the group box.
  cmdHelp_ = Place(Button(this, "cmdHelp", "Help"), 5520, 540, 840, 315);

  OnListClick(*cboCapture_, [this] { CalcTotalFrames(); });
  OnListClick(*cboFPS_, [this] { CalcTotalFrames(); });
  connect(NumericBox::Of(txtFrames_), &NumericBox::LeaveChecked, this,
          [this] { CalcTotalFrames(); });
  // The width is rounded up to a multiple of 4 before the preview is sized, so that preview and
  // box agree: 318 becomes 320. The height needs no such step.
  connect(NumericBox::Of(txtWidth_), &NumericBox::LeaveChecked, this, [this] {
    RoundWidthBoxUp(*txtWidth_);
    SizePreviewToImage();
  });
  connect(NumericBox::Of(txtHeight_), &NumericBox::LeaveChecked, this,
          [this] { SizePreviewToImage(); });
  connect(cmdSelectFile_, &QPushButton::clicked, this, &VideoWindow::cmdSelectFile_Click);
  connect(cmdRestoreDefaults_, &QPushButton::clicked, this, &VideoWindow::cmdRestoreDefaults_Click);
  connect(cmdDispPreview_, &QPushButton::clicked, this, &VideoWindow::cmdDispPreview_Click);
  connect(cmdClose_, &QPushButton::clicked, this, &VideoWindow::cmdClose_Click);
  connect(cmdHelp_, &QPushButton::clicked, this, [] { ShowHelpContext(kVideoHelpContext); });
  InstallHelpKey(*this, kVideoHelpContext);
}

void VideoWindow::FormLoad() {
  setWindowTitle(QString(kProductTitle) + " Video Creation");
  cmdRestoreDefaults_->setText("Restore Defaults:\n(If Video Compression fails)");
  RestoreFormPlacement(*this, kPlacementVideo);

  cboCapture_->addItems({"Frames of Animation:", "Seconds of Animation:", "Minutes of Animation:"});
  const int32_t unit = ReadSettingLong("Video", "FrameTimeQty", 0);
  // A stored unit outside 0 to 2 selects nothing, which CalcTotalFrames then counts as a single
  // frame.
  cboCapture_->setCurrentIndex(unit >= 0 && unit <= 2 ? unit : -1);
  txtFrames_->setText(QString::fromStdString(ReadSettingString("Video", "FrameTotal", "360")));
  for (int rate = 1; rate <= 30; ++rate) cboFPS_->addItem(QString::number(rate));
  // The item at the stored rate less one, that position rounded.
  int32_t rateIndex = -1;
  if (!RoundToLong(LeadingNumber(ReadSettingString("Video", "FrameRate", "24")) - 1, rateIndex)) {
    rateIndex = -1;
  }
  // The stored text "24" gives position 23, which is the item "24". A stored "31" gives 30, past
  // the last item, and leaves no rate selected.
  cboFPS_->setCurrentIndex(rateIndex >= 0 && rateIndex < cboFPS_->count() ? rateIndex : -1);
  CalcTotalFrames();

  txtWidth_->setText(QString::fromStdString(ReadSettingString("Video", "ImageWidth", "320")));
  txtHeight_->setText(QString::fromStdString(ReadSettingString("Video", "ImageHeight", "240")));
  // A stored frame size comes into the boxes' ranges as it is read, as a
  // typed one does when its box is left.
  ClampFrameSize();
  txtBlackFrames_[0]->setText(
      QString::fromStdString(ReadSettingString("Video", "BlackFramesBegin", "0")));
  txtBlackFrames_[1]->setText(
      QString::fromStdString(ReadSettingString("Video", "BlackFramesEnd", "0")));
  SetCheckValue(*chkCycleThemes_, ReadSettingLong("Video", "CycleThemes", 0));

  // Never the program's own folder: installed, that is no place for videos.
  videoFolder_ = ReadSettingString("Video", "DefaultDirectory", UserVideoFolder());
  std::string product = kProductTitle;
  std::replace(product.begin(), product.end(), ' ', '_');
  // videoFolder_ has to be read first, since the default name is built in it. A stored name is a
  // full path of its own and need not lie in that folder.
  targetFile_ =
      ReadSettingString("Video", "VideoFilename", JoinPath(videoFolder_, product + "_Video.AVI"));
  ShowTargetFile();
  SizePreviewToImage();
}

// Runs from done, so closing the window is what saves the boxes. Only the frame total and the
// frame size are clamped here; a width saved without its rounding to 4 gets it when FormLoad reads
// it back.
void VideoWindow::FormUnload() {
  SaveFormPlacement(*this, kPlacementVideo);
  ClampBox(*txtFrames_, kFramesRule);
  ClampBox(*txtWidth_, kWidthRule);
  ClampBox(*txtHeight_, kHeightRule);
  WriteSetting("Video", "FrameTimeQty", cboCapture_->currentIndex());
  WriteSetting("Video", "FrameTotal", txtFrames_->text().toStdString());
  // The rate is stored as the text shown, not as a list position, and FormLoad subtracts the one
  // again.
  WriteSetting("Video", "FrameRate", cboFPS_->currentText().toStdString());
  WriteSetting("Video", "ImageWidth", txtWidth_->text().toStdString());
  WriteSetting("Video", "ImageHeight", txtHeight_->text().toStdString());
  WriteSetting("Video", "BlackFramesBegin", txtBlackFrames_[0]->text().toStdString());
  WriteSetting("Video", "BlackFramesEnd", txtBlackFrames_[1]->text().toStdString());
  WriteSetting("Video", "CycleThemes", CheckValue(*chkCycleThemes_));
}

// Refreshes the label and also returns the count, which StartRecording takes as the length of the
// show. With no rate selected the rate counts as 0: a length in seconds or minutes falls to 1
// frame, while a length in frames is unaffected.
int32_t VideoWindow::CalcTotalFrames() {
  const double quantity = LeadingNumber(txtFrames_->text().toStdString());
  const double rate =
      cboFPS_->currentIndex() < 0 ? 0 : LeadingNumber(cboFPS_->currentText().toStdString());
  const int32_t n = TotalFramesFor(cboCapture_->currentIndex(), quantity, rate);
  lblTotalFrames_->setText("Total Frames:  " + QString::number(n));
  return n;
}

void VideoWindow::SizePreviewToImage() {
  // These bounds only keep the numbers usable as a size; the limits for a video frame are applied
  // by ClampFrameSize, which StartRecording calls before this method.
  const int w = std::clamp(BoxNumber(*txtWidth_), 0, static_cast<int32_t>(INT16_MAX));
  const int h = std::clamp(BoxNumber(*txtHeight_), 0, static_cast<int32_t>(INT16_MAX));
  // The recording keeps the frame size; the preview shows it as large as
  // the screen lets the window be.
  picPreview_->SetFrameSize(QSize(w, h));
  const QSize shown = ShownPreviewSize(QSize(w, h));
  picPreview_->resize(shown);
  const QPoint picture = picPreview_->pos();
  // The picture's left offset counts twice to give the same margin on the right. The 3 pixels
  // below it, and the 3 below the group box, are the 6 that ShownPreviewSize subtracts; change
  // them together.
  fraPreview_->resize(std::max(kMinPreviewFrameWidth, 2 * picture.x() + shown.width()),
                      std::max(kMinPreviewFrameHeight, picture.y() + shown.height() + 3));
  // The window's own size is its inner size here; the frame around it is
  // the window manager's.
  const QSize inner = QSize(2 * fraPreview_->x() + fraPreview_->width(),
                            fraPreview_->y() + fraPreview_->height() + 3)
                          .expandedTo(MinimumInnerSize());
  setFixedSize(inner);
  // Called directly because setFixedSize brings no resize event when the size is unchanged, and a
  // hidden window gets its event only when shown; the group box resized above would keep its own
  // width until then.
  FormResize(inner);
  // The window's own buttons stand over the settings frame, within its margin.
  cmdClose_->move(
      fraProps_->geometry().right() + 1 - PixelsFromTwipsX(kFrameMarginTwips) - cmdClose_->width(),
      cmdClose_->y());
  cmdHelp_->move(cmdClose_->x(), cmdHelp_->y());
  KeepOnScreen();
  // The boxes end up showing the whole numbers that were used, in place of whatever text they
  // held.
  txtWidth_->setText(QString::number(w));
  txtHeight_->setText(QString::number(h));
  picPreview_->resize(shown);
}

// Gives the size of the preview on screen, which can be smaller than the recorded frame. A picture
// of 1920 x 1080 with room for 1440 x 900 has the factors 0.75 and 0.83; the smaller one wins and
// 1440 x 810 is shown.
QSize VideoWindow::ShownPreviewSize(QSize frame) const {
  // One frame pixel on each device pixel, as far as that fits.
  const double ratio = devicePixelRatioF();
  const QSize fitting(LogicalPixelsFor(frame.width(), ratio),
                      LogicalPixelsFor(frame.height(), ratio));
  const QRect room = ScreenRoom(*this);
  // Without a known screen area there is nothing to fit to, and an empty size would cause a
  // division by zero below.
  if (room.isEmpty() || fitting.isEmpty()) return fitting;
  const QSize extra = WindowFrameExtra(*this);
  const QPoint picture = picPreview_->pos();
  // What remains for the picture once the window manager's frame and the margins on both sides are
  // taken off the screen area.
  const int widest = room.width() - extra.width() - 2 * fraPreview_->x() - 2 * picture.x();
  const int highest = room.height() - extra.height() - fraPreview_->y() - picture.y() - 6;
  const double scale = std::min({1.0, static_cast<double>(widest) / fitting.width(),
                                 static_cast<double>(highest) / fitting.height()});
  if (scale >= 1.0) return fitting;
  // Scaled down, its proportions kept.
  return QSize(std::max(1, static_cast<int>(fitting.width() * scale)),
               std::max(1, static_cast<int>(fitting.height() * scale)));
}

void VideoWindow::KeepOnScreen() {
  const QRect room = ScreenRoom(*this);
  if (room.isEmpty()) return;
  const QSize outer = size() + WindowFrameExtra(*this);
  QPoint place = pos();
  // QRect::right is the last pixel inside, hence the + 1. In an area from 0 to 1919, a window 800
  // wide at 1500 moves to 1120. The outer max wins when the window is larger than the area, so its
  // top left corner stays visible.
  place.setX(std::max(room.left(), std::min(place.x(), room.right() + 1 - outer.width())));
  place.setY(std::max(room.top(), std::min(place.y(), room.bottom() + 1 - outer.height())));
  if (place != pos()) move(place);
}

// Leaves both boxes in range and returns their size, from which OpenVideoFile sets up the bitmap.
// The clamp comes before the rounding: a width of 5 becomes 32, and 317 becomes 320.
QSize VideoWindow::ClampFrameSize() {
  ClampBox(*txtWidth_, kWidthRule);
  ClampBox(*txtHeight_, kHeightRule);
  RoundWidthBoxUp(*txtWidth_);
  return QSize(BoxNumber(*txtWidth_), BoxNumber(*txtHeight_));
}

// Adapts widths and right-aligned positions to the inner width; heights stay. It can run twice for
// one change, from SizePreviewToImage and from the resize event, and gives the same result each
// time.
void VideoWindow::FormResize(QSize inner) {
  fraProps_->resize(inner.width() - 2 * fraProps_->x(), fraProps_->height());
  fraPreview_->resize(inner.width() - 2 * fraPreview_->x(), fraPreview_->height());
  cmdRestoreDefaults_->move(
      fraProps_->width() - PixelsFromTwipsX(kFrameMarginTwips) - cmdRestoreDefaults_->width(),
      cmdRestoreDefaults_->y());
  // Measured from the button's new position, so the button has to be moved first; both boxes then
  // end one gap to its left.
  const int boxWidth =
      cmdRestoreDefaults_->x() - PixelsFromTwipsX(kControlGapTwips) - txtVideoDir_->x();
  txtVideoDir_->resize(boxWidth, txtVideoDir_->height());
  txtVideoFile_->resize(boxWidth, txtVideoFile_->height());
}

// Shown, the window knows its frame: the preview is fitted again with it.
void VideoWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A recording keeps the layout that StartRecording gave it, because CaptureVideoFrame drops
  // frames whose size differs from the bitmap's.
  if (!recording_) SizePreviewToImage();
}

void VideoWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize(event->size());
}

void VideoWindow::ShowTargetFile() {
  txtVideoDir_->setText(QString::fromStdString(videoFolder_));
  txtVideoFile_->setText(QString::fromStdString(targetFile_));
  ColourTargetFile();
}

void VideoWindow::ColourTargetFile() {
  QPalette palette = txtVideoFile_->palette();
  // Red tells the user that a file of this name exists and a recording would replace it.
  // FinishVideoFile calls this again after a single recording, when the file may have just
  // appeared.
  palette.setColor(QPalette::Text, FileExists(targetFile_) ? Qt::red : Qt::black);
  txtVideoFile_->setPalette(palette);
}

bool VideoWindow::MakeDefaultVideoFolder() const {
  // Creates only the user's default folder. Any other folder gives true unchecked, and a missing
  // one shows up when OpenVideoFile creates the work file. After false, OpenVideoFile reads errno
  // for its message.
  return videoFolder_ != UserVideoFolder() || MakeFolders(videoFolder_, 0777);
}

// True means refused, with the user already told. RecordOneFile asks again at the start, because
// targetFile_ can also come from the settings without passing the file dialog.
bool VideoWindow::RefuseWorkFileName(const std::string& path) const {
  if (!NamesWorkFile(videoFolder_, path)) return false;
  ShowMessageBox(kProductTitle,
                 "No video can be saved as \"" + path + "\": \"" + kVideoWorkFileName +
                     "\" is the file that a recording is written to until it is finished.\r\n\r\n"
                     "Choose another name with \"Select Directory Set Video File...\".",
                 MessageIcon::Information);
  return true;
}

void VideoWindow::cmdSelectFile_Click() {
  clsFileIO& files = ProgramFileIO();
  // The instance is shared and a dialog rewrites properties such as Filter, so they are set anew
  // before each use.
  files.DefaultExt = "AVI";
  files.DlgTitle = "Choose a filename to save AVI to...";
  files.Filter = "AVI Files|*.avi";
  files.OwnerHwnd = this;
  // The dialog opens in the default folder, made for it the first time.
  MakeDefaultVideoFolder();
  // A copy, because a cancelled dialog overwrites the name it was given, and targetFile_ must
  // survive that.
  std::string chosen = targetFile_;
  if (!files.VBGetSaveFileName(chosen, "")) return;
  // The chosen folder is stored already: the window takes it either way.
  videoFolder_ = files.InitDirectory;
  // After a refusal the former target stays while the folder changes, so the two can differ from
  // here on. The work file then lies in videoFolder_, and SaveWorkFileAs copies it if the target
  // is on another file system.
  if (!RefuseWorkFileName(chosen)) {
    targetFile_ = chosen;
    WriteSetting("Video", "VideoFilename", targetFile_);
  }
  ShowTargetFile();
}

void VideoWindow::cmdRestoreDefaults_Click() {
  if (ShowMessageBox(kProductTitle, kRestoreDefaultsQuestion, MessageIcon::Question,
                     MessageButtons::YesNo) != MessageAnswer::Yes) {
    return;
  }
  cboCapture_->setCurrentIndex(0);
  // Position 23 is the item "24", the rate FormLoad falls back to.
  cboFPS_->setCurrentIndex(23);
  txtFrames_->setText("360");
  txtWidth_->setText("320");
  txtHeight_->setText("240");
  txtBlackFrames_[0]->setText("0");
  txtBlackFrames_[1]->setText("0");
  CalcTotalFrames();
  SizePreviewToImage();
  // Takes effect in the settings at once, whereas the box values above are stored only when the
  // window closes. The theme check box and the target file are left alone.
  ClearCompressionOptions();
}

void VideoWindow::cmdClose_Click() {
  StopFlag() = true;
  // Ends in the override below, which does nothing while recording_ is set; StartRecording
  // therefore calls this method only after the recording has returned.
  done(QDialog::Rejected);
}

// Esc: the Start/Stop button while recording, otherwise Close.
void VideoWindow::reject() {
  if (recording_) {
    StopRecording();
  } else {
    cmdClose_Click();
  }
}

// The close box during a recording stops it; the window closes once the
// file is finished.
void VideoWindow::closeEvent(QCloseEvent* event) {
  if (recording_) {
    // The show runs inside StartRecording, which is still on the call stack. The flag tells it to
    // call cmdClose_Click when the file is done.
    event->ignore();
    closeWhenDone_ = true;
    StopRecording();
    return;
  }
  // For a visible dialog QDialog answers this with reject, which leads through cmdClose_Click to
  // done, so the close box saves the settings too.
  QDialog::closeEvent(event);
}

void VideoWindow::done(int result) {
  if (recording_) return;  // the recording ends first
  // Every accepted way out passes here, which makes it the one place where the settings are saved.
  FormUnload();
  QDialog::done(result);
}

void OpenVideoWindow(QWidget* owner) {
  VideoWindow window(owner);
  // Blocks until the window is closed; its destructor then releases the recording and removes the
  // frame hook.
  window.exec();
}

}  // namespace ruvo
