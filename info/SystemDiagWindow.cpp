#include "info/SystemDiagWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QUrl>
#include <algorithm>

#include "controls/ControlHelpers.h"
#include "controls/HelpAndLinks.h"
#include "controls/Twips.h"
#include "controls/WindowPlacement.h"
#include "info/LocaleNames.h"
#include "info/ProductIdentity.h"
#include "info/WebLinks.h"
#include "platform/MessageBox.h"
#include "platform/RegionalSettings.h"
#include "platform/UserRegistry.h"
#include "services/NumberText.h"
#include "services/RunState.h"

namespace ruvo {

namespace {

// F1 and the Help button open the window's own topic.
constexpr int32_t kHelpContext = 550;
// The number shown when the regional conversion of "1.25" fails: the
// classic type-mismatch error.
constexpr int kConversionErrorNumber = 13;

// Doubles as the mark itself: BoxMarked recognises a problematic box by this background colour, as
// no separate flag is kept.
const QColor kProblemColour(255, 0, 0);

// The values index kFrames and the constructor's array of group boxes, so their order must match
// the rows of kFrames.
enum Frame { kDisplayFrame, kSystemFrame, kRegionalFrame, kRegistryFrame };

// Positions and sizes in the design tables are in twips and become pixels when the controls are
// placed. Those of a frame are relative to the window.
struct FrameDesign {
  const char* name;
  const char* caption;
  int32_t left, top, width, height;
};
// One row for each Frame value, in the same order. The registry frame is the lowest, which lets
// ShowRegistryAdvice lengthen it without moving another frame.
constexpr FrameDesign kFrames[] = {
    {"fraDelay", "Primary Display / Problematic values in Red", 60, 60, 3840, 1740},
    {"fraOpsys", "OS / Hardware / Monitors / DirectX", 60, 1860, 5460, 3000},
    {"fraRegional", "Regional Settings / Handling Floating Point Values", 60, 4920, 5460, 1020},
    {"fraRegistry", "Registry Access", 60, 6000, 5460, 1770},
};

// The index becomes the number in the control's name, as in "lblDiagnostics(5)", and the position
// is relative to the frame that holds the label.
struct LabelDesign {
  int index;
  Frame frame;
  const char* caption;
  int32_t left, top, width, height;
};
// ShowRegistryAdvice finds label 5 by its name to move it together with box 50, so that number
// must stay with the caption of the write test.
constexpr LabelDesign kLabels[] = {
    {0, kDisplayFrame, "Width, height (twips):", 120, 285, 1860, 240},
    {6, kDisplayFrame, "Width, height (pixels):", 120, 645, 1860, 240},
    {2, kDisplayFrame, "Device Twips per pixel ratio:", 120, 1005, 2580, 240},
    {3, kDisplayFrame, "Total display colors:", 120, 1365, 1920, 240},
    {7, kRegionalFrame, "Country (Region):", 120, 300, 2700, 225},
    {1, kRegionalFrame, "Show \"1.25\" via Single(), Val():", 120, 660, 2700, 225},
    {5, kRegistryFrame, "Registry write test (passed test if value is OK):", 120, 1425, 3840, 225},
};

// Lines makes a scrolling multi-line field; the other two make a single-line field and differ in
// alignment alone.
enum class BoxStyle { RightAligned, OneLine, Lines };

struct BoxDesign {
  int index;
  Frame frame;
  int32_t left, top, width, height;
  BoxStyle style;
};
// The index is the key by which FillDiagnostics and DiagnosticsReport address a box. It must be
// unique: a second row with the same number would take over the map entry and leave the first box
// out of reach.
constexpr BoxDesign kBoxes[] = {
    {0, kDisplayFrame, 1800, 240, 915, 315, BoxStyle::RightAligned},
    {1, kDisplayFrame, 2760, 240, 960, 315, BoxStyle::RightAligned},
    {9, kDisplayFrame, 1800, 600, 915, 315, BoxStyle::RightAligned},
    {10, kDisplayFrame, 2760, 600, 960, 315, BoxStyle::RightAligned},
    {2, kDisplayFrame, 2760, 960, 960, 315, BoxStyle::RightAligned},
    {3, kDisplayFrame, 1800, 1320, 1920, 315, BoxStyle::RightAligned},
    {30, kSystemFrame, 120, 240, 5205, 315, BoxStyle::OneLine},
    {31, kSystemFrame, 120, 600, 5205, 735, BoxStyle::Lines},
    {32, kSystemFrame, 120, 1380, 5205, 735, BoxStyle::Lines},
    {33, kSystemFrame, 120, 2160, 5220, 735, BoxStyle::Lines},
    {40, kRegionalFrame, 1500, 240, 3840, 315, BoxStyle::OneLine},
    {41, kRegionalFrame, 2640, 600, 1620, 315, BoxStyle::OneLine},
    {42, kRegionalFrame, 4320, 600, 1020, 315, BoxStyle::OneLine},
    {50, kRegistryFrame, 4380, 1380, 960, 315, BoxStyle::OneLine},
};

struct ButtonDesign {
  const char* name;
  const char* caption;
  int32_t left, top, width, height;
};
// The constructor looks the buttons up by these names to connect them. A name changed here alone
// would make that lookup yield a null pointer.
constexpr ButtonDesign kButtons[] = {
    {"cmdDismiss", "OK", 4140, 150, 1380, 330},
    {"cmdHelp", "&Help", 4140, 600, 1380, 330},
    {"cmdSendEmail", "Send &Email...", 4140, 1020, 1395, 330},
    {"cmdSysInfo", "&System Info...", 4140, 1410, 1380, 330},
};

constexpr std::string_view kVersionKey = "Software\\Microsoft\\Windows NT\\CurrentVersion";
constexpr std::string_view kProcessorKey = "Hardware\\Description\\System\\CentralProcessor\\0";

// Without a primary screen the depth is reported as 0, which DisplayColours turns into "1".
int32_t PrimaryScreenDepth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->depth() : 0;
}

// Expects bare line feeds, as BoxText delivers them; a text that already had CR LF would end up
// with a doubled CR. The parameter is a copy, so the caller's text stays unchanged.
QString CrLf(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

}  // namespace

// The order follows the members of DiagnosticsSources, since the list fills them by position.
DiagnosticsSources SystemDiagnosticsSources() {
  return {ReadRegString, PrimaryScreenDepth, RegionalLocaleName};
}

QString DisplayColours(int32_t bitsPerPixel, const std::string& groupSeparator) {
  // The bound keeps the shift defined for negative or very large depths. A depth of 32 is counted
  // as 31 and gives 2147483648, which fits the 64-bit type.
  const uint64_t colours = uint64_t{1} << std::clamp(bitsPerPixel, 0, 31);
  QString digits = QString::number(colours);
  const QString separator = QString::fromStdString(groupSeparator);
  // Working from the right keeps the positions still to come valid. For 24 bits, "16777216" gets
  // separators at 5 and then at 2, giving "16,777,216" with a comma. Stopping at 0 avoids a
  // leading separator, so "256" stays as it is.
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, separator);
  return digits;
}

// Encoding covers "&", "#" and "%" as well, which would otherwise end the body or be read as
// escapes inside the mail link.
QString EscapeMailBody(const QString& text) { return QUrl::toPercentEncoding(text); }

// Frames are created first because labels and boxes become their children. Qt's parent ownership
// releases all the controls with the window, so the maps hold plain pointers.
SystemDiagWindow::SystemDiagWindow(QWidget* parent, DiagnosticsSources sources)
    : QDialog(parent), sources_(std::move(sources)) {
  setObjectName(QStringLiteral("frmSystemDiag"));
  setWindowTitle(QStringLiteral("System Diagnostics"));
  // The size is fixed for the user, but ShowRegistryAdvice may set a taller one when the note
  // needs more room.
  setFixedSize(PixelsFromTwipsX(5610), PixelsFromTwipsY(7830));
  InstallHelpKey(*this, kHelpContext);

  QGroupBox* frames[std::size(kFrames)];
  for (size_t i = 0; i < std::size(kFrames); ++i) {
    const FrameDesign& d = kFrames[i];
    frames[i] = new QGroupBox(QString::fromLatin1(d.caption), this);
    frames[i]->setObjectName(QLatin1String(d.name));
    PlaceInTwips(*frames[i], d.left, d.top, d.width, d.height);
  }
  for (const LabelDesign& d : kLabels) {
    auto* label = new QLabel(QString::fromLatin1(d.caption), frames[d.frame]);
    label->setObjectName(QString::fromStdString(ControlName("lblDiagnostics", d.index)));
    label->setTextFormat(Qt::PlainText);
    PlaceInTwips(*label, d.left, d.top, d.width, d.height);
  }
  // Kept as a member because its text is known only after the write test. Wrapping must be on so
  // that a long settings path runs over several lines and the height can be derived from the
  // width.
  lblRegInfo_ = new QLabel(frames[kRegistryFrame]);
  lblRegInfo_->setObjectName(QStringLiteral("lblRegInfo"));
  lblRegInfo_->setTextFormat(Qt::PlainText);
  lblRegInfo_->setWordWrap(true);
  lblRegInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceInTwips(*lblRegInfo_, 120, 240, 5235, 390);

  // Two widget classes share one map under their common base, so SetBox and BoxText have to find
  // out by a cast which one they hold.
  for (const BoxDesign& d : kBoxes) {
    QWidget* box = nullptr;
    if (d.style == BoxStyle::Lines) {
      auto* lines = new QPlainTextEdit(frames[d.frame]);
      lines->setReadOnly(true);
      lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      box = lines;
    } else {
      auto* line = new QLineEdit(frames[d.frame]);
      line->setReadOnly(true);
      if (d.style == BoxStyle::RightAligned) line->setAlignment(Qt::AlignRight);
      box = line;
    }
    box->setObjectName(QString::fromStdString(ControlName("txtDiagnostics", d.index)));
    PlaceInTwips(*box, d.left, d.top, d.width, d.height);
    boxes_[d.index] = box;
  }

  for (const ButtonDesign& d : kButtons) {
    auto* button = new QPushButton(QString::fromLatin1(d.caption), this);
    button->setObjectName(QLatin1String(d.name));
    // Enter clicks the focused button, or the default button OK.
    button->setAutoDefault(true);
    PlaceInTwips(*button, d.left, d.top, d.width, d.height);
    buttons_[d.name] = button;
  }
  // Connecting waits until the loop has filled the map, because each lookup by name relies on the
  // button being there.
  buttons_["cmdDismiss"]->setDefault(true);
  connect(buttons_["cmdDismiss"], &QPushButton::clicked, this, &SystemDiagWindow::cmdDismiss_Click);
  connect(buttons_["cmdHelp"], &QPushButton::clicked, this, &SystemDiagWindow::cmdHelp_Click);
  connect(buttons_["cmdSendEmail"], &QPushButton::clicked, this,
          &SystemDiagWindow::cmdSendEmail_Click);
  connect(buttons_["cmdSysInfo"], &QPushButton::clicked, this, &SystemDiagWindow::cmdSysInfo_Click);
}

// Looks up with find, as the subscript operator would add an empty entry for an unknown number and
// cannot be used in a const method.
QWidget* SystemDiagWindow::Box(int index) const {
  const auto found = boxes_.find(index);
  return found == boxes_.end() ? nullptr : found->second;
}

QPushButton* SystemDiagWindow::Button(const std::string& name) const {
  const auto found = buttons_.find(name);
  return found == buttons_.end() ? nullptr : found->second;
}

QString SystemDiagWindow::BoxText(int index) const {
  const QWidget* box = Box(index);
  // For an unknown index the pointer is null, both casts then yield null, and the empty text is
  // returned.
  if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
  if (const auto* lines = qobject_cast<const QPlainTextEdit*>(box)) return lines->toPlainText();
  return {};
}

// At most one of the casts succeeds, so the text is set once; an index without a box is ignored.
void SystemDiagWindow::SetBox(int index, const QString& text) {
  QWidget* box = Box(index);
  if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
  if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) lines->setPlainText(text);
}

bool SystemDiagWindow::BoxMarked(int index) const {
  const QWidget* box = Box(index);
  return box && box->palette().color(QPalette::Base) == kProblemColour;
}

// The index must belong to an existing box, since the box is used without a check once its text
// counts as missing. The red background is not taken off again by a later valid value.
void SystemDiagWindow::MarkWhenMissing(int index) {
  const QString text = BoxText(index);
  // Compares the shown text, not a number: "1024" returns here, while "" and "0" go on to be
  // replaced and coloured.
  if (!text.isEmpty() && text != QLatin1String("0")) return;
  SetBox(index, QStringLiteral("???"));
  QWidget* box = Box(index);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, kProblemColour);
  box->setPalette(palette);
}

// Filling can make the window taller, so it follows the restored placement and starts from the
// design height set by the constructor.
void SystemDiagWindow::Load() {
  RestoreFormPlacement(*this, kPlacementSystemDiag);
  FillDiagnostics();
}

void SystemDiagWindow::ShowRegistryAdvice(bool written) {
  std::string advice =
      "The Registry is used to store the values necessary for this product, in "
      "the file " +
      UserRegistryFilePath() +
      ".  If the word OK appears in the test field, then you have write access.  ";
  if (written) {
    advice +=
        "If you do not have write access, then you will have to change the permissions of "
        "that file and of its folder.";
  } else {
    // Describes the most recent settings write, so FillDiagnostics must call this method after its
    // test write with no other write in between.
    const SettingsWriteProblem problem = LastSettingsWriteProblem();
    advice += "The test could not write:  " + problem.reason + "  " + problem.advice;
  }
  lblRegInfo_->setText(QString::fromStdString(advice));
  // The note grows downwards to hold its wrapped text.
  lblRegInfo_->resize(
      lblRegInfo_->width(),
      std::max(lblRegInfo_->height(), lblRegInfo_->heightForWidth(lblRegInfo_->width())));
  // A note longer than its room (a long path, a long reason) moves the write
  // test down, and its frame and the window grow with it, so that nothing
  // covers the note.
  QWidget* result = Box(50);
  auto* resultLabel = findChild<QLabel*>(QStringLiteral("lblDiagnostics(5)"));
  // Both controls lie in the same frame, so their coordinates compare directly. At 15 twips to the
  // pixel the note starts at 16 and the result box at 92. A note 26 pixels high ends at 41, and 41
  // + 6 - 92 is negative, so nothing moves; one 80 pixels high ends at 95 and gives a shift of 9.
  // Repeating the call with the same text gives 0, as the box has already moved.
  const int grow = lblRegInfo_->geometry().bottom() + PixelsFromTwipsY(90) - result->y();
  if (grow <= 0 || !resultLabel) return;
  // Box and caption move by the same amount and so stay aligned with each other.
  for (QWidget* control : {result, static_cast<QWidget*>(resultLabel)}) {
    control->move(control->x(), control->y() + grow);
  }
  QWidget* frame = lblRegInfo_->parentWidget();
  frame->resize(frame->width(), frame->height() + grow);
  // A plain resize would be held back by the fixed size, so the fixed size itself is raised by the
  // same amount as the frame.
  setFixedSize(width(), height() + grow);
}

// Takes the measurements, runs the write test and puts the results into the boxes. The steps that
// format numbers share one copy of the regional rules, so the grouping of the colours and the
// "1.25" rows agree.
void SystemDiagWindow::FillDiagnostics() {
  const ScreenMetricsRecord& metrics = ScreenMetrics();
  const NumberLocale locale = RegionalNumberLocale();
  // Pairs of box number and value. The ratio shown is the horizontal one.
  const std::pair<int, int32_t> display[] = {
      {0, metrics.ScreenWidthTwips}, {1, metrics.ScreenHeightTwips}, {2, metrics.TwipsPerPixelX},
      {9, metrics.ScreenWidthPx},    {10, metrics.ScreenHeightPx},
  };
  for (const auto& [index, value] : display) {
    SetBox(index, QString::number(value));
    MarkWhenMissing(index);
  }
  // A source left unset counts as depth 0 here, and as an empty text for the registry values and
  // the locale below.
  SetBox(3, DisplayColours(sources_.bitsPerPixel ? sources_.bitsPerPixel() : 0,
                           locale.thousandsSeparator));
  MarkWhenMissing(3);

  // Values are trimmed because they are joined into running text. A missing value leaves its place
  // empty, so in box 31 the line remains and the order of the three lines holds.
  auto reg = [this](RegistryRoot root, std::string_view key, std::string_view name) {
    if (!sources_.readRegString) return QString();
    return QString::fromStdString(sources_.readRegString(root, key, name)).trimmed();
  };
  SetBox(30, QStringLiteral("Linux:  ") +
                 reg(RegistryRoot::LocalMachine, kVersionKey, "CurrentVersion") +
                 QStringLiteral("   ") +
                 reg(RegistryRoot::LocalMachine, kVersionKey, "ProductName"));
  SetBox(31, QStringList{reg(RegistryRoot::LocalMachine, kProcessorKey, "ProcessorNameString"),
                         reg(RegistryRoot::LocalMachine, kProcessorKey, "Identifier"),
                         reg(RegistryRoot::LocalMachine, kProcessorKey, "VendorIdentifier")}
                 .join(QLatin1Char('\n')));

  QString monitors = QStringLiteral("Primary Monitor:        Width=%1  Height=%2\n")
                         .arg(metrics.ScreenWidthPx)
                         .arg(metrics.ScreenHeightPx);
  const MonitorListRecord& list = Monitors();
  // Every monitor in its own (device) pixels, as the screen size is.
  for (int32_t i = 0; i < list.MonitorCount; ++i) {
    // The count and the two size lists are separate fields, so the loop stops at the first monitor
    // that lacks a width or a height instead of reading past the end.
    if (static_cast<size_t>(i) >= list.MonitorWidthPx.size() ||
        static_cast<size_t>(i) >= list.MonitorHeightPx.size()) {
      break;
    }
    monitors += QStringLiteral("Secondary Monitor:  Width=%1  Height=%2\n")
                    .arg(list.MonitorWidthPx[i])
                    .arg(list.MonitorHeightPx[i]);
  }
  SetBox(32, monitors);
  SetBox(33, QStringLiteral("No DirectX in use."));
  // The locale as Linux names it: the one whose rules the two rows below follow.
  SetBox(40, LocaleDescription(sources_.localeName ? sources_.localeName() : std::string()));

  // How the user's regional settings read and write "1.25", and how the
  // point-only reading does.
  double regional = 0;
  // The text is parsed by the regional rules and narrowed to single precision before it is
  // formatted. 1.25 is exact in that type, so the narrowing does not alter it; a difference on
  // screen comes from the regional reading or formatting.
  if (ParseLocaleNumber("1.25", locale, regional)) {
    SetBox(41, QString::fromStdString(FormatLocaleNumber(static_cast<float>(regional), locale)));
  } else {
    SetBox(41, QStringLiteral("Error # %1").arg(kConversionErrorNumber));
  }
  // The reading takes no locale, but the result is still written by the regional rules, so the
  // decimal sign may differ from the point.
  SetBox(42, QString::fromStdString(FormatLocaleNumber(LeadingNumber("1.25"), locale)));

  // The test field shows whether this write reached the file: a value an
  // earlier test stored would read back from a file that cannot be written.
  const bool written = WriteSettingToFile("General", "RegistryReadWriteTest", "OK");
  // The value is read back only after a successful write; "No Access" is also the fallback of that
  // read.
  SetBox(50, written ? QString::fromStdString(
                           ReadSettingString("General", "RegistryReadWriteTest", "No Access"))
                     : QStringLiteral("No Access"));
  ShowRegistryAdvice(written);
}

// Assembled from the boxes at the time of the call, so it needs Load to have run; before that it
// holds the headings with empty values. The screen size in twips is left out. Boxes with several
// lines go through CrLf, so that the whole report uses one kind of line break.
QString SystemDiagWindow::DiagnosticsReport() const {
  const QString crlf = QStringLiteral("\r\n");
  return QStringLiteral("Product: ") + kProductTitle + QStringLiteral("   Version: ") +
         kProductVersion + QStringLiteral("   Build: ") + ProgramBuild() + crlf + crlf +
         QStringLiteral("Display Properties:") + crlf +
         QStringLiteral("*   Width : Height (pixels)  ") + BoxText(9) + QStringLiteral(" : ") +
         BoxText(10) + crlf + QStringLiteral("*   Twips per Pixel ") + BoxText(2) + crlf +
         QStringLiteral("*   Display Colors  ") + BoxText(3) + crlf + crlf +
         QStringLiteral("OS / Hardware / Monitors / DX:  ") + crlf + CrLf(BoxText(30)) + crlf +
         CrLf(BoxText(31)) + crlf + crlf + CrLf(BoxText(32)) + crlf + crlf + CrLf(BoxText(33)) +
         crlf + crlf + QStringLiteral("*   Country (Region):  ") + BoxText(40) + crlf +
         QStringLiteral("*   Convert 1.25 Single() ") + BoxText(41) + crlf +
         QStringLiteral("*   Convert 1.25 Val()    ") + BoxText(42) + crlf + crlf +
         QStringLiteral("Registry Test:   ") + BoxText(50);
}

// The subject is written with its escapes already in place, whereas the report is encoded as a
// whole. Encoding the finished link again would turn each "%" into "%25".
QString SystemDiagWindow::DiagnosticsMailLink() const {
  return QStringLiteral("mailto:") + SupportMailAddress() +
         QStringLiteral("?Subject=PC%20System%20Diagnostics%20(Ruvo)&Body=") +
         EscapeMailBody(DiagnosticsReport());
}

void SystemDiagWindow::cmdSendEmail_Click() { OpenUrl(DiagnosticsMailLink().toStdString()); }

void SystemDiagWindow::cmdDismiss_Click() { done(QDialog::Accepted); }

void SystemDiagWindow::cmdHelp_Click() { ShowHelpContext(kHelpContext); }

void SystemDiagWindow::cmdSysInfo_Click() { LaunchSystemInformation(); }

void SystemDiagWindow::LaunchSystemInformation() {
  // This system has no System Information tool to start.
  ShowMessageBox(kApplicationTitle, "System Information Is Unavailable.", MessageIcon::Information,
                 MessageButtons::Ok);
}

// Qt's accept and reject both end in this method, so one override covers the OK button, Escape and
// the title bar. The placement is stored first, while the window is still open.
void SystemDiagWindow::done(int result) {
  // Every way of closing stores where the window was.
  SaveFormPlacement(*this, kPlacementSystemDiag);
  QDialog::done(result);
}

// exec blocks until the window closes, and deleteLater then leaves the deletion to the event loop,
// after pending events of the window. With no active window the dialog simply has no parent.
void ShowDiagnostics() {
  // Modal over the window that opens it, the properties dialog.
  auto* window = new SystemDiagWindow(QApplication::activeWindow());
  window->Load();
  window->exec();
  window->deleteLater();
}

}  // namespace ruvo
