#include "dialogs/AdvancedDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <array>
#include <string>

#include "controls/ControlHelpers.h"
#include "controls/DialogControls.h"
#include "controls/HelpAndLinks.h"
#include "controls/NumericBox.h"
#include "controls/SpinButton.h"
#include "controls/Twips.h"
#include "controls/WindowPlacement.h"
#include "dialogs/FileBrowserLists.h"
#include "engine/HueWheel.h"
#include "engine/HueWheelDrawing.h"
#include "engine/ImageCapture.h"
#include "engine/PropertyCycling.h"
#include "engine/ThemeCycling.h"
#include "services/NumberText.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

constexpr std::string_view kSection = "Advanced";
constexpr int32_t kHelpContext = 8000;
constexpr int32_t kDefaultThemeFlags = 16169981;
constexpr int kMessageTextLimit = 100;
// Rows past the first 24 take no part in the stored mask. The limit also keeps the shifts in the
// two flag methods inside a positive int32_t; the largest mask is 16777215.
constexpr int kThemeEntryBits = 24;

// A text box of the dialog with its setting and field rules. Every box takes
// maxLength as its typed-length limit; a box with a spin button (spin) is
// bound to it over spinLow..spinHigh.
struct FieldSpec {
  const char* base;
  int index;
  std::string_view key;
  std::string_view defaultText;  // when the setting is missing, and for Defaults
  // Applied twice: by the box's binding when the box is left, and by SaveAdvancedSettings, which
  // also reaches boxes that were never entered.
  NumericBoxRule rule;
  // The bar's own range, which may be wider than the leave rule. The frames box has a bar from 0
  // to 30000 but a rule from 100, so the rule has the last word on what is stored.
  int16_t spinLow = 0;
  int16_t spinHigh = 0;
  int16_t maxLength = 0;
  bool spin = false;
  int32_t helpId = 0;
};

// The numeric and token boxes of txtAdv and txtMessage. The arrow steps of
// the frames box (100) and of the hue box (1) differ from their spin steps.
const std::array<FieldSpec, 10> kFields = {{
    {"txtAdv",
     0,
     "Adv_TimeDelay",
     "10",
     {KeyFilter::Digits, kClampWhole, 0, 999, 10, 0, 999},
     0,
     999,
     3,
     true,
     400},
    {"txtAdv",
     1,
     "FocalLength",
     "1",
     {KeyFilter::Decimal, kClampDecimal, 0.01f, 10},
     0,
     0,
     6,
     false,
     280},
    {"txtMessage",
     0,
     "Adv_FontSize",
     "12",
     {KeyFilter::Digits, kClampWhole, 8, 80, 1, 8, 80},
     8,
     80,
     2,
     true,
     492},
    {"txtMessage",
     1,
     "Adv_FontTOff",
     "2",
     {KeyFilter::Digits, kClampWhole, 0, 99, 1, 0, 99},
     0,
     99,
     2,
     true,
     490},
    {"txtMessage",
     2,
     "Adv_FontHueV",
     "180",
     {KeyFilter::Digits, kClampWhole, 0, 359, 1, 0, 359},
     0,
     359,
     3,
     true,
     493},
    {"txtMessage",
     3,
     "Adv_FontHInc",
     "10",
     {KeyFilter::Digits, kClampWhole, 0, 99, 1, 0, 99},
     0,
     99,
     2,
     true,
     493},
    {"txtMessage",
     5,
     "Adv_CMinutes",
     "0",
     {KeyFilter::Digits, kClampWhole, 0, 60, 1, 0, 60},
     0,
     60,
     2,
     true,
     490},
    {"txtMessage", 6, "Adv_TimeText", "", {KeyFilter::Any}, 0, 0, 5, false, 490},
    {"txtAdv",
     4,
     "Adv_EffectFPC",
     "7500",
     {KeyFilter::Digits, kClampFrames, 100, 30000, 100, 0, 30000},
     0,
     30000,
     5,
     true,
     420},
    {"txtAdv",
     5,
     "Adv_PerfMult",
     "1",
     {KeyFilter::Decimal, kClampDecimal, 0.1f, 9.9f},
     0,
     0,
     5,
     false,
     425},
}};

// Callers must pass a pair that the table holds, because an unlisted one yields the first entry,
// the delay box. The numbers have gaps: txtMessage 4 and 7 are the multi-line boxes, which are
// loaded and stored on their own.
const FieldSpec& Field(std::string_view base, int index) {
  for (const FieldSpec& f : kFields) {
    if (f.base == base && f.index == index) return f;
  }
  return kFields[0];
}

// The hue-wheel boxes: five division angles, then the bubble's start,
// level, span and speed.
struct HueBoxSpec {
  std::string_view key;
  std::string_view defaultText;
  // Read for the four bubble boxes. The divisions get their limits from their neighbours in
  // CheckHueWheelBox.
  int32_t high;
  int maxLength;
};
// The position in this table is also the number of the txtHueWheel box and the slot in
// HueWheelValues, so reordering the entries would change which setting feeds which value.
const std::array<HueBoxSpec, 9> kHueBoxes = {{{"Adv_HueWheel0", "100", 360, 3},
                                              {"Adv_HueWheel1", "150", 360, 3},
                                              {"Adv_HueWheel2", "180", 360, 3},
                                              {"Adv_HueWheel3", "255", 360, 3},
                                              {"Adv_HueWheel4", "315", 360, 3},
                                              {"Adv_HWB_Start", "0", 360, 3},
                                              {"Adv_HWB_Level", "0", 100, 3},
                                              {"Adv_HWB_BSpan", "0", 9999, 4},
                                              {"Adv_HWB_Speed", "0", 9999, 4}}};
constexpr int kDivisionCount = 5;

const char* const kCaptureNote[] = {
    "Copy screen to Clipboard on click Spacebar.",
    "Set the Desktop Wallpaper on click D key.",
    "Capture screen to Bitmap File on click F key.",
    "Bitmap images are saved to the directory",
    "Ruvo Zarurovev in your Pictures folder:",
    nullptr,  // three blanks and that folder
    "Image file names begin with Ruvo ",
    "and have a file type of bmp.",
    "Select the Maximum number of bitmap files",
    "to save in the filename rotation.",
};

std::string StoredText(std::string_view key, std::string_view defaultText) {
  return ReadSettingString(kSection, key, defaultText);
}

const char* CheckText(const QCheckBox& box) { return CheckValue(box) != 0 ? "1" : "0"; }

// The whole-number value of a box's text: its leading number rounded, 0 for
// a text without one (and for one beyond 32 bits).
int32_t WholeValue(const QLineEdit& box) {
  int32_t value = 0;
  RoundToLong(LeadingNumber(box.text().toStdString()), value);
  return value;
}

// The message boxes wrap their text over several lines, but the message is
// drawn on one line and stored in one template line: they select their text
// on entry, take no line break or tab (Enter does nothing, Tab and Shift+Tab
// move to the next and the previous control as in every other box, a pasted
// break or tab becomes a blank) and, as the single-line boxes do, refuse an
// edit of the user's that makes the text longer than the limit. Text the
// program writes (setPlainText, which starts a fresh undo history) is kept
// whole.
class MessageTextRules : public QObject {
 public:
  MessageTextRules(QPlainTextEdit& box, int limit)
      : QObject(&box), box_(box), limit_(limit), before_(box.toPlainText()) {
    box.setTabChangesFocus(true);
    box.installEventFilter(this);
    connect(&box, &QPlainTextEdit::textChanged, this, [this] {
      const QString text = box_.toPlainText();
      QString kept = text;
      kept.replace(QRegularExpression("[\\t\\r\\n\\x{2029}]"), " ");
      // An undo step is there after typing or pasting and gone after setPlainText, which is how
      // the two are told apart.
      const bool edited = box_.document()->isUndoAvailable();
      // The second length test lets an overlong text shrink. With a limit of 100 and a loaded text
      // of 130, deleting down to 129 is kept, while typing a 131st character brings the 130 back.
      if (edited && kept.size() > limit_ && kept.size() > before_.size()) kept = before_;
      before_ = kept;
      // The setPlainText below runs this handler a second time. By then the text holds no breaks
      // and has no undo step, so kept equals text and the recursion ends here.
      if (kept == text) return;
      box_.setPlainText(kept);
      // setPlainText puts the caret at the start, where further typing would go in front of the
      // text.
      box_.moveCursor(QTextCursor::End);
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &box_) return false;
    if (event->type() == QEvent::FocusIn) SelectActiveText();
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Returning true stops Enter from reaching the dialog as well, where it would click the
      // default button.
      return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    return false;
  }

 private:
  QPlainTextEdit& box_;
  int limit_;
  QString before_;
};

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int32_t left,
                  int32_t top, int32_t width, int32_t height) {
  auto* label = MakeControl<QLabel>(parent, name, left, top, width, height);
  label->setText(text);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

// A check box that heads a frame sits on the frame's top edge in place of a caption.
QCheckBox* MakeFrameHeading(QWidget* parent, const QString& name, const QString& text,
                            const QWidget& frame, int32_t width) {
  // The check box is a child of the dialog and not of the frame. Disabling the frame's controls
  // thus leaves it usable, so the user can turn them on again.
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setGeometry(frame.x() + PixelsFromTwipsX(120), frame.y(), PixelsFromTwipsX(width),
                   PixelsFromTwipsY(240));
  // The filled background covers the frame line behind the words, and raise keeps the box above
  // the frame, which is its sibling.
  box->setAutoFillBackground(true);
  box->raise();
  return box;
}

}  // namespace

AdvancedDialog::AdvancedDialog(QCheckBox* cycleThemes, HueWheelPainter paintHueWheel,
                               QWidget* parent)
    : QDialog(parent), cycleThemesSwitch_(cycleThemes), paintHueWheel_(std::move(paintHueWheel)) {
  if (!paintHueWheel_) paintHueWheel_ = DrawHueWheel;
  SetUpDialogWindow(*this, "frmAdvanced", "Advanced Settings");
  // The order counts. ConnectFields needs the controls, and FormLoad needs the connections:
  // loading a checked chkScreenCapture enables its list through stateChanged, and loading the font
  // size and hue updates the message preview through textChanged.
  BuildControls();
  ConnectFields();
  FormLoad();
}

// Works once BuildControls has run, and for the numbers 0 to 3, 5 and 6. Numbers 4 and 7 are
// QPlainTextEdit boxes, which a search for QLineEdit does not find, so they must not be passed.
QLineEdit& AdvancedDialog::Message(int index) const {
  return *findChild<QLineEdit*>(ToQString(ControlName("txtMessage", index)));
}

QLineEdit& AdvancedDialog::HueBox(int index) const {
  return *findChild<QLineEdit*>(ToQString(ControlName("txtHueWheel", index)));
}

// Children of a frame are placed in the frame's own coordinates, so a whole block moves with its
// frame. Controls that lie across a frame's edge belong to the dialog and are placed in its
// coordinates.
void AdvancedDialog::BuildControls() {
  // Left column: delay block, capture block, theme-cycling block. Right
  // column: message block above the hue-wheel block. Buttons at the right.
  fraDelay_ = MakeControl<QGroupBox>(this, "fraDelay", 60, 60, 4180, 1260);
  static_cast<QGroupBox*>(fraDelay_)->setTitle("Display Enhancement / Operation Properties");
  MakeLabel(fraDelay_, "lblAdv(0)", "Frame Delay in milliseconds (0 - 999):", 120, 300, 3180, 300);
  MakeControl<QLineEdit>(fraDelay_, "txtAdv(0)", 3360, 300, 540, 300);
  MakeControl<SpinButton>(fraDelay_, "spnAdv(0)", 3900, 300, 195, 300);
  MakeLabel(fraDelay_, "lblAdv(1)", "Focal Length Distance (0.01 - 10.0):", 120, 660, 3180, 300);
  MakeControl<QLineEdit>(fraDelay_, "txtAdv(1)", 3360, 660, 735, 300);
  chkMouseM_ = MakeControl<QCheckBox>(fraDelay_, "chkMouseM", 120, 960, 3940, 240);
  chkMouseM_->setText("Ignore mouse moves in screen saver mode");

  fraScreenCapture_ = MakeControl<QGroupBox>(this, "fraScreenCapture", 60, 1500, 4180, 1380);
  chkScreenCapture_ = MakeFrameHeading(
      this, "chkScreenCapture", "Enable Screen Capture / Max. Files:", *fraScreenCapture_, 3300);
  // Its top of 1440 lies above the frame's 1500, so it has to be a child of the dialog, raised
  // over the frame; inside the frame it would be cut off.
  cboCaptureImageBuffer_ =
      MakeControl<QComboBox>(this, "cboCaptureImageBuffer", 3420, 1440, 720, 315);
  cboCaptureImageBuffer_->raise();
  txtScreenCapture_ =
      MakeControl<QPlainTextEdit>(fraScreenCapture_, "txtScreenCapture", 120, 300, 3940, 960);
  txtScreenCapture_->setReadOnly(true);
  txtScreenCapture_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtScreenCapture_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtScreenCapture_->setBackgroundRole(QPalette::Window);
  {
    QPalette face = txtScreenCapture_->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    txtScreenCapture_->setPalette(face);
  }

  fraExtraCycleThemes_ = MakeControl<QGroupBox>(this, "fraExtraCycleThemes", 60, 3060, 4180, 5100);
  QWidget* cycle = fraExtraCycleThemes_;
  MakeLabel(cycle, "lblAdv(4)", "Frames per Theme (100 - 30000):", 120, 300, 3180, 300);
  MakeControl<QLineEdit>(cycle, "txtAdv(4)", 3360, 300, 540, 300);
  MakeControl<SpinButton>(cycle, "spnAdv(4)", 3900, 300, 195, 300);
  MakeLabel(cycle, "lblAdv(5)", "Performance Multiplier (0.1 - 9.9):", 120, 660, 3180, 300);
  MakeControl<QLineEdit>(cycle, "txtAdv(5)", 3360, 660, 735, 300);
  MakeLabel(cycle, "lblCycleStyle", "Cycle Style:", 120, 1020, 1000, 315);
  cboCycleStyle_ = MakeControl<QComboBox>(cycle, "cboCycleStyle", 1140, 1020, 2920, 315);
  cmdToggleThemeView_ =
      MakeButton(cycle, "cmdToggleThemeView", "Select Themes for Cycling", 120, 1410, 3940, 330);
  lblThemeNotes_ = MakeLabel(cycle, "lblThemeNotes", "", 120, 1800, 3940, 780);
  lstThemes_ = MakeControl<QListWidget>(cycle, "lstThemes", 120, 2640, 3940, 1380);
  lstThemes_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The template lists take up the same area as lstThemes_, from 2640 to 4020 twips down, so the
  // two views must not be visible together. The dialog opens with the theme list, and
  // ToggleThemeView swaps them.
  drvTemplates_ = MakeControl<DriveList>(cycle, "drvTemplates", 120, 2640, 1980, 315);
  dirTemplates_ = MakeControl<FolderList>(cycle, "dirTemplates", 120, 3000, 1980, 1020);
  filTemplates_ = MakeControl<FileList>(cycle, "filTemplates", 2160, 2640, 1900, 1380);
  filTemplates_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (QWidget* browser :
       std::initializer_list<QWidget*>{drvTemplates_, dirTemplates_, filTemplates_}) {
    browser->setVisible(false);
  }
  chkDispThemeName_ = MakeControl<QCheckBox>(cycle, "chkDispThemeName", 120, 4080, 3940, 240);
  chkDispThemeName_->setText("Display Theme / Template Name On Screen ");
  chkCycleProducts_ = MakeControl<QCheckBox>(cycle, "chkCycleProducts", 120, 4380, 3940, 240);
  chkCycleProducts_->setText("Cycle thru Ruvo Products on Saver start");
  cboMultimonitor_ = MakeControl<QComboBox>(cycle, "cboMultimonitor", 120, 4680, 3940, 315);
  chkThemes_ =
      MakeFrameHeading(this, "chkThemes", "Cycle Themes / Templates:", *fraExtraCycleThemes_, 2500);

  fraMessage_ = MakeControl<QGroupBox>(this, "fraMessage", 4320, 60, 4260, 4740);
  static_cast<QGroupBox*>(fraMessage_)->setTitle("On Screen Message");
  QWidget* msg = fraMessage_;
  MakeLabel(msg, "lblFontName", "Font:", 120, 300, 540, 315);
  cboFont_ = MakeControl<QComboBox>(msg, "cboFont", 660, 300, 3360, 315);
  MakeLabel(msg, "lblFontSize", "Size:", 120, 690, 540, 300);
  MakeControl<QLineEdit>(msg, "txtMessage(0)", 660, 690, 420, 300);
  MakeControl<SpinButton>(msg, "spnMessage(0)", 1080, 690, 195, 300);
  MakeLabel(msg, "lblMsgTopOffset", "Vertical Offset from top (0 - 99):", 1380, 630, 1800, 420);
  MakeControl<QLineEdit>(msg, "txtMessage(1)", 3240, 690, 420, 300);
  MakeControl<SpinButton>(msg, "spnMessage(1)", 3660, 690, 195, 300);
  MakeLabel(msg, "lblFontHue", "Starting Hue (0 - 359), Increment (0 - 99):", 120, 1080, 2340, 420);
  MakeControl<QLineEdit>(msg, "txtMessage(2)", 2520, 1140, 420, 300);
  MakeControl<SpinButton>(msg, "spnMessage(2)", 2940, 1140, 195, 300);
  MakeControl<QLineEdit>(msg, "txtMessage(3)", 3240, 1140, 420, 300);
  MakeControl<SpinButton>(msg, "spnMessage(3)", 3660, 1140, 195, 300);
  MakeLabel(msg, "lblMsgText", "Text:", 120, 1560, 600, 240);
  messageText_ = MakeControl<QPlainTextEdit>(msg, "txtMessage(4)", 120, 1800, 3900, 1020);
  messageText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MakeLabel(msg, "lblMsgMinutes", "Message count down minutes (0 - 60), 0=None:", 120, 2880, 3060,
            420);
  MakeControl<QLineEdit>(msg, "txtMessage(5)", 3240, 2940, 420, 300);
  MakeControl<SpinButton>(msg, "spnMessage(5)", 3660, 2940, 195, 300);
  lblMsgSubText_ = MakeLabel(msg, "lblMsgSubText", "", 120, 3300, 3060, 960);
  MakeControl<QLineEdit>(msg, "txtMessage(6)", 3240, 3420, 600, 300);
  zeroText_ = MakeControl<QPlainTextEdit>(msg, "txtMessage(7)", 120, 4290, 3900, 390);
  for (QPlainTextEdit* box : {messageText_, zeroText_}) {
    QPalette black = box->palette();
    black.setColor(QPalette::Base, Qt::black);
    box->setPalette(black);
    // Owned by the box through its parent link, so no pointer is kept.
    new MessageTextRules(*box, kMessageTextLimit);
  }

  fraHueWheel_ = MakeControl<QGroupBox>(this, "fraHueWheel", 4320, 4860, 4260, 3300);
  static_cast<QGroupBox*>(fraHueWheel_)
      ->setTitle("Customize Hue Wheel / Hue Brightness Bias Bubble");
  QWidget* hue = fraHueWheel_;
  MakeLabel(hue, "lblHueWheelInst(0)",
            "Set values for Hue Wheel Divisions between 0 and 360 per favorite colors:", 120, 300,
            1950, 780);
  // A step of 390 twips for boxes 375 wide leaves a gap of 15: lefts 120, 510, 900, 1290 and 1680.
  // The fifth box ends at 2055, short of the picture at 2250.
  for (int i = 0; i < kDivisionCount; ++i) {
    MakeControl<QLineEdit>(hue, ToQString(ControlName("txtHueWheel", i)), 120 + 390 * i, 1140, 375,
                           300);
  }
  lblHueWheelInst1_ = MakeLabel(hue, "lblHueWheelInst(1)", "", 120, 1500, 1950, 1260);
  const std::array<int32_t, 4> bubbleLeft = {120, 510, 900, 1365};
  const std::array<int32_t, 4> bubbleWidth = {375, 375, 450, 450};
  for (int k = 0; k < 4; ++k) {
    MakeControl<QLineEdit>(hue, ToQString(ControlName("txtHueWheel", kDivisionCount + k)),
                           bubbleLeft[k], 2820, bubbleWidth[k], 300);
  }
  // Both labels go to the painter in RedrawHueWheel. This one is hidden, and the one made over it
  // scales its picture to its own 1650 by 1650 twips.
  picHueWheel_ = MakeControl<QLabel>(hue, "picHueWheel", 2250, 420, 1650, 1650);
  picHueWheel_->setVisible(false);
  imgHueWheel_ = MakeControl<QLabel>(hue, "imgHueWheel", 2250, 420, 1650, 1650);
  imgHueWheel_->setScaledContents(true);

  auto button = [this](const char* name, const char* text, int32_t top) {
    return MakeButton(this, name, text, 8640, top, 960, 330);
  };
  cmdOK_ = button("cmdOK", "OK", 120);
  cmdDefaults_ = button("cmdDefaults", "&Defaults", 540);
  cmdHelp_ = button("cmdHelp", "&Help", 960);
  cmdDismiss_ = button("cmdDismiss", "Cancel", 1500);
  cmdOK_->setDefault(true);

  // F1 topics of the controls; the frames carry theirs for the controls in them.
  const std::pair<QWidget*, int32_t> topics[] = {
      {fraDelay_, 400},         {chkThemes_, 410},        {fraExtraCycleThemes_, 410},
      {lstThemes_, 426},        {cboCycleStyle_, 427},    {chkMouseM_, 441},
      {chkScreenCapture_, 442}, {txtScreenCapture_, 442}, {cboCaptureImageBuffer_, 442},
      {fraMessage_, 490},       {cboFont_, 491},          {messageText_, 494},
      {zeroText_, 490},         {fraHueWheel_, 499},      {drvTemplates_, 510},
      {dirTemplates_, 515},     {filTemplates_, 525},     {cmdOK_, 636},
      {cmdDefaults_, 637},      {cmdDismiss_, 638}};
  for (const auto& [control, id] : topics) SetHelpContextId(*control, id);
  for (const FieldSpec& f : kFields) {
    SetHelpContextId(*findChild<QLineEdit*>(ToQString(ControlName(f.base, f.index))), f.helpId);
  }
  for (int i = 0; i < static_cast<int>(kHueBoxes.size()); ++i) {
    SetHelpContextId(HueBox(i), i < kDivisionCount ? 499 : 498);
  }
  InstallHelpKey(*this, kHelpContext);
}

void AdvancedDialog::ConnectFields() {
  connect(cmdOK_, &QPushButton::clicked, this, &AdvancedDialog::AcceptAndStore);
  connect(cmdDefaults_, &QPushButton::clicked, this, &AdvancedDialog::PutDefaults);
  connect(cmdHelp_, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });
  connect(cmdDismiss_, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdToggleThemeView_, &QPushButton::clicked, this, &AdvancedDialog::ToggleThemeView);
  connect(chkThemes_, &QCheckBox::stateChanged, this, &AdvancedDialog::ApplyThemeCyclingEnabling);
  connect(chkScreenCapture_, &QCheckBox::stateChanged, this,
          &AdvancedDialog::ApplyScreenCaptureEnabling);
  // Drive, folder and files form a chain: a new drive moves the folder list to the folder
  // CurrentFolderOf gives, and a new folder passes its path to the file list.
  connect(drvTemplates_, &DriveList::Changed, this,
          [this] { dirTemplates_->SetPath(DriveList::CurrentFolderOf(drvTemplates_->Drive())); });
  connect(dirTemplates_, &FolderList::Changed, this,
          [this] { filTemplates_->SetPath(dirTemplates_->Path()); });
  OnListClick(*cboFont_, [this] { UpdateMessagePreview(); });
  for (const int refreshing : {0, 2}) {
    connect(&Message(refreshing), &QLineEdit::textChanged, this,
            &AdvancedDialog::UpdateMessagePreview);
  }
}

void AdvancedDialog::FormLoad() {
  // The dialog ends five pixels below the hue-wheel block.
  setFixedSize(PixelsFromTwipsX(9660), fraHueWheel_->geometry().bottom() + 1 + 5);
  RestoreFormPlacement(*this, kPlacementAdvanced);

  QString note;
  for (const char* line : kCaptureNote) {
    if (!note.isEmpty()) note += '\n';
    note += line ? QString(line) : "   " + QString::fromStdString(CaptureFolder());
  }
  txtScreenCapture_->setPlainText(note);
  for (int files = 1; files <= 100; ++files)
    cboCaptureImageBuffer_->addItem(QString::number(files));
  cboMultimonitor_->addItems({"Display on Each Monitor", "Display Primary / Black Secondary",
                              "Display Primary / Do Nothing Secondary"});
  lblThemeNotes_->setText(
      "Select any combination of Themes from the fixed list, and/or choose "
      "Templates from a Folder.  "
      "Selected Themes and Templates will be included in Theme cycling.");
  lblMsgSubText_->setText(
      "Substitution text for countdown minutes.\nFor example:  Class will resume in X.\n"
      "Message will be:  Class will resume in 5 minutes.");
  lblHueWheelInst1_->setText(
      "Init. Wheel Index (0-359), Bright (0-100), Span (0-9999), Bubble Speed (0-9999):");
  FillThemeList(*lstThemes_, true);
  cboCycleStyle_->addItems({"Start cycle at first selection", "Incremental start between runs",
                            "Random theme from selection"});
  filTemplates_->SetPattern("*." + QString::fromStdString(TemplateExtension()));
  // Lists open without a selection; the stored positions choose one.
  for (QComboBox* list : {cboCaptureImageBuffer_, cboMultimonitor_, cboCycleStyle_}) {
    list->setCurrentIndex(-1);
  }
  cboCaptureImageBuffer_->setEnabled(false);
  txtScreenCapture_->setEnabled(false);

  // Each box follows its field rules from the start, so the spin binding's
  // first text already moves the bar.
  for (const FieldSpec& f : kFields) {
    QLineEdit& box = *findChild<QLineEdit*>(ToQString(ControlName(f.base, f.index)));
    SpinButton* spin = nullptr;
    if (f.spin) {
      const std::string spinBase = f.base == std::string_view("txtAdv") ? "spnAdv" : "spnMessage";
      spin = findChild<SpinButton*>(ToQString(ControlName(spinBase, f.index)));
    }
    BindNumericBox(box, f.rule, spin);
    if (spin) {
      SetupSpinBox(box, *spin, f.spinLow, f.spinHigh, f.maxLength, 0);
    } else {
      LimitTypedLength(box, f.maxLength);
    }
  }
  for (int i = 0; i < static_cast<int>(kHueBoxes.size()); ++i) {
    LimitTypedLength(HueBox(i), kHueBoxes[i].maxLength);
    NumericBox& binding = BindNumericBox(HueBox(i), {KeyFilter::Digits});
    connect(&binding, &NumericBox::LeaveChecked, this, [this, i] { CheckHueWheelBox(i); });
  }
  LoadAdvancedSettings();
}

void AdvancedDialog::LoadAdvancedSettings() {
  FillFontList(*cboFont_);
  cboFont_->setCurrentIndex(-1);
  auto loadField = [this](std::string_view base, int index) {
    const FieldSpec& f = Field(base, index);
    findChild<QLineEdit*>(ToQString(ControlName(f.base, f.index)))
        ->setText(ToQString(StoredText(f.key, f.defaultText)));
  };
  loadField("txtAdv", 0);
  loadField("txtAdv", 1);
  cboFont_->setCurrentIndex(FindFontListIndex(*cboFont_, StoredText("Adv_FontName", "Arial")));
  for (const int i : {0, 1, 2, 3}) loadField("txtMessage", i);
  messageText_->setPlainText(ToQString(StoredText("LockMessage", "")));
  loadField("txtMessage", 5);
  loadField("txtMessage", 6);
  zeroText_->setPlainText(ToQString(StoredText("Adv_ZeroText", "")));
  if (cycleThemesSwitch_) SetCheckValue(*chkThemes_, CheckValue(*cycleThemesSwitch_));
  loadField("txtAdv", 4);
  loadField("txtAdv", 5);
  SetThemeListFromFlags(ReadSettingLong(kSection, "Adv_ThemeFlags", kDefaultThemeFlags));
  ApplyThemeCyclingEnabling();
  SetListIndex(*cboCycleStyle_, ReadSettingLong(kSection, "Adv_CycleStyle", 1));
  SetCheckValue(*chkMouseM_, ReadSettingLong(kSection, "Adv_MouseMove", 0));
  SetCheckValue(*chkScreenCapture_, ReadSettingLong(kSection, "Adv_ScreenCapt", 0));
  SetCheckValue(*chkDispThemeName_, ReadSettingLong(kSection, "Adv_DispTempName", 0));
  SetListIndex(*cboMultimonitor_, ReadSettingLong(kSection, "Adv_MultiMonitor", 0));
  SetCheckValue(*chkCycleProducts_, ReadSettingLong(kSection, "Adv_CycleProduct", 0,
                                                    kRootCurrentUser, kSharedProductName));
  // Position p shows p + 1 files; the position is taken wide, so that any
  // stored count the list does not have leaves it without a selection.
  SetListIndex(*cboCaptureImageBuffer_,
               int64_t{ReadSettingLong(kSection, "Adv_ImageBufferMax", 100)} - 1);
  RestoreTemplateSelection();
  for (int i = 0; i < static_cast<int>(kHueBoxes.size()); ++i) {
    HueBox(i).setText(ToQString(StoredText(kHueBoxes[i].key, kHueBoxes[i].defaultText)));
  }
  RedrawHueWheel();
}

// Drive, folder and names have to be restored in this order. A drive change moves the folder list
// and a folder change moves the file list, so the names come last, when the file list shows the
// stored folder.
void AdvancedDialog::RestoreTemplateSelection() {
  drvTemplates_->SetDrive(
      ToQString(StoredText("Adv_TempDrive", drvTemplates_->Drive().toStdString())));
  dirTemplates_->SetPath(
      ToQString(StoredText("Adv_TempDirectory", dirTemplates_->Path().toStdString())));
  // The theme cycle reads no more templates than this; a larger stored count
  // (a hand-edited or hostile file) selects no more either.
  const int32_t count =
      ClampLong(ReadSettingLong(kSection, "Adv_TempFileCount", 0), 0, kMaxCycleTemplates);
  QStringList names;
  for (int32_t k = 0; k < count; ++k) names << ToQString(StoredText(TemplateFileKey(k), ""));
  filTemplates_->SelectNames(names);
}

void AdvancedDialog::StoreTemplateSelection() {
  WriteSetting(kSection, "Adv_TempDrive", drvTemplates_->Drive().toStdString());
  WriteSetting(kSection, "Adv_TempDirectory", dirTemplates_->Path().toStdString());
  // Names beyond the theme cycle's bound would never be read.
  const QStringList names = filTemplates_->SelectedNames().mid(0, kMaxCycleTemplates);
  int32_t k = 0;
  for (const QString& name : names)
    WriteSetting(kSection, TemplateFileKey(k++), name.toStdString());
  // k now equals the number of names written. Names left from a longer earlier list are not read:
  // after 5 and then 2 names, the keys for 2 to 4 are old, and RestoreTemplateSelection stops
  // after two.
  WriteSetting(kSection, "Adv_TempFileCount", k);
}

void AdvancedDialog::SaveAdvancedSettings() {
  // Boxes that were loaded or set by Defaults but never entered have had no leave check, so the
  // rules are run on the whole table before anything is stored. The clamped text also appears in
  // the boxes.
  for (const FieldSpec& f : kFields) {
    ClampTextValue(*findChild<QLineEdit*>(ToQString(ControlName(f.base, f.index))),
                   f.rule.clampKind, f.rule.low, f.rule.high);
  }
  auto storeField = [this](std::string_view base, int index) {
    const FieldSpec& f = Field(base, index);
    WriteSetting(
        kSection, f.key,
        TrimmedText(findChild<QLineEdit*>(ToQString(ControlName(f.base, f.index)))->text()));
  };
  storeField("txtAdv", 0);
  storeField("txtAdv", 1);
  WriteSetting(kSection, "Adv_FontName", cboFont_->currentText().toStdString());
  for (const int i : {0, 1, 2, 3}) storeField("txtMessage", i);
  WriteSetting(kSection, "LockMessage", TrimmedText(messageText_->toPlainText()));
  storeField("txtMessage", 5);
  storeField("txtMessage", 6);
  WriteSetting(kSection, "Adv_ZeroText", TrimmedText(zeroText_->toPlainText()));
  if (cycleThemesSwitch_) SetCheckValue(*cycleThemesSwitch_, CheckValue(*chkThemes_));
  storeField("txtAdv", 4);
  storeField("txtAdv", 5);
  WriteSetting(kSection, "Adv_ThemeFlags", GetThemeFlagsFromList());
  WriteSetting(kSection, "Adv_CycleStyle", cboCycleStyle_->currentIndex());
  WriteSetting(kSection, "Adv_MouseMove", CheckText(*chkMouseM_));
  WriteSetting(kSection, "Adv_ScreenCapt", CheckText(*chkScreenCapture_));
  WriteSetting(kSection, "Adv_DispTempName", CheckText(*chkDispThemeName_));
  WriteSetting(kSection, "Adv_MultiMonitor", cboMultimonitor_->currentIndex());
  WriteSetting(kSection, "Adv_CycleProduct", CheckText(*chkCycleProducts_), kRootCurrentUser,
               kSharedProductName);
  WriteSetting(kSection, "Adv_ImageBufferMax", cboCaptureImageBuffer_->currentIndex() + 1);
  StoreTemplateSelection();
  for (int i = 0; i < static_cast<int>(kHueBoxes.size()); ++i) {
    WriteSetting(kSection, kHueBoxes[i].key, HueBox(i).text().toStdString());
  }
}

// Changes the controls alone. The store keeps its old values until OK, and Cancel drops what was
// put in here.
void AdvancedDialog::PutDefaults() {
  cboFont_->setCurrentIndex(FindFontListIndex(*cboFont_, "Arial"));
  auto putField = [this](std::string_view base, int index) {
    const FieldSpec& f = Field(base, index);
    findChild<QLineEdit*>(ToQString(ControlName(f.base, f.index)))
        ->setText(ToQString(f.defaultText));
  };
  putField("txtAdv", 0);
  putField("txtAdv", 1);
  for (const int i : {0, 1, 2, 3}) putField("txtMessage", i);
  messageText_->setPlainText("");
  putField("txtMessage", 5);
  putField("txtMessage", 6);
  zeroText_->setPlainText("");
  putField("txtAdv", 4);
  putField("txtAdv", 5);
  SetCheckValue(*chkThemes_, 1);
  cboCycleStyle_->setCurrentIndex(1);
  SetThemeListFromFlags(kDefaultThemeFlags);
  ApplyThemeCyclingEnabling();
  SetCheckValue(*chkMouseM_, 0);
  cboCaptureImageBuffer_->setCurrentIndex(9);
  SetCheckValue(*chkDispThemeName_, 0);
  SetCheckValue(*chkCycleProducts_, 0);
  cboMultimonitor_->setCurrentIndex(0);
  for (int i = 0; i < static_cast<int>(kHueBoxes.size()); ++i) {
    HueBox(i).setText(ToQString(kHueBoxes[i].defaultText));
  }
  RedrawHueWheel();
}

void AdvancedDialog::AcceptAndStore() {
  // Enter in a text box clicks OK without moving the focus, so the box being edited would
  // otherwise miss its leave check. For a hue box that check also puts the divisions in order.
  MoveFocusRunningLeaveCheck(*cmdOK_);
  QApplication::processEvents();
  // Every value, the template list (up to thousands of names) and the
  // placement reach the settings file in one update, not one synced rewrite
  // of the whole file each.
  SettingsWriteBatch batch;
  SaveAdvancedSettings();
  // Part of the same batch. accept() ends in done(), which saves the placement once more.
  SaveFormPlacement(*this, kPlacementAdvanced);
  // When the file cannot take them, the user is told and the dialog stays
  // open with what was typed.
  if (!CommitSettingsOrTell(batch)) return;
  accept();
}

// OK, Cancel, Esc and the close box all end here. The placement is saved before QDialog::done,
// which hides the window.
void AdvancedDialog::done(int result) {
  SaveFormPlacement(*this, kPlacementAdvanced);
  QDialog::done(result);
}

// Selected rows 0 and 3 give 1 + 8 = 9. The clamp's upper end is the mask with all the covered
// rows selected: 31 for five rows, and 0 for an empty list.
int32_t AdvancedDialog::GetThemeFlagsFromList() const {
  int32_t mask = 0;
  const int entries = std::min(lstThemes_->count(), kThemeEntryBits);
  for (int i = 0; i < entries; ++i) {
    if (lstThemes_->item(i)->isSelected()) mask |= int32_t{1} << i;
  }
  return ClampLong(mask, 0, (int32_t{1} << entries) - 1);
}

void AdvancedDialog::SetThemeListFromFlags(int32_t flags) {
  const int entries = std::min(lstThemes_->count(), kThemeEntryBits);
  // Rows are set both ways, so an earlier selection does not linger: 9 selects rows 0 and 3 and
  // clears the other rows the mask covers. Bits beyond the last row are ignored.
  for (int i = 0; i < entries; ++i) {
    lstThemes_->item(i)->setSelected((flags & (int32_t{1} << i)) != 0);
  }
  lstThemes_->scrollToTop();
}

void AdvancedDialog::ToggleThemeView() {
  // Switching views changes visibility and no selection. Themes and templates can both be chosen,
  // and SaveAdvancedSettings stores the two selections whichever view is on.
  templateView_ = !templateView_;
  lstThemes_->setVisible(!templateView_);
  for (QWidget* browser :
       std::initializer_list<QWidget*>{drvTemplates_, dirTemplates_, filTemplates_}) {
    browser->setVisible(templateView_);
  }
  cmdToggleThemeView_->setText(QString("Select ") + (templateView_ ? "Templates" : "Themes") +
                               " for Cycling:");
}

void AdvancedDialog::ApplyThemeCyclingEnabling() {
  EnableContainerControls(*fraExtraCycleThemes_, chkThemes_->checkState() == Qt::Checked);
}

void AdvancedDialog::ApplyScreenCaptureEnabling() {
  const bool checked = chkScreenCapture_->checkState() == Qt::Checked;
  cboCaptureImageBuffer_->setEnabled(checked);
  txtScreenCapture_->setEnabled(checked);
}

void AdvancedDialog::CheckHueWheelBox(int index) {
  // The box is rewritten as a plain whole number, so an empty box becomes the lower limit. setText
  // raises no LeaveChecked, so correcting a neighbour does not start this check for it.
  auto setWhole = [](QLineEdit& box, int32_t lo, int32_t hi) {
    box.setText(QString::number(ClampLong(WholeValue(box), lo, hi)));
  };
  if (index < kDivisionCount) {
    // The edited division keeps its value; its neighbours give way so that
    // the five stay in order.
    setWhole(HueBox(index), 0, 360);
    // Both loops walk away from the edited box, so each neighbour is held against one already
    // corrected. From 100, 150, 180, 255, 315, entering 90 in box 3 turns boxes 2, 1 and 0 into
    // 90, while box 4 keeps 315. Entering 270 in box 2 leaves boxes 0 and 1 alone and raises box 3
    // to 270.
    for (int j = index - 1; j >= 0; --j) setWhole(HueBox(j), 0, WholeValue(HueBox(j + 1)));
    for (int j = index + 1; j < kDivisionCount; ++j) {
      setWhole(HueBox(j), WholeValue(HueBox(j - 1)), 360);
    }
  } else {
    setWhole(HueBox(index), 0, kHueBoxes[index].high);
  }
  RedrawHueWheel();
}

void AdvancedDialog::RedrawHueWheel() {
  // A box whose text is not a whole number counts as its leading number, 0
  // when it has none, as the leave check would write it.
  HueWheelValues values{};
  for (int i = 0; i < static_cast<int>(values.size()); ++i) values[i] = WholeValue(HueBox(i));
  // LoadHueWheel comes first, as the painter is handed two labels and no values.
  LoadHueWheel(values);
  if (paintHueWheel_) paintHueWheel_(*picHueWheel_, *imgHueWheel_);
}

// Runs on a change of font, size or hue and gives both message boxes the same look, without
// touching their text.
void AdvancedDialog::UpdateMessagePreview() {
  for (QPlainTextEdit* box : {messageText_, zeroText_}) {
    QFont font(cboFont_->currentText());
    double size = 0;
    int32_t points = 0;
    if (ParseWholeNumber(Message(0).text().toStdString(), size) && RoundToLong(size, points) &&
        points > 0) {
      font.setPointSize(points);
    } else {
      // The font was made afresh from the family name, so the size shown so far has to be carried
      // over while the size box is empty, 0 or not a whole number. A size being typed shows at
      // once: on the way to 12 the preview passes through 1 point.
      font.setPointSizeF(box->font().pointSizeF());
    }
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    box->setFont(font);
    // Red sits in the low byte and blue in the third: 0x0080FF gives red 255, green 128 and blue
    // 0.
    const uint32_t colour = HueColorDegrees(WholeValue(Message(2)));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text,
                     QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                            static_cast<int>((colour >> 16) & 0xFF)));
    palette.setColor(QPalette::Base, Qt::black);
    box->setPalette(palette);
  }
}

}  // namespace ruvo
