/*
 * Checks the diagnostics window against an invented machine, so the expected texts do not depend
 * on the computer that runs the tests. Screen and monitor values come from shared records filled
 * in SetUp, while registry, colour depth and locale come from the functions that Sources hands to
 * the window. Load reads them all, runs the write test on the settings store and fills the
 * numbered boxes, so a test changes its machine before calling it. Later tests cover the mailed
 * report, the stored window placement and the wording of locale names.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "controls/HelpAndLinks.h"
#include "info/LocaleNames.h"
#include "info/ProductIdentity.h"
#include "info/SystemDiagWindow.h"
#include "platform/RegionalSettings.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"
#include "tests/support/WithoutWriteRights.h"

namespace ruvo {
namespace {

// A machine with a known registry: 1280 x 1024 at 15 twips per pixel, one
// extra monitor of 1024 x 768, a US English locale.
class SystemDiagWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }

  // The records are shared by the whole program and some tests change them, so they are all filled
  // again here. The twips agree with the pixels: 1280 * 15 = 19200 and 1024 * 15 = 15360.
  void SetUp() override {
    ScreenMetricsRecord& metrics = ScreenMetrics();
    metrics.TwipsPerPixelX = metrics.TwipsPerPixelY = 15;
    metrics.ScreenWidthPx = 1280;
    metrics.ScreenHeightPx = 1024;
    metrics.ScreenWidthTwips = 19200;
    metrics.ScreenHeightTwips = 15360;
    MonitorListRecord& monitors = Monitors();
    // Counts the extra monitors alone. The primary one is described by the screen metrics, so a
    // count of 1 leads to two lines in the monitor box.
    monitors.MonitorCount = 1;
    monitors.MonitorLeft = {1280};
    monitors.MonitorTop = {0};
    monitors.MonitorWidth = {1024};
    monitors.MonitorHeight = {768};
    monitors.MonitorWidthPx = {1024};
    monitors.MonitorHeightPx = {768};
    // The first text is the decimal sign and the second separates groups of digits. Fixing both
    // keeps the number texts independent of the locale of the test machine.
    OverrideRegionalNumberLocale(NumberLocale{".", ","});
    // The product name has a space at both ends on purpose: the window is expected to show it
    // trimmed.
    registry_ = {
        {"CurrentVersion", "6.1"},
        {"ProductName", " Debian GNU/Linux 12 (bookworm) "},
        {"ProcessorNameString", "Intel(R) Core(TM) i7 CPU @ 2.80GHz"},
        {"Identifier", "x86_64 Family 6 Model 158 Stepping 10"},
        {"VendorIdentifier", "GenuineIntel"},
    };
  }
  void TearDown() override {
    // The override reaches beyond this fixture, so it is lifted here for the tests that follow.
    OverrideRegionalNumberLocale(std::nullopt);
    SetUrlOpenerForTesting({});
  }

  // The three functions read the fixture when they are called, not when they are made, so values
  // may change until Load. They keep a pointer to the fixture, and the window using them must not
  // outlive it.
  DiagnosticsSources Sources() {
    return {[this](RegistryRoot root, std::string_view key, std::string_view name) {
              reads_.emplace_back(root, std::string(key), std::string(name));
              // The lookup goes by value name alone; a name that is not in the map reads as an
              // empty text.
              const auto found = registry_.find(std::string(name));
              return found == registry_.end() ? std::string() : found->second;
            },
            [this] { return bitsPerPixel_; }, [this] { return localeName_; }};
  }

  test::TempConfigHome home_;
  std::map<std::string, std::string> registry_;
  // Keeps root, key and name of each read. As the lookup ignores root and key, this list is the
  // one place where a wrong registry path would show.
  std::vector<std::tuple<RegistryRoot, std::string, std::string>> reads_;
  int32_t bitsPerPixel_ = 32;
  std::string localeName_ = "en_US.UTF-8";
};

TEST_F(SystemDiagWindowTest, TheWindowHasItsFramesLabelsBoxesAndButtons) {
  // Load is not called: captions, boxes and buttons have to be in place once the window is
  // constructed.
  SystemDiagWindow window(nullptr, Sources());
  EXPECT_EQ(window.objectName(), "frmSystemDiag");
  EXPECT_EQ(window.windowTitle(), "System Diagnostics");
  EXPECT_EQ(window.size(), QSize(374, 522));
  // Equal limits mean that the user cannot resize the window.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  const std::pair<const char*, const char*> captions[] = {
      {"fraDelay", "Primary Display / Problematic values in Red"},
      {"fraOpsys", "OS / Hardware / Monitors / DirectX"},
      {"fraRegional", "Regional Settings / Handling Floating Point Values"},
      {"fraRegistry", "Registry Access"},
      {"lblDiagnostics(0)", "Width, height (twips):"},
      {"lblDiagnostics(6)", "Width, height (pixels):"},
      {"lblDiagnostics(2)", "Device Twips per pixel ratio:"},
      {"lblDiagnostics(3)", "Total display colors:"},
      {"lblDiagnostics(7)", "Country (Region):"},
      {"lblDiagnostics(1)", "Show \"1.25\" via Single(), Val():"},
      {"lblDiagnostics(5)", "Registry write test (passed test if value is OK):"},
      {"cmdDismiss", "OK"},
      {"cmdHelp", "&Help"},
      {"cmdSendEmail", "Send &Email..."},
      {"cmdSysInfo", "&System Info..."},
  };
  for (const auto& [name, caption] : captions) {
    QWidget* control = window.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    // A group box keeps its caption in "title", the labels and buttons in "text". Reading it as a
    // property lets one loop serve all of them.
    const QVariant text = control->property(control->inherits("QGroupBox") ? "title" : "text");
    EXPECT_EQ(text.toString(), caption) << name;
  }
  EXPECT_TRUE(window.Button("cmdDismiss")->isDefault());
  // The box numbers have gaps, and a number without a box gives null, as 4 does below.
  for (int index : {0, 1, 2, 3, 9, 10, 30, 31, 32, 33, 40, 41, 42, 50}) {
    QWidget* box = window.Box(index);
    ASSERT_NE(box, nullptr) << index;
    EXPECT_EQ(box->objectName(), QString("txtDiagnostics(%1)").arg(index));
    // Single-line and multi-line boxes have no common text class in Qt, but both have this
    // property.
    EXPECT_TRUE(box->property("readOnly").toBool()) << index;
  }
  EXPECT_EQ(window.Box(4), nullptr);
  EXPECT_NE(qobject_cast<QPlainTextEdit*>(window.Box(31)), nullptr);
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.Box(0))->alignment() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(window.findChild<QWidget*>("txtDiagnostics(0)")->parentWidget()->objectName(),
            "fraDelay");
}

TEST_F(SystemDiagWindowTest, LoadShowsTheMachineValuesAndTheRegistryTest) {
  SystemDiagWindow window(nullptr, Sources());
  window.Load();
  const std::map<int, QString> expected = {
      {0, "19200"},
      {1, "15360"},
      {9, "1280"},
      {10, "1024"},
      {2, "15"},
      {3, "2,147,483,648"},
      {30, "Linux:  6.1   Debian GNU/Linux 12 (bookworm)"},
      {31,
       "Intel(R) Core(TM) i7 CPU @ 2.80GHz\nx86_64 Family 6 Model 158 Stepping 10\nGenuineIntel"},
      {32,
       "Primary Monitor:        Width=1280  Height=1024\n"
       "Secondary Monitor:  Width=1024  Height=768\n"},
      {33, "No DirectX in use."},
      {40, "en_US.UTF-8 (English, United States)"},
      {41, "1.25"},
      {42, "1.25"},
      {50, "OK"},
  };
  for (const auto& [index, text] : expected) {
    EXPECT_EQ(window.BoxText(index), text) << index;
    EXPECT_FALSE(window.BoxMarked(index)) << index;
  }
  // The write test leaves its "OK" in the settings, so the text in box 50 stands for a value that
  // was really stored.
  EXPECT_EQ(ReadSettingRaw("General", "RegistryReadWriteTest", ""), "OK");
  EXPECT_EQ(window.lblRegInfo()->text().toStdString(),
            "The Registry is used to store the values necessary for this product, in the file " +
                UserRegistryFilePath() +
                ".  If the word OK appears in the test field, then you have write access.  If you "
                "do not have write access, then you will have to change the permissions of that "
                "file and of its folder.");
  EXPECT_TRUE(window.lblRegInfo()->wordWrap());
  // The machine values come from the system's keys.
  EXPECT_NE(
      std::find(reads_.begin(), reads_.end(),
                std::make_tuple(RegistryRoot::LocalMachine,
                                std::string("Hardware\\Description\\System\\CentralProcessor\\0"),
                                std::string("ProcessorNameString"))),
      reads_.end());
}

TEST_F(SystemDiagWindowTest, MissingValuesShowQuestionMarksOnRedOrStayEmpty) {
  // A zero stands for a value the system did not deliver. Height and twips are zeroed one at a
  // time beside valid ones, which shows that each box is judged by itself.
  ScreenMetrics().ScreenHeightTwips = 0;
  ScreenMetrics().TwipsPerPixelX = 0;
  Monitors().MonitorCount = 0;
  registry_.clear();
  localeName_.clear();
  bitsPerPixel_ = 16;
  SystemDiagWindow window(nullptr, Sources());
  window.Load();
  EXPECT_EQ(window.BoxText(1), "???");
  EXPECT_TRUE(window.BoxMarked(1));
  EXPECT_EQ(window.BoxText(2), "???");
  EXPECT_TRUE(window.BoxMarked(2));
  EXPECT_EQ(window.BoxText(0), "19200");
  EXPECT_FALSE(window.BoxMarked(0));
  // 16 bits per pixel give 2 to the power of 16.
  EXPECT_EQ(window.BoxText(3), "65,536");
  // The fixed spacing stays when version and name are both empty: two spaces and three make the
  // five after the colon.
  EXPECT_EQ(window.BoxText(30), "Linux:     ");
  // Three empty values are still joined as three lines, which leaves the two line breaks between
  // them.
  EXPECT_EQ(window.BoxText(31), "\n\n");
  EXPECT_EQ(window.BoxText(32), "Primary Monitor:        Width=1280  Height=1024\n");
  EXPECT_EQ(window.BoxText(40), "");
  // A missing locale leaves its box empty and unmarked, unlike the missing numbers above, which
  // turn red.
  EXPECT_FALSE(window.BoxMarked(40));
}

TEST_F(SystemDiagWindowTest, ACommaLocaleGroupsWithPointsAndWritesOneComma25) {
  OverrideRegionalNumberLocale(NumberLocale{",", "."});
  SystemDiagWindow window(nullptr, Sources());
  window.Load();
  EXPECT_EQ(window.BoxText(3), "2.147.483.648");
  // This conversion takes the point in "1.25" as the decimal sign in this locale too, and writes
  // the result with the locale's comma.
  EXPECT_EQ(window.BoxText(42), "1,25");
  // "1.25" read the German way: the point only groups digits.
  EXPECT_EQ(window.BoxText(41), "125");
}

TEST_F(SystemDiagWindowTest, ASettingsStoreWithoutWriteAccessShowsNoAccess) {
  // /dev/null is a device and not a folder, so nothing can be created below it and the write fails
  // whatever rights the user has.
  setenv("XDG_CONFIG_HOME", "/dev/null/ruvo", 1);
  SystemDiagWindow window(nullptr, Sources());
  window.Load();
  EXPECT_EQ(window.BoxText(50), "No Access");
}

// A settings file that can be read but not written, holding the "OK" of an
// earlier test: the field shows that this test's write failed, and the note
// names the file, the reason and what to do.
TEST_F(SystemDiagWindowTest, AReadOnlySettingsFileWithAnEarlierOKShowsNoAccessAndWhy) {
  // With this value already in the file, a write test that only read the setting back would find
  // "OK" and report access it does not have.
  ASSERT_TRUE(WriteSetting("General", "RegistryReadWriteTest", "OK"));
  test::RunWithoutWriteRights(home_.path(), [this] {
    test::ChildChecks checks;
    SystemDiagWindow window(nullptr, Sources());
    window.Load();
    checks.Expect(window.BoxText(50) == "No Access",
                  "the field shows " + window.BoxText(50).toStdString());
    const std::string note = window.lblRegInfo()->text().toStdString();
    checks.Expect(note ==
                      "The Registry is used to store the values necessary for this product, "
                      "in the file " +
                          UserRegistryFilePath() +
                          ".  If the word OK appears in the test field, then you have write "
                          "access.  The test could not write:  Permission denied.  Check the "
                          "permissions of the file and of its folder: you must be allowed to "
                          "write both. Then try again.",
                  "the note says " + note);
    // The old "OK" is still there, so "No Access" in the box must come from the failed write and
    // not from what the file holds.
    checks.Expect(ReadSettingRaw("General", "RegistryReadWriteTest", "") == "OK",
                  "the file is as it was");
    return checks.ok();
  });
}

// A settings file deep down a long path makes a note longer than its room:
// the write test moves down and its frame and the window grow, so the whole
// note shows above it.
TEST_F(SystemDiagWindowTest, ALongNoteMovesTheWriteTestDownAndTheWindowGrows) {
  std::string deep = home_.path();
  // Six nested folders lengthen the file path, which is part of the note, until the wrapped note
  // needs more lines than the design leaves for it.
  for (int i = 0; i < 6; ++i) deep += "/a-folder-with-a-long-name-" + std::to_string(i);
  setenv("XDG_CONFIG_HOME", deep.c_str(), 1);
  SystemDiagWindow window(nullptr, Sources());
  // Taken before Load, because it is Load that puts the path into the note and enlarges the
  // window.
  const int designHeight = window.height();
  window.Load();
  // The folders do not exist beforehand, so an "OK" also means that they were created on writing.
  ASSERT_EQ(window.BoxText(50), "OK");
  const QLabel* note = window.lblRegInfo();
  ASSERT_TRUE(note->text().contains(QString::fromStdString(UserRegistryFilePath())));
  // For a label with word wrap, heightForWidth gives the height its text needs at the present
  // width. Anything less would cut off the last lines.
  EXPECT_GE(note->height(), note->heightForWidth(note->width()));
  const QWidget* frame = note->parentWidget();
  for (const char* name : {"lblDiagnostics(5)", "txtDiagnostics(50)"}) {
    const QWidget* row = window.findChild<QWidget*>(name);
    // The label and the box of the write test have to clear the note and still end inside the
    // frame, so the frame must grow by as much as they move.
    EXPECT_GT(row->y(), note->geometry().bottom()) << name;
    EXPECT_LE(row->geometry().bottom(), frame->height()) << name;
  }
  EXPECT_GT(window.height(), designHeight);
  EXPECT_LE(frame->geometry().bottom(), window.height());
  // The window has grown, but its size is fixed again at the new height.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

TEST_F(SystemDiagWindowTest, TheMailedReportHoldsTheBoxesAndIsSafelyEncoded) {
  // Both characters have a meaning in a link: "&" starts the next mail field and "%" starts an
  // escape.
  registry_["ProcessorNameString"] = "Fast & 100% CPU";
  SystemDiagWindow window(nullptr, Sources());
  window.Load();
  const QString report = window.DiagnosticsReport();
  // Line breaks inside the boxes become CR LF in the report. Two blank lines follow the monitors,
  // where the processor lines have one, because the monitor text ends in a line break of its own.
  EXPECT_EQ(report,
            "Product: Ruvo Zarurovev   Version: 3.2   Build: 1000\r\n"
            "\r\n"
            "Display Properties:\r\n"
            "*   Width : Height (pixels)  1280 : 1024\r\n"
            "*   Twips per Pixel 15\r\n"
            "*   Display Colors  2,147,483,648\r\n"
            "\r\n"
            "OS / Hardware / Monitors / DX:  \r\n"
            "Linux:  6.1   Debian GNU/Linux 12 (bookworm)\r\n"
            "Fast & 100% CPU\r\n"
            "x86_64 Family 6 Model 158 Stepping 10\r\n"
            "GenuineIntel\r\n"
            "\r\n"
            "Primary Monitor:        Width=1280  Height=1024\r\n"
            "Secondary Monitor:  Width=1024  Height=768\r\n"
            "\r\n"
            "\r\n"
            "No DirectX in use.\r\n"
            "\r\n"
            "*   Country (Region):  en_US.UTF-8 (English, United States)\r\n"
            "*   Convert 1.25 Single() 1.25\r\n"
            "*   Convert 1.25 Val()    1.25\r\n"
            "\r\n"
            "Registry Test:   OK");

  std::vector<QString> opened;
  SetUrlOpenerForTesting([&](const QUrl& url) {
    opened.push_back(QString::fromUtf8(url.toEncoded()));
    return true;
  });
  window.Button("cmdSendEmail")->click();
  ASSERT_EQ(opened.size(), 1u);
  const QString prefix =
      "mailto:" + SupportMailAddress() + "?Subject=PC%20System%20Diagnostics%20(Ruvo)&Body=";
  ASSERT_TRUE(opened[0].startsWith(prefix)) << opened[0].toStdString();
  // What remains after the fixed start is the encoded report alone, so the checks below are not
  // disturbed by the "&" that stands before "Body".
  const QString body = opened[0].mid(prefix.size());
  EXPECT_TRUE(body.startsWith("Product%3A%20Ruvo%20Zarurovev%20%20%20Version%3A%203.2"));
  // A "&" or "%" of a box cannot end the body or break the link.
  EXPECT_NE(body.indexOf("Fast%20%26%20100%25%20CPU%0D%0Ax86_64"), -1);
  EXPECT_EQ(body.indexOf('&'), -1);
  EXPECT_EQ(body.indexOf(' '), -1);
  // Decoding gives back the report unchanged, so the encoding neither loses nor doubles a
  // character.
  EXPECT_EQ(QUrl::fromPercentEncoding(body.toUtf8()), report);
}

TEST_F(SystemDiagWindowTest, SystemInfoReportsThatItIsUnavailable) {
  test::FakeMessageBox messages;
  SystemDiagWindow window(nullptr, Sources());
  window.Button("cmdSysInfo")->click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Ruvo Zarurovev 3.2");
  EXPECT_EQ(messages.shown[0].text, "System Information Is Unavailable.");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
}

TEST_F(SystemDiagWindowTest, ClosingStoresThePlacementAndTheNextOpeningRestoresIt) {
  {
    SystemDiagWindow window(nullptr, Sources());
    window.Load();
    window.move(150, 90);
    // exec blocks until the window closes, so the click is arranged beforehand and arrives once
    // the loop runs.
    QTimer::singleShot(10, &window, [&] { window.Button("cmdDismiss")->click(); });
    window.exec();
    EXPECT_FALSE(window.isVisible());
  }
  EXPECT_EQ(ReadSettingRaw("General\\SystemDiag", "WindowState", ""), "0");
  // Four numbers of five digits in twips: left 150 * 15 = 02250, top 90 * 15 = 01350, width 374 *
  // 15 = 05610 and height 522 * 15 = 07830.
  EXPECT_EQ(ReadSettingRaw("General\\SystemDiag", "WindowSize", ""), "02250013500561007830");
  SystemDiagWindow again(nullptr, Sources());
  // The stored place is applied by Load, so the position can be checked before the window is
  // shown.
  again.Load();
  EXPECT_EQ(again.pos(), QPoint(150, 90));
  // The close box and Esc close the window as well.
  QTimer::singleShot(10, &again, [&] { again.close(); });
  again.exec();
  EXPECT_FALSE(again.isVisible());
}

TEST_F(SystemDiagWindowTest, ShowDiagnosticsWritesTheRegistryTestAndReleasesTheWindow) {
  QPointer<SystemDiagWindow> shown;
  // ShowDiagnostics returns only after the window has closed, so the checks made on the open
  // window are queued before the call. They look at box 50 alone, as this window is opened without
  // the invented sources.
  QTimer::singleShot(20, [&] {
    shown = qobject_cast<SystemDiagWindow*>(QApplication::activeModalWidget());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->BoxText(50), "OK");
    shown->Button("cmdDismiss")->click();
  });
  ShowDiagnostics();
  // The window still exists at this point: closing it only queues its deletion, and the call below
  // carries that out.
  ASSERT_FALSE(shown.isNull());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());
  EXPECT_EQ(ReadSettingRaw("General\\SystemDiag", "WindowState", ""), "0");
}

// The full name is kept in front, and the words depend on language and territory alone, not on the
// encoding or a modifier such as "@latin". Codes without a known name come back as they are, and
// spaces around the name are dropped.
TEST(LocaleNamesTest, TheLocaleNameWithItsLanguageAndTerritoryInWords) {
  const std::pair<std::string, QString> cases[] = {
      {"en_US.UTF-8", "en_US.UTF-8 (English, United States)"},
      {"de_CH.UTF-8", "de_CH.UTF-8 (German, Switzerland)"},
      {"fr_CA", "fr_CA (French, Canada)"},
      {"sr_RS.UTF-8@latin", "sr_RS.UTF-8@latin (Serbian, Serbia)"},
      {"nl", "nl (Dutch)"},
      {"C", "C (no language or region)"},
      {"C.UTF-8", "C.UTF-8 (no language or region)"},
      {"POSIX", "POSIX (no language or region)"},
      {" pt_BR.UTF-8 ", "pt_BR.UTF-8 (Portuguese, Brazil)"},
      {"xx_YY.UTF-8", "xx_YY.UTF-8"},
      {"", ""},
  };
  for (const auto& [locale, description] : cases)
    EXPECT_EQ(LocaleDescription(locale), description) << locale;
}

}  // namespace
}  // namespace ruvo
