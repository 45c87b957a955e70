// The help window: F1, What's This, the Help buttons and the Help menu open
// the book at the right topic in the one help window, which stays usable
// beside modal windows and closes with the properties dialog.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWhatsThis>

#include "controls/HelpAndLinks.h"
#include "services/RunState.h"
#include "tests/dialogs/ProgramWindows.h"
#include "tests/dialogs/PropertiesDialogFixture.h"

namespace ruvo {
namespace {

QWidget* HelpWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "frmHelp" && window->isVisible()) return window;
  }
  return nullptr;
}

int HelpWindowCount() {
  int count = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    count += window->objectName() == "frmHelp" ? 1 : 0;
  }
  return count;
}

// The heading block that carries anchor in the shown page.
QTextBlock HeadingOf(const QTextBrowser& browser, const QString& anchor) {
  for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorNames().contains(anchor)) return block;
    }
  }
  return {};
}

// Expects the help window at page and anchor, the heading there holding
// words, and the view scrolled to it.
void ExpectHelpAt(const std::string& page, const std::string& anchor, const QString& words) {
  QWidget* help = HelpWindow();
  ASSERT_NE(help, nullptr) << "no help window for " << anchor;
  EXPECT_EQ(help->windowTitle(), "Ruvo Zarurovev Help");
  auto* browser = help->findChild<QTextBrowser*>("txtTopic");
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->source().fileName().toStdString(), page);
  EXPECT_EQ(browser->source().fragment().toStdString(), anchor);
  if (anchor.empty()) return;
  const QTextBlock heading = HeadingOf(*browser, QString::fromStdString(anchor));
  ASSERT_TRUE(heading.isValid()) << page << " has no " << anchor;
  EXPECT_TRUE(heading.text().contains(words, Qt::CaseInsensitive))
      << anchor << ": \"" << heading.text().toStdString() << "\" lacks \"" << words.toStdString()
      << "\"";
  // The heading stands at the top of the view, unless the page ends first.
  const QScrollBar* bar = browser->verticalScrollBar();
  const int top =
      static_cast<int>(browser->document()->documentLayout()->blockBoundingRect(heading).top());
  EXPECT_NEAR(bar->value(), std::min(top, bar->maximum()), 2) << anchor << " not scrolled to";
}

// Whether a modal window blocks the help window.
class BlockWatch : public QObject {
 public:
  bool blocked = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked) blocked = true;
    if (event->type() == QEvent::WindowUnblocked) blocked = false;
    return false;
  }
};

class HelpWindowTest : public test::PropertiesDialogFixture {
 protected:
  void SetUp() override {
    PropertiesDialogFixture::SetUp();
    HelpFilePath() = RUVO_HELP_BOOK_DIR "/contents.html";
  }
  void TearDown() override {
    QuitHelp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HelpFilePath().clear();
  }
};

// F1 in a control of a window, and what it opens.
struct F1Case {
  const char* control;
  const char* page;
  const char* anchor;
  const char* heading;
};
struct WindowCases {
  const char* window;
  std::vector<F1Case> cases;
};

const std::vector<WindowCases> kWindows = {
    {"frmProps",
     {{"txtFire(5)", "properties.html", "topic1040", "Spark Persistence"},
      {"txtFire(31)", "properties.html", "topic1320", "Frame Age to Multi-Burst"},
      {"cboTheme", "properties.html", "topic1080", "Theme"},
      {"cmdVideo", "properties.html", "topic295", "Preview"},         // in fraPreview
      {"cmdSetThemes", "properties.html", "window", "properties"}}},  // the window's own
    {"frmAdvanced",
     {{"txtAdv(0)", "advanced.html", "topic400", "Delay"},
      {"cboFont", "advanced.html", "topic491", "Font"},
      {"spnAdv(0)", "advanced.html", "topic400", "Delay"},  // in fraDelay
      {"cmdHelp", "advanced.html", "topic8000", "Advanced"}}},
    {"frmSoundFX",
     {{"lstEffectType", "sound.html", "topic455", "Burst Types"},
      {"chkSoundOn", "properties.html", "topic451", "Sound"},
      {"cmdOK", "sound.html", "topic450", "Sound"}}},
    {"frmFileIO",
     {{"txtFile", "file-chooser.html", "topic530", "File name"},
      {"drvTemp", "advanced.html", "topic510", "Drive"},
      {"cmdOK", "file-chooser.html", "topic500", "file chooser"}}},
    {"frmVideo", {{"txtFrames", "video.html", "topic8500", "Video"}}},
    {"dlgVideoCompression", {{"cboCompressor", "video.html", "codec", "Video Compression"}}},
    {"frmSystemDiag", {{"cmdSysInfo", "diagnostics.html", "topic550", "Diagnostics"}}},
    {"frmAbout", {{"cmdDismiss", "about.html", "about", "About"}}},
    {"frmCredits", {{"cmdDismiss", "about.html", "credits", "credits"}}},
    {"frmWelcome", {{"cmdDismiss", "about.html", "welcome", "welcome"}}},
};

// The window's topic that its Help button opens.
const std::map<std::string, std::pair<std::string, QString>> kHelpButtons = {
    {"frmAdvanced", {"topic8000", "Advanced"}},     {"frmSoundFX", {"topic450", "Sound"}},
    {"frmFileIO", {"topic500", "file chooser"}},    {"frmVideo", {"topic8500", "Video"}},
    {"frmSystemDiag", {"topic550", "Diagnostics"}},
};

void CheckWindow(QWidget& window, const WindowCases& cases) {
  for (const F1Case& c : cases.cases) {
    QWidget* control = window.findChild<QWidget*>(c.control);
    ASSERT_NE(control, nullptr) << c.control;
    control->setFocus();
    QTest::keyClick(control, Qt::Key_F1);
    ExpectHelpAt(c.page, c.anchor, c.heading);
  }
  const auto button = kHelpButtons.find(cases.window);
  if (button == kHelpButtons.end()) return;
  window.findChild<QPushButton*>("cmdHelp")->click();
  const QTextBrowser* browser = HelpWindow()->findChild<QTextBrowser*>("txtTopic");
  EXPECT_EQ(browser->source().fragment().toStdString(), button->second.first) << cases.window;
  EXPECT_EQ(HelpWindowCount(), 1) << "one help window serves every request";
}

TEST_F(HelpWindowTest, F1AndTheHelpButtonsOpenTheTopicOfTheControlFrameOrWindow) {
  PropertiesDialog& dialog = OpenForEditing();
  dialog.show();
  welcomeCloser_.stop();
  CheckWindow(dialog, kWindows[0]);
  BlockWatch watch;
  HelpWindow()->installEventFilter(&watch);
  for (const test::ProgramWindow& window : test::ModalProgramWindows()) {
    const auto cases = std::find_if(kWindows.begin(), kWindows.end(), [&](const WindowCases& w) {
      return std::string_view(w.window) == window.name;
    });
    ASSERT_NE(cases, kWindows.end()) << window.name;
    test::WhileWindowOpen(
        window.name, [&] { window.open(dialog); },
        [&](QDialog& open) {
          // The help window that was open before stays usable beside the
          // modal window, as it does when the modal window opens it.
          QApplication::processEvents();
          EXPECT_FALSE(watch.blocked) << window.name;
          CheckWindow(open, *cases);
          QApplication::processEvents();
          EXPECT_FALSE(watch.blocked) << window.name;
        },
        window.close);
  }
}

TEST_F(HelpWindowTest, F1OnAHighlightedMenuItemOpensItsTopic) {
  PropertiesDialog& dialog = OpenForEditing();
  dialog.show();
  QMenu* edit = dialog.Menu("mnuEdit");
  edit->popup(dialog.mapToGlobal(QPoint(0, 0)));
  edit->setActiveAction(dialog.MenuItem("mnuEditArray", 2));
  QTest::keyClick(edit, Qt::Key_F1);
  ExpectHelpAt("properties.html", "topic610", "Reset Properties");
  EXPECT_FALSE(edit->isVisible());
  // An item without a topic of its own opens the window's.
  QMenu* file = dialog.Menu("mnuFile");
  file->popup(dialog.mapToGlobal(QPoint(0, 0)));
  file->setActiveAction(dialog.MenuItem("mnuFileArray", 0));
  QTest::keyClick(file, Qt::Key_F1);
  ExpectHelpAt("properties.html", "window", "properties");
}

TEST_F(HelpWindowTest, WhatsThisOpensThePointedControlsTopic) {
  PropertiesDialog& dialog = OpenForEditing();
  dialog.show();
  QWidget* box = dialog.Control("txtFire", 1);
  QWhatsThis::enterWhatsThisMode();
  QTest::mouseClick(box, Qt::LeftButton);
  ExpectHelpAt("properties.html", "topic1015", "Sparks per Shell");
  EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
}

TEST_F(HelpWindowTest, ContentsAndSearchOpenTheirPagesInTheOneWindow) {
  PropertiesDialog& dialog = OpenForEditing();
  dialog.show();
  dialog.MenuItem("mnuHelpArray", 0)->trigger();
  ExpectHelpAt("contents.html", "", "");
  QWidget* help = HelpWindow();
  dialog.MenuItem("mnuHelpArray", 1)->trigger();
  ExpectHelpAt("topic-index.html", "", "");
  EXPECT_EQ(HelpWindow(), help);
  EXPECT_EQ(HelpWindowCount(), 1);
  auto* find = help->findChild<QLineEdit*>("txtFind");
  EXPECT_EQ(help->focusWidget(), find);

  // The find box finds in the shown page; Back returns to the contents.
  QTest::keyClicks(find, "Persistence");
  auto* browser = help->findChild<QTextBrowser*>("txtTopic");
  EXPECT_EQ(browser->textCursor().selectedText(), "Persistence");
  help->findChild<QPushButton*>("cmdBack")->click();
  EXPECT_EQ(browser->source().fileName(), "contents.html");
  help->findChild<QPushButton*>("cmdForward")->click();
  EXPECT_EQ(browser->source().fileName(), "topic-index.html");

  // A number that no window carries opens the contents.
  ShowHelpContext(12345);
  ExpectHelpAt("contents.html", "", "");
}

TEST_F(HelpWindowTest, ALinkOfTheBookOpensInTheHelpWindowAndOnlyWithinTheBook) {
  ShowHelpContents();
  auto* browser = HelpWindow()->findChild<QTextBrowser*>("txtTopic");
  emit browser->anchorClicked(QUrl("properties.html#topic1040"));
  EXPECT_EQ(browser->source().fileName(), "properties.html");
  EXPECT_EQ(browser->source().fragment(), "topic1040");
  for (const char* outside : {"file:///etc/passwd", "https://example.org/", "../README.md"}) {
    emit browser->anchorClicked(QUrl(outside));
    EXPECT_EQ(browser->source().fileName(), "properties.html") << outside;
  }
}

TEST_F(HelpWindowTest, ClosingThePropertiesDialogClosesTheHelpWindow) {
  PropertiesDialog& dialog = OpenForEditing();
  dialog.show();
  ShowHelpContext(1040);
  ASSERT_NE(HelpWindow(), nullptr);
  dialog.Button("cmdDismiss")->click();
  QApplication::processEvents();
  EXPECT_EQ(HelpWindow(), nullptr);
}

TEST_F(HelpWindowTest, WithoutTheBookTheUserIsToldHelpIsNotAvailable) {
  HelpFilePath() = "/nonexistent/help/contents.html";
  ShowHelpContext(1040);
  EXPECT_EQ(HelpWindow(), nullptr);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].text.find("Help is not available."), std::string::npos);
  EXPECT_NE(boxes_.shown[0].text.find("/nonexistent/help/properties.html"), std::string::npos);
}

}  // namespace
}  // namespace ruvo
