// The windows as a desktop shows them: on an X server of the test's own at
// the size of RUVO_TEST_SCREEN (800x600, 1366x768, 1920x1080; with
// QT_SCALE_FACTOR also at 200 %), managed by openbox, which frames and
// places them. The help window opens within the screen beside the window
// that asked for it, the video window keeps the margins of the other
// windows at every frame width, and every window carries the program's icon
// and the class that its menu entry names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QScreen>
#include <QTextBrowser>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "controls/HelpAndLinks.h"
#include "controls/HelpWindow.h"
#include "controls/Twips.h"
#include "dialogs/PropertiesDialog.h"
#include "host/Startup.h"
#include "platform/DesktopIdentity.h"
#include "platform/ProgramPaths.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/dialogs/ProgramWindows.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"
#include "tests/support/WindowManagerDisplay.h"
#include "tests/support/X11WindowProperties.h"
#include "video/VideoWindow.h"

namespace ruvo {
namespace {

// The screen of the test's environment, "<width>x<height>".
QSize TestScreenSize() {
  int width = 0, height = 0;
  const char* size = std::getenv("RUVO_TEST_SCREEN");
  if (!size || std::sscanf(size, "%dx%d", &width, &height) != 2) return {};
  return {width, height};
}

// The window is shown framed and placed by the window manager.
bool WaitFramed(QWidget& window) {
  return test::WaitFor(
      [&] {
        QCoreApplication::processEvents();
        return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed() &&
               window.frameGeometry() != window.geometry();
      },
      20000);
}

QWidget* ShownHelpWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "frmHelp" && window->isVisible()) return window;
  }
  return nullptr;
}

// The value of key in the program's menu entry.
std::string DesktopEntryValue(const std::string& key) {
  QFile entry(RUVO_DESKTOP_ENTRY);
  if (!entry.open(QIODevice::ReadOnly)) return {};
  while (!entry.atEnd()) {
    const std::string line = entry.readLine().trimmed().toStdString();
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

class ManagedWindows : public ::testing::Test {
 protected:
  // The application connects to the server of the window manager, which
  // therefore stays until the test program ends (and ends with it).
  static void SetUpTestSuite() {
    if (screen_) return;
    const QSize size = TestScreenSize();
    ASSERT_FALSE(size.isEmpty()) << "needs RUVO_TEST_SCREEN";
    screen_ = new test::WindowManagerDisplay(size.width(), size.height());
    if (!screen_->ok()) return;
    test::TestApplication();
    // As the program does at start-up, before its first window.
    InstallDesktopIdentity();
  }

  void SetUp() override {
    ASSERT_TRUE(screen_ && screen_->ok()) << "needs Xvfb and openbox";
    StartupRoads roads;
    roads.windowExists = [](std::string_view) { return false; };
    roads.showProperties = [] { return 0; };
    Main("/c", roads);
    WriteSetting("General", "ResetSettings", 1);
    WriteSetting("General", "AnimationType", 0);
    HelpFilePath() = JoinPath(ProgramDataFolder(), "help/contents.html");
  }
  void TearDown() override { CloseHelpWindow(); }

  static QRect Room() { return QGuiApplication::primaryScreen()->availableGeometry(); }

  static inline test::WindowManagerDisplay* screen_ = nullptr;
  test::TempConfigHome home_;
};

TEST_F(ManagedWindows, TheHelpWindowOpensOnTheScreenBesideTheWindowThatAsked) {
  PropertiesDialog dialog;
  dialog.Load();
  dialog.show();
  ASSERT_TRUE(WaitFramed(dialog));
  ASSERT_TRUE(test::WaitFor([&] {
    QCoreApplication::processEvents();
    return dialog.isActiveWindow();
  }));
  ShowHelpContext(kVideoHelpContext);
  QWidget* help = ShownHelpWindow();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(WaitFramed(*help));

  // All of it is on the screen, the page's last lines and its scroll bar too.
  const QRect room = Room();
  const QRect placed = help->frameGeometry();
  EXPECT_TRUE(room.contains(placed))
      << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
  const auto* page = help->findChild<QTextBrowser*>("txtTopic");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(room.contains(QRect(page->mapToGlobal(QPoint()), page->size())));

  // Beside the dialog where the screen has room for it there, else against
  // the edge of the screen on the side with more room.
  const QRect asker = dialog.frameGeometry();
  const int roomBeside = std::max(room.right() - asker.right(), asker.left() - room.left()) -
                         (placed.width() - help->width());
  if (roomBeside >= help->sizeHint().width()) {
    EXPECT_FALSE(placed.intersects(asker));
  } else {
    EXPECT_TRUE(placed.left() == room.left() || placed.right() == room.right());
  }
}

TEST_F(ManagedWindows, TheVideoWindowsControlsKeepTheWindowsMarginsAtEveryFrameWidth) {
  // The frames stand 60 twips from the window's edges, the controls in them
  // 120 twips from theirs, on the right as on the left.
  const int windowMargin = PixelsFromTwipsX(60);
  const int frameMargin = PixelsFromTwipsX(120);
  for (const int frameWidth : {320, 640, 1920}) {
    SCOPED_TRACE(frameWidth);
    WriteSetting("Video", "ImageWidth", frameWidth);
    WriteSetting("Video", "ImageHeight", 240);
    VideoWindow window;
    window.show();
    ASSERT_TRUE(WaitFramed(window));
    EXPECT_TRUE(Room().contains(window.frameGeometry()));
    const auto* props = window.findChild<QGroupBox*>("fraProps");
    ASSERT_NE(props, nullptr);
    const QRect frame = props->geometry();
    for (const char* name : {"fraProps", "fraPreview"}) {
      const QRect r = window.findChild<QWidget*>(name)->geometry();
      EXPECT_EQ(r.left(), windowMargin) << name;
      EXPECT_EQ(window.width() - 1 - r.right(), windowMargin) << name;
    }
    // The window's own buttons stand over the settings frame.
    for (const char* name : {"cmdClose", "cmdHelp"}) {
      const QRect r = window.findChild<QWidget*>(name)->geometry();
      EXPECT_EQ(frame.right() - r.right(), frameMargin) << name;
    }
    const QRect restore = window.findChild<QWidget*>("cmdRestoreDefaults")->geometry();
    EXPECT_EQ(props->width() - 1 - restore.right(), frameMargin);
    EXPECT_EQ(window.findChild<QComboBox*>("cboCapture")->x(), frameMargin);
    for (const char* name : {"txtVideoDir", "txtVideoFile"}) {
      EXPECT_LT(window.findChild<QWidget*>(name)->geometry().right(), restore.left()) << name;
    }
    window.done(QDialog::Rejected);
  }
}

TEST_F(ManagedWindows, EveryWindowCarriesTheProgramsIconAndTheClassItsMenuEntryNames) {
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString() + ".desktop",
            QFileInfo(RUVO_DESKTOP_ENTRY).fileName().toStdString());
  const std::string entryClass = DesktopEntryValue("StartupWMClass");
  EXPECT_EQ(entryClass, "zarurovev");
  const QImage icon(QString::fromStdString(
      JoinPath(ProgramIconFolder(), "hicolor/128x128/apps/" + DesktopEntryValue("Icon") + ".png")));
  ASSERT_FALSE(icon.isNull()) << "the build tree's icon beside the test program";
  test::X11TestDisplay display;
  ASSERT_TRUE(display.ok());

  auto expectIdentity = [&](QWidget& window) {
    SCOPED_TRACE(window.objectName().toStdString());
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::vector<test::WindowIcon> icons;
    test::WaitFor([&] {
      QCoreApplication::processEvents();
      icons = test::WindowIcons(display, id);
      return !icons.empty();
    });
    EXPECT_EQ(test::WindowClass(display, id).second, entryClass);
    EXPECT_TRUE(test::HoldsPicture(icons, icon)) << icons.size() << " icons";
  };

  PropertiesDialog dialog;
  dialog.Load();
  dialog.show();
  ASSERT_TRUE(WaitFramed(dialog));
  expectIdentity(dialog);
  ShowHelpContext(kVideoHelpContext);
  ASSERT_NE(ShownHelpWindow(), nullptr);
  expectIdentity(*ShownHelpWindow());
  CloseHelpWindow();
  for (const test::ProgramWindow& window : test::ModalProgramWindows()) {
    test::WhileWindowOpen(
        window.name, [&] { window.open(dialog); }, [&](QDialog& shown) { expectIdentity(shown); },
        window.close);
  }
}

}  // namespace
}  // namespace ruvo
