// Every window of the program, opened the way the program opens it: each
// caption (labels, check boxes, option buttons, command buttons, frame
// captions, list items) fits the box the window gives it, measured with the
// font the control really uses; and nothing in a frame lies on its caption.
// Message and input boxes, also with long texts, are at most half as wide as
// the screen. No window shows a text that is false on Linux.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/DialogControls.h"
#include "controls/HelpAndLinks.h"
#include "dialogs/FileBrowserLists.h"
#include "dialogs/FileChooser.h"
#include "dialogs/OpenedWindows.h"
#include "dialogs/PropertiesDialog.h"
#include "dialogs/SoundDialog.h"
#include "engine/DisplaySettings.h"
#include "host/Startup.h"
#include "info/AboutWindow.h"
#include "info/PerformancePrompts.h"
#include "info/SystemDiagWindow.h"
#include "info/WebLinks.h"
#include "info/WelcomeWindow.h"
#include "platform/DesignStyle.h"
#include "platform/MessageBox.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/engine/FakeRuvoLibrary.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"
#include "video/CodecDialog.h"

namespace ruvo {
namespace {

std::string Describe(const QWidget& control, const QString& caption, QSize need, QSize box) {
  return control.objectName().toStdString() + " \"" + caption.toStdString() + "\" needs " +
         std::to_string(need.width()) + " x " + std::to_string(need.height()) + " px, has " +
         std::to_string(box.width()) + " x " + std::to_string(box.height());
}

void CheckFit(std::vector<std::string>& problems, const QWidget& control, const QString& caption,
              QSize need, QSize box) {
  if (need.width() > box.width() || need.height() > box.height()) {
    problems.push_back(Describe(control, caption, need, box));
  }
}

// Transparent labels and lines let what lies under them show.
bool Opaque(const QWidget& control) {
  if (qobject_cast<const LineControl*>(&control)) return false;
  return !qobject_cast<const QLabel*>(&control) || control.autoFillBackground();
}

void CheckLabel(std::vector<std::string>& problems, const QLabel& label) {
  const QString text = label.text();
  if (text.trimmed().isEmpty() || label.textFormat() == Qt::RichText) return;
  const QFontMetrics metrics(label.font());
  const int margin = label.margin();
  const QRect box = label.contentsRect().adjusted(margin, margin, -margin, -margin);
  // A label shows its ampersand as a mnemonic only when it names a buddy.
  const int flags = label.buddy() ? Qt::TextShowMnemonic : 0;
  const QSize need =
      label.wordWrap()
          ? metrics.boundingRect(QRect(0, 0, box.width(), 100000), flags | Qt::TextWordWrap, text)
                .size()
          : metrics.size(flags, text);
  CheckFit(problems, label, text, need, box.size());
  // A wrapped text's lines are narrower than its box; the one-line ones are
  // checked for what covers them.
  if (label.wordWrap() || text.contains(QLatin1Char('\n'))) return;
  // Nothing opaque stacked above the label covers its text (two pixels or
  // less at the top or bottom of the line cover no glyph).
  const QRect shown = QStyle::alignedRect(label.layoutDirection(), label.alignment(),
                                          need.boundedTo(box.size()), box)
                          .translated(label.pos());
  const QObjectList& siblings = label.parentWidget()->children();
  for (qsizetype i = siblings.indexOf(&label) + 1; i < siblings.size(); ++i) {
    auto* above = qobject_cast<const QWidget*>(siblings[i]);
    if (!above || !above->isVisibleTo(label.parentWidget()) || !Opaque(*above)) continue;
    const QRect covered = above->geometry().intersected(shown);
    if (!covered.isEmpty() && covered.height() > 2) {
      problems.push_back(label.objectName().toStdString() + " \"" + text.toStdString() +
                         "\" runs under " + above->objectName().toStdString());
    }
  }
}

void CheckButton(std::vector<std::string>& problems, const QAbstractButton& button) {
  const QString text = button.text();
  if (text.isEmpty()) return;
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = text;
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
  if (auto* push = qobject_cast<const QPushButton*>(&button); push && push->autoDefault()) {
    option.features |= QStyleOptionButton::AutoDefaultButton;
  }
  const QRect box = button.style()->subElementRect(contents, &option, &button);
  CheckFit(problems, button, text, QFontMetrics(button.font()).size(Qt::TextShowMnemonic, text),
           box.size());
}

void CheckFrame(std::vector<std::string>& problems, const QGroupBox& frame) {
  const int line = FrameCaptionLine(frame);
  if (line < 0) return;
  const QRect caption = FrameCaptionRect(frame);
  CheckFit(problems, frame, frame.title(), caption.size(),
           QSize(frame.width() - caption.left(), caption.height()));
  // Nothing covers the caption, and what crosses the top line hides it.
  for (const QWidget* child : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isVisibleTo(&frame)) continue;
    const std::string names = child->objectName().toStdString() + " and the caption of " +
                              frame.objectName().toStdString();
    if (child->geometry().intersects(caption)) problems.push_back(names + " overlap");
    if (child->y() <= line && child->geometry().bottom() >= line && !child->autoFillBackground()) {
      problems.push_back(names + ": the frame's line runs through " +
                         child->objectName().toStdString());
    }
  }
}

// The item texts of a list in the box's item view, with the margins the
// style gives an item.
QSize ItemNeed(const QWidget& view, const QString& text) {
  const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  return QFontMetrics(view.font()).size(0, text) + QSize(margin, 0);
}

// The open list of a drop-down box shows each item whole.
void CheckComboItems(std::vector<std::string>& problems, QComboBox& list) {
  if (list.count() == 0) return;
  list.showPopup();
  const QAbstractItemView& view = *list.view();
  for (int i = 0; i < list.count(); ++i) {
    const QSize need = ItemNeed(view, list.itemText(i));
    CheckFit(problems, list, list.itemText(i), need,
             QSize(view.viewport()->width(), need.height()));
  }
  list.hidePopup();
}

void CheckListItems(std::vector<std::string>& problems, const QListWidget& list) {
  for (int i = 0; i < list.count(); ++i) {
    const QString text = list.item(i)->text();
    const QSize need = ItemNeed(list, text);
    CheckFit(problems, list, text, need, QSize(list.viewport()->width(), need.height()));
  }
}

// The lists whose items are the machine's fonts, drives, folders and files
// hold data, not captions of the design.
bool HoldsMachineData(const QWidget& control) {
  return qobject_cast<const DriveList*>(&control) || qobject_cast<const FolderList*>(&control) ||
         qobject_cast<const FileList*>(&control) || control.objectName() == "cboFont";
}

std::vector<std::string> CaptionProblems(QWidget& window) {
  std::vector<std::string> problems;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (HoldsMachineData(*control)) continue;
    if (auto* label = qobject_cast<const QLabel*>(control)) CheckLabel(problems, *label);
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
      CheckButton(problems, *button);
    }
    if (auto* frame = qobject_cast<const QGroupBox*>(control)) CheckFrame(problems, *frame);
    if (auto* list = qobject_cast<QComboBox*>(control)) CheckComboItems(problems, *list);
    if (auto* list = qobject_cast<const QListWidget*>(control)) CheckListItems(problems, *list);
  }
  return problems;
}

// A message or input box wraps its text within half the screen's width.
void CheckBoxWidth(std::vector<std::string>& problems, const QWidget& box) {
  const int half = box.screen()->availableGeometry().width() / 2;
  if (box.width() > half) {
    problems.push_back("the box is " + std::to_string(box.width()) + " px wide, more than " +
                       std::to_string(half) + " px, half the screen");
  }
}

// The captions of a window, and the width of a message or input box.
std::vector<std::string> LayoutProblems(QWidget& window) {
  std::vector<std::string> problems = CaptionProblems(window);
  if (qobject_cast<QMessageBox*>(&window) || qobject_cast<QInputDialog*>(&window)) {
    CheckBoxWidth(problems, window);
  }
  return problems;
}

// What a window says that is false on Linux: texts made for another system.
// None of them may show in a title, a caption, a box, a list or a tooltip.
constexpr const char* kFalseOnLinux[] = {
    "Windows Desktop",
    "Windows Clipboard",
    "Windows Directory",
    "Windows PlaySound",
    "same directory as the screen saver",
    "where the screen saver is installed",
    "Screen Saver folder",
    "for Windows",
    "Windows:",
    "scrnsave:",
    "(Western Europe / US)",
    "\\Windows\\System32",
    "when Windows starts",
    "administrative privileges",
};

// Every text a person can see in the window or its controls.
QStringList ShownTexts(QWidget& window) {
  QStringList texts;
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.prepend(&window);
  for (QWidget* widget : widgets) {
    texts << widget->windowTitle() << widget->toolTip();
    for (const QAction* action : widget->actions()) texts << action->text() << action->toolTip();
    const QByteArray textProperty = qobject_cast<QGroupBox*>(widget) ? "title" : "text";
    texts << widget->property(textProperty).toString();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) texts << lines->toPlainText();
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
      for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    }
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
      for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    }
  }
  return texts;
}

std::vector<std::string> FalseTexts(QWidget& window) {
  std::vector<std::string> problems;
  for (const QString& text : ShownTexts(window)) {
    for (const char* falseText : kFalseOnLinux) {
      if (text.contains(QLatin1String(falseText))) {
        problems.push_back(
            QStringLiteral("\"%1\" says \"%2\"").arg(text, QLatin1String(falseText)).toStdString());
      }
    }
  }
  return problems;
}

using WindowCheck = std::function<std::vector<std::string>(QWidget&)>;

// Checks every modal window as soon as it shows, then closes it; the About
// window opens its credits window first.
class ModalWindowChecker {
 public:
  explicit ModalWindowChecker(WindowCheck check) : check_(std::move(check)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { CheckShownWindow(); });
    timer_.start(20);
  }
  std::map<std::string, std::vector<std::string>> problems;

 private:
  void CheckShownWindow() {
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!window || !window->isVisible() || window == checked_) return;
    checked_ = window;
    const std::string name = window->objectName().isEmpty() ? window->metaObject()->className()
                                                            : window->objectName().toStdString();
    problems[name] = check_(*window);
    if (auto* about = qobject_cast<AboutWindow*>(window); about && !creditsOpened_) {
      creditsOpened_ = true;
      QTimer::singleShot(0, about, [this, about] {
        checked_ = nullptr;
        about->cmdCredits_Click();
      });
      return;
    }
    QTimer::singleShot(0, window, [this, window] {
      checked_ = nullptr;
      window->reject();
    });
  }
  WindowCheck check_;
  QTimer timer_;
  QDialog* checked_ = nullptr;
  bool creditsOpened_ = false;
};

// A window of the program and how the program opens it (over the
// properties dialog where the dialog opens it).
struct WindowRoad {
  const char* window;
  std::function<void(PropertiesDialog&)> open;
  const char* what = nullptr;  // which of the window's texts, where a window has several
};
void PrintTo(const WindowRoad& road, std::ostream* out) { *out << road.window; }

// A link that the desktop cannot open: the box names its whole address.
void OpenFailingLink(const std::function<void()>& open) {
  SetUrlOpenerForTesting([](const QUrl&) { return false; });
  open();
  SetUrlOpenerForTesting({});
}

const WindowRoad kWindowRoads[] = {
    {"frmWelcome", [](PropertiesDialog&) { ShowWelcomeWindow(); }},
    {"frmProps", {}},
    {"frmAdvanced", [](PropertiesDialog& dialog) { ShowAdvancedSettings(dialog); }},
    {"frmSoundFX", [](PropertiesDialog& dialog) { ShowSoundEffectsDialog(&dialog); }},
    {"frmFileIO",
     [](PropertiesDialog& dialog) {
       ShowFileDialog(true, true, "Select Template to Open", TemplateFileFilter(),
                      TemplateExtension(), {}, &dialog);
     }},
    {"frmVideo", [](PropertiesDialog& dialog) { ShowVideoWindow(dialog); }},
    {"dlgVideoCompression",
     [](PropertiesDialog& dialog) {
       VideoCompressionOptions options;
       ChooseVideoCompression(&dialog, options, VideoFrameShape{320, 240, 24});
     }},
    {"frmSystemDiag", [](PropertiesDialog&) { ShowDiagnostics(); }},
    {"QMessageBox", [](PropertiesDialog&) { SystemDiagWindow().Button("cmdSysInfo")->click(); },
     "SystemInformation"},
    {"frmAbout", [](PropertiesDialog&) { ShowAboutBox(); }},
    {"frmCredits", [](PropertiesDialog&) { ShowAboutBox(); }},
    {"QMessageBox",
     [](PropertiesDialog&) {
       ShowMessageBox(kProductTitle,
                      "Reset Factory Settings Confirmation\r\n\r\nDo you really want to reset the "
                      "properties back to the factory settings?",
                      MessageIcon::Question, MessageButtons::YesNo);
     }},
    {"QMessageBox",
     [](PropertiesDialog& dialog) {
       OpenFailingLink([&] { dialog.MenuItem("mnuHelpArray", 7)->trigger(); });
     },
     "FeedbackMailLink"},
    // One word far longer than a line, as a diagnostics mail's address is.
    {"QMessageBox",
     [](PropertiesDialog&) {
       OpenFailingLink([] {
         OpenUrl("mailto:support@example.org?Subject=PC%20System%20Diagnostics%20(Ruvo)&Body=" +
                 std::string(600, 'x'));
       });
     },
     "LongMailLink"},
    {"QMessageBox",
     [](PropertiesDialog&) {
       std::string text =
           "The settings file /home/someone/.config/Ruvo/registry.reg cannot be "
           "written:";
       for (int i = 0; i < 20; ++i) text += " the disk is full and nothing can be stored there.";
       ShowMessageBox(kProductTitle, text, MessageIcon::Critical);
     },
     "LongSentences"},
    {"InputBox", [](PropertiesDialog& dialog) { PromptPerformanceLog(&dialog); }},
};

class WindowCaptionsTest : public ::testing::TestWithParam<WindowRoad> {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }
  void SetUp() override {
    test::FakeRuvoLibrary::Instance().Install();
    RecordScreenMetrics(96, 96, 1280, 1024);
    BuildResolutionList();
    TemplateExtension() = "FWX";
    TemplateFileFilter() = "Zarurovev Templates (*.fwx)|*.fwx|All Files (*.*)|*.*|";
    DisplayMode() = kDisplayModeDialog;
    StopFlag() = false;
    WriteSetting("General", "ResetSettings", 1);
    WriteSetting("General", "AnimationType", 0);
  }
  test::TempConfigHome home_;
};

// Opens the road's window as the program does and runs check on it (and on
// any window it opens); the problems found in the road's window.
std::vector<std::string> ProblemsOf(const WindowRoad& road, const WindowCheck& check) {
  // The properties dialog as the start-up opens it.
  PropertiesDialog dialog;
  dialog.Load();
  dialog.show();
  QCoreApplication::processEvents();
  std::map<std::string, std::vector<std::string>> problems;
  if (road.open) {
    ModalWindowChecker checker(check);
    road.open(dialog);
    problems = checker.problems;
  } else {
    problems[road.window] = check(dialog);
  }
  StopFlag() = true;
  dialog.hide();
  EXPECT_TRUE(problems.count(road.window)) << road.window << " did not open";
  return problems[road.window];
}

std::string Report(const std::vector<std::string>& problems) {
  std::string report;
  for (const std::string& problem : problems) report += "\n  " + problem;
  return report;
}

TEST_P(WindowCaptionsTest, EveryCaptionFitsItsBox) {
  const std::vector<std::string> problems = ProblemsOf(GetParam(), LayoutProblems);
  EXPECT_TRUE(problems.empty()) << GetParam().window << ":" << Report(problems);
}

TEST_P(WindowCaptionsTest, NoTextSaysWhatIsFalseOnLinux) {
  const std::vector<std::string> problems = ProblemsOf(GetParam(), FalseTexts);
  EXPECT_TRUE(problems.empty()) << GetParam().window << ":" << Report(problems);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowCaptionsTest, ::testing::ValuesIn(kWindowRoads),
                         [](const ::testing::TestParamInfo<WindowRoad>& info) {
                           return std::string(info.param.window) +
                                  (info.param.what ? std::string("_") + info.param.what : "");
                         });

}  // namespace
}  // namespace ruvo
