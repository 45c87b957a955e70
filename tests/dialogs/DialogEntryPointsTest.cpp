// The entry points through which the properties dialog opens the sound
// dialog and the file chooser modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "dialogs/FileBrowserLists.h"
#include "dialogs/FileChooser.h"
#include "dialogs/SoundDialog.h"
#include "services/SettingsStore.h"
#include "templates/TemplateFile.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

using test::Find;

// Runs what the user does in the modal window once it is up.
void WhenModal(std::function<void(QWidget&)> act) {
  // The call is only queued here: it runs once an event loop turns, which is the loop of the
  // blocking dialog call that follows. WhenModal therefore has to come before that call, and act
  // is copied so that it outlives this function.
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    act(*modal);
  });
}

class DialogEntryPointsTest : public ::testing::Test {
 protected:
  DialogEntryPointsTest() {
    properties.setObjectName("frmProps");
    properties.show();
    properties.activateWindow();
    // A fatal assertion cannot stand in a constructor, so the result is kept for SetUp to assert.
    windowActive = QTest::qWaitForWindowActive(&properties);
  }
  void SetUp() override { ASSERT_TRUE(windowActive); }

  test::TempConfigHome config;
  QApplication& application = test::TestApplication();
  QWidget properties;
  bool windowActive = false;
};

TEST_F(DialogEntryPointsTest, TheSoundDialogOpensAndCancels) {
  WhenModal([](QWidget& dialog) {
    EXPECT_EQ(dialog.objectName(), "frmSoundFX");
    Find<QPushButton>(dialog, "cmdDismiss").click();
  });
  ShowSoundEffectsDialog(&properties);
  // The default comes back if nothing is stored, so the cancelled dialog must not have written
  // SoundFX_ON.
  EXPECT_EQ(ReadSettingRaw("SoundFX", "SoundFX_ON", "<missing>"), "<missing>");
}

TEST_F(DialogEntryPointsTest, TheChooserRunsModallyAndHandsBackTheAcceptedPath) {
  QTemporaryDir folder;
  // The unnamed stream closes at the end of this statement, so the file is on disk before the
  // chooser looks for it.
  std::ofstream(QDir(folder.path()).filePath("a.fwx").toStdString()) << "\r\n";
  std::vector<std::string> loaded;
  const TemplateActions actions{[&loaded] {
                                  // Records the path that is current during the load, which shows
                                  // that the chooser sets it before it calls the load.
                                  loaded.push_back(CurrentTemplatePath());
                                  return true;
                                },
                                {}};
  WhenModal([&folder](QWidget& chooser) {
    EXPECT_EQ(chooser.windowTitle(), "Select Template to Open");
    Find<FolderList>(chooser, "dirTemp").SetPath(folder.path());
    Find<QLineEdit>(chooser, "txtFile").setText("a.fwx");
    Find<QPushButton>(chooser, "cmdOK").click();
  });
  const std::string chosen =
      ShowFileDialog(true, true, "Select Template to Open", "Zarurovev Templates (*.fwx)|*.fwx|",
                     "FWX", actions, &properties);
  const std::string expected = QDir(folder.path()).filePath("a.fwx").toStdString();
  EXPECT_EQ(chosen, expected);
  EXPECT_EQ(loaded, std::vector<std::string>{expected});
  // The current path is shared by the whole program, so the path left by the first chooser is
  // cleared.
  SetCurrentTemplatePath("");
  WhenModal([](QWidget& chooser) { Find<QPushButton>(chooser, "cmdDismiss").click(); });
  EXPECT_EQ(ShowFileDialog(true, false, "Select", kWaveFileTypes, "wav", {}, &properties), "");
}

}  // namespace
}  // namespace ruvo
