// The help window: F1, What's This, the Help buttons and the Help menu open
// the book at the right topic in the one help window, which stays usable
// beside modal windows and closes with the properties dialog; it is driven
// from the keyboard, finds in the page shown and searches the whole book.
#include <sys/stat.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWhatsThis>
#include <set>

#include "controls/HelpAndLinks.h"
#include "services/RunState.h"
#include "tests/dialogs/ProgramWindows.h"
#include "tests/dialogs/PropertiesDialogFixture.h"
#include "tests/support/TempFiles.h"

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

// A FIFO where the book has a page, or a style sheet a page names, never
// keeps the window waiting: the page is not available, the style sheet is
// left out (and said on stderr), and the page shows.
TEST_F(HelpWindowTest, AFifoInTheBookNeverKeepsTheWindowWaiting) {
  test::TempFolder book;
  test::WriteWhole(book.path() / "contents.html",
                   "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"help.css\">"
                   "</head>"
                   "<body><h1>Contents</h1></body></html>");
  const std::string sheet = (book.path() / "help.css").string();
  ASSERT_EQ(mkfifo(sheet.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((book.path() / "properties.html").c_str(), 0600), 0);
  HelpFilePath() = (book.path() / "contents.html").string();
  testing::internal::CaptureStderr();
  ShowHelpContents();
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_NE(HelpWindow(), nullptr);
  auto* browser = HelpWindow()->findChild<QTextBrowser*>("txtTopic");
  EXPECT_TRUE(browser->toPlainText().contains("Contents"));
  EXPECT_NE(
      said.find("zarurovev: the help file " + sheet + " cannot be read: it is not a regular file"),
      std::string::npos)
      << said;
  ShowHelpContext(1040);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].text.find("Help is not available."), std::string::npos);
}

TEST_F(HelpWindowTest, WithoutTheBookTheUserIsToldHelpIsNotAvailable) {
  HelpFilePath() = "/nonexistent/help/contents.html";
  ShowHelpContext(1040);
  EXPECT_EQ(HelpWindow(), nullptr);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].text.find("Help is not available."), std::string::npos);
  EXPECT_NE(boxes_.shown[0].text.find("/nonexistent/help/properties.html"), std::string::npos);
}

// Makes window the active one, as the desktop does when a window asks to
// come to the front (the offscreen test platform does not always).
void MakeActive(QWidget& window) {
  QApplication::setActiveWindow(&window);
  ASSERT_EQ(QApplication::activeWindow(), &window);
}

QTextBrowser& Page(QWidget& help) { return *help.findChild<QTextBrowser*>("txtTopic"); }
QLineEdit& FindBox(QWidget& help) { return *help.findChild<QLineEdit*>("txtFind"); }

// The focus is in the page shown: once the help window is the active one,
// Page Down and Down scroll the page.
void ExpectKeysScrollThePage(QWidget& help, const char* when) {
  QTextBrowser& page = Page(help);
  MakeActive(help);
  ASSERT_EQ(QApplication::focusWidget(), &page) << when;
  QScrollBar* bar = page.verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the page is too short to scroll";
  bar->setValue(0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  const int paged = bar->value();
  EXPECT_GT(paged, 0) << when;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_GT(bar->value(), paged) << when;
}

TEST_F(HelpWindowTest, TheFocusIsInThePageAndEscClosesOnlyTheHelpWindow) {
  PropertiesDialog& dialog = OpenForEditing();
  dialog.show();
  welcomeCloser_.stop();
  test::WhileWindowOpen(
      "frmAdvanced", [&] { test::Trigger(dialog, "mnuEditArray", 4); },
      [&](QDialog& advanced) {
        QWidget* field = advanced.findChild<QWidget*>("txtAdv(0)");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_F1);
        QWidget* help = HelpWindow();
        ASSERT_NE(help, nullptr);
        ExpectKeysScrollThePage(*help, "opened by F1");

        // Raised by F1 again while the find box had the focus.
        QTest::keyClick(help, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), &FindBox(*help));
        MakeActive(advanced);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_F1);
        ASSERT_EQ(HelpWindow(), help);
        ExpectKeysScrollThePage(*help, "raised by F1");
        // F1 in the help window opens the book's section on it.
        QTest::keyClick(&Page(*help), Qt::Key_F1);
        ExpectHelpAt("contents.html", "help-window", "Using the help window");

        // Esc closes the help window, from the page and from the find box,
        // and leaves the window below it open.
        for (const bool inFindBox : {false, true}) {
          QTest::keyClick(field, Qt::Key_F1);
          ASSERT_NE(HelpWindow(), nullptr);
          MakeActive(*HelpWindow());
          if (inFindBox) QTest::keyClick(HelpWindow(), Qt::Key_F, Qt::ControlModifier);
          ASSERT_EQ(QApplication::focusWidget(),
                    inFindBox ? static_cast<QWidget*>(&FindBox(*HelpWindow()))
                              : static_cast<QWidget*>(&Page(*HelpWindow())));
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
          EXPECT_EQ(HelpWindow(), nullptr) << "in the find box: " << inFindBox;
          EXPECT_TRUE(advanced.isVisible()) << "in the find box: " << inFindBox;
          EXPECT_EQ(QApplication::activeModalWidget(), &advanced);
        }
      });
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(HelpWindowTest, TheFindBoxSaysWhenTheWordsAreNotOnThePage) {
  ShowHelpContext(8500);
  QWidget* help = HelpWindow();
  ASSERT_NE(help, nullptr);
  MakeActive(*help);
  QLineEdit& box = FindBox(*help);
  const auto* status = help->findChild<QLabel*>("lblFind");
  ASSERT_NE(status, nullptr);
  const QColor normal = box.palette().color(QPalette::Base);
  struct Case {
    const char* typed;  // added to what the box holds
    bool onThePage;
  };
  const Case cases[] = {{"compr", true}, {"essorz", false}, {"\b", true}};
  box.setFocus();
  for (const Case& c : cases) {
    if (c.typed[0] == '\b') {
      QTest::keyClick(&box, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(&box, c.typed);
    }
    const std::string typed = box.text().toStdString();
    EXPECT_EQ(status->text().isEmpty(), c.onThePage) << typed;
    EXPECT_EQ(box.palette().color(QPalette::Base) == normal, c.onThePage) << typed;
    EXPECT_EQ(Page(*help).textCursor().selectedText().compare(box.text(), Qt::CaseInsensitive) == 0,
              c.onThePage)
        << typed;
  }
  EXPECT_EQ(status->text(), "");
  // F3 goes on to the next place, Shift+F3 back to the one before.
  const int first = Page(*help).textCursor().position();
  QTest::keyClick(&box, Qt::Key_F3);
  const int next = Page(*help).textCursor().position();
  EXPECT_GT(next, first);
  QTest::keyClick(&box, Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(Page(*help).textCursor().position(), first);
  // Another page clears what the box said.
  QTest::keyClicks(&box, "zzz");
  EXPECT_FALSE(status->text().isEmpty());
  ShowHelpContents();
  EXPECT_TRUE(status->text().isEmpty());
}

// The links of the page shown and the text they show.
std::vector<std::pair<QUrl, QString>> Links(const QTextBrowser& page) {
  std::vector<std::pair<QUrl, QString>> links;
  for (QTextBlock block = page.document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
      const QUrl url(format.anchorHref());
      if (!links.empty() && links.back().first == url) {
        links.back().second += it.fragment().text();
      } else {
        links.emplace_back(url, it.fragment().text());
      }
    }
  }
  return links;
}

TEST_F(HelpWindowTest, SearchListsEveryPlaceOfTheBookThatHoldsTheWords) {
  // A word that only the video page holds.
  const QString word = "compressor";
  const QDir book(RUVO_HELP_BOOK_DIR);
  for (const QString& name : book.entryList({"*.html"}, QDir::Files)) {
    QFile file(book.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).contains(word, Qt::CaseInsensitive),
              name == "video.html")
        << name.toStdString();
  }

  // Help > Search... leaves the focus in the find box; Enter searches.
  PropertiesDialog& dialog = OpenForEditing();
  dialog.show();
  dialog.MenuItem("mnuHelpArray", 1)->trigger();
  QWidget* help = HelpWindow();
  ASSERT_NE(help, nullptr);
  MakeActive(*help);
  ASSERT_EQ(QApplication::focusWidget(), &FindBox(*help));
  QTest::keyClicks(QApplication::focusWidget(), word);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTextBrowser& page = Page(*help);
  EXPECT_EQ(page.source().scheme(), "help-search");
  EXPECT_EQ(QApplication::focusWidget(), &page);
  const QString results = page.toPlainText();
  EXPECT_TRUE(results.contains("Video Creation")) << results.toStdString();

  // Every line is a link into the video page at the topic it stands under:
  // the window's own topic, its fields and the compression window.
  std::set<QString> topics;
  std::vector<std::pair<QUrl, QString>> lines;
  for (const auto& [url, text] : Links(page)) {
    if (!url.isLocalFile() || url.fileName() != "video.html") continue;
    if (text.contains(word, Qt::CaseInsensitive)) {
      lines.emplace_back(url, text);
      topics.insert(url.fragment());
    }
  }
  EXPECT_EQ(topics, (std::set<QString>{"topic8500", "video-fields", "codec"}));
  for (const char* heading : {"The video window: Ruvo Zarurovev Video Creation",
                              "Video Capture Properties", "Video Compression"}) {
    EXPECT_TRUE(results.contains(heading)) << heading;
  }
  EXPECT_TRUE(results.contains(QString("%1 places in 1 page").arg(lines.size())))
      << results.toStdString();

  // A line's link opens the page at its topic with the words selected in
  // that line; Back returns to the results.
  for (const auto& [url, text] : lines) {
    emit page.anchorClicked(url);
    EXPECT_EQ(page.source().fileName(), "video.html");
    EXPECT_EQ(page.source().fragment(), url.fragment());
    const QTextCursor selected = page.textCursor();
    EXPECT_EQ(selected.selectedText().toLower(), word);
    QString line = selected.block().text().simplified();
    const QString shown = QString(text).remove("… ").remove(" …");
    EXPECT_TRUE(line.contains(shown)) << shown.toStdString() << " is not in " << line.toStdString();
    const QTextBlock heading = HeadingOf(page, url.fragment());
    ASSERT_TRUE(heading.isValid());
    EXPECT_GE(selected.block().blockNumber(), heading.blockNumber());
    help->findChild<QPushButton*>("cmdBack")->click();
    EXPECT_EQ(page.source().scheme(), "help-search");
  }

  // The Search button searches too; a search that finds nothing says so.
  QLineEdit& box = FindBox(*help);
  box.setText("zzqx no such words");
  help->findChild<QPushButton*>("cmdSearch")->click();
  EXPECT_TRUE(page.toPlainText().contains("No page of this book holds “zzqx no such words”."))
      << page.toPlainText().toStdString();
  EXPECT_TRUE(Links(page).size() == 2) << "only the contents and the index";
}

}  // namespace
}  // namespace ruvo
