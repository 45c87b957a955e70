// The sound-effects dialog: the switch, the nine names, play, the file
// button, Defaults, OK and Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "controls/SpinButton.h"
#include "dialogs/SoundDialog.h"
#include "platform/ProgramPaths.h"
#include "platform/SoundPlayer.h"
#include "platform/UserRegistry.h"
#include "services/SettingsStore.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

using test::Find;

// Takes the place of the real player: it makes no sound and keeps each path with its flags in the
// order played. Play answers true, so the dialog sees every sound as started.
class RecordingPlayer : public SoundPlayer {
 public:
  bool Play(const std::string& path, uint32_t flags) override {
    played.emplace_back(path, flags);
    return true;
  }
  bool IsPlaying() override { return false; }
  void Stop() override {}
  std::vector<std::pair<std::string, uint32_t>> played;
};

// The marker tells a name that was never written from one stored as empty. After a Delete and OK
// the result is "", after an OK that could not be stored it is "<missing>".
std::string Stored(std::string_view key) { return ReadSettingRaw("SoundFX", key, "<missing>"); }

// Each test gets its own settings folder and recording player. Settings are written before Open()
// so that the dialog finds them when it is built.
class SoundDialogTest : public ::testing::Test {
 protected:
  SoundDialogTest() { SetSoundPlayerForTesting(&player); }
  // The destructor body runs before the members are destroyed, so the program lets go of the
  // player while it still exists.
  ~SoundDialogTest() override { SetSoundPlayerForTesting(nullptr); }

  // The file chooser is passed in as a function, so no window opens: the call is noted as title,
  // types and extension joined by bars, and chooserAnswer is returned as the picked path. The
  // function holds this, so a dialog must not outlive the fixture.
  std::unique_ptr<SoundDialog> Open() {
    return std::make_unique<SoundDialog>(
        [this](std::string_view title, std::string_view types, std::string_view extension) {
          chooserCalls.push_back(std::string(title) + "|" + std::string(types) + "|" +
                                 std::string(extension));
          return chooserAnswer;
        });
  }
  static void Click(SoundDialog& dialog, const char* button) {
    Find<QPushButton>(dialog, button).click();
  }

  // Declared first, so the temporary folder is made before the other members and removed after
  // them.
  test::TempConfigHome config;
  QApplication& application = test::TestApplication();
  RecordingPlayer player;
  std::vector<std::string> chooserCalls;
  std::string chooserAnswer;
};

TEST_F(SoundDialogTest, WithSoundsOffEverySoundControlIsDisabled) {
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), "Sound Effect Settings");
  auto& list = Find<QListWidget>(*dialog, "lstEffectType");
  ASSERT_EQ(list.count(), 9);
  EXPECT_EQ(list.item(0)->text(), "Launch");
  EXPECT_EQ(list.item(1)->text(), "Standard Burst (Spherical or Geometric)");
  EXPECT_EQ(list.item(8)->text(), "Decay Stars");
  EXPECT_EQ(list.currentRow(), -1);
  // The factory sounds' folder (the install's data folder, or the build's),
  // shortened in its middle only when the line cannot hold it.
  const QLabel& notes = Find<QLabel>(*dialog, "lblNotes");
  const QStringList lines = notes.text().split('\n');
  ASSERT_EQ(lines.size(), 3);
  const QString folder = QString::fromStdString(ProgramDataFolder());
  // 0x2026 is the ellipsis character. Whether the line is shortened depends on the font and on the
  // folder's length, so the full text is compared only when there is none. The tool tip has the
  // whole folder in both cases.
  if (!lines[0].contains(QChar(0x2026))) {
    EXPECT_EQ(lines[0], "1.  Sound files are located in " + folder + ".");
  }
  EXPECT_TRUE(lines[0].startsWith("1.  Sound files are located in /"));
  EXPECT_EQ(notes.toolTip(), folder);
  EXPECT_EQ(lines[1], "2.  Sounds are played using the SDL audio library.");
  EXPECT_EQ(lines[2], "3.  You can create and/or use your own sound files.");
  EXPECT_EQ(Find<QLineEdit>(*dialog, "txtAdv(0)").text(), "1000");
  EXPECT_EQ(Find<QLineEdit>(*dialog, "txtAdv(1)").text(), "1600");
  // The same list is checked with the switch off and then on, so it shows that these controls
  // follow the switch in both directions.
  const char* soundControls[] = {"lstEffectType", "txtFile", "cmdPlay", "cmdPickFile",
                                 "lblBurstTypes"};
  for (const char* name : soundControls) {
    EXPECT_FALSE(Find<QWidget>(*dialog, name).isEnabled()) << name;
  }
  Find<QCheckBox>(*dialog, "chkSoundOn").setChecked(true);
  for (const char* name : soundControls) {
    EXPECT_TRUE(Find<QWidget>(*dialog, name).isEnabled()) << name;
  }
  // The multiplier frame stays disabled whatever the switch.
  EXPECT_FALSE(Find<QWidget>(*dialog, "fraProps").isEnabled());
  EXPECT_FALSE(Find<QLineEdit>(*dialog, "txtAdv(0)").isEnabled());
}

TEST_F(SoundDialogTest, PlayAndTheFileButtonNeedAnEffect) {
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  auto dialog = Open();
  test::FakeMessageBox box;
  Click(*dialog, "cmdPlay");
  Click(*dialog, "cmdPickFile");
  ASSERT_EQ(box.shown.size(), 2u);
  EXPECT_EQ(box.shown[0].title, "Ruvo Zarurovev");
  EXPECT_EQ(box.shown[0].text, "Please select an Effect Type.");
  EXPECT_EQ(box.shown[0].icon, MessageIcon::Information);
  // Besides the message, the user is taken to the list where the missing choice can be made.
  EXPECT_EQ(dialog->focusWidget(), &Find<QListWidget>(*dialog, "lstEffectType"));
  EXPECT_TRUE(player.played.empty());
  EXPECT_TRUE(chooserCalls.empty());
}

TEST_F(SoundDialogTest, DownWithNothingSelectedChoosesTheFirstEffect) {
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  WriteSetting("SoundFX", "Fire_Launch", "launch.wav");
  // Tabbing into the list, and the focus that Play without an effect puts there.
  for (const bool byPlay : {false, true}) {
    SCOPED_TRACE(byPlay ? "after Play" : "tabbed in");
    auto dialog = Open();
    dialog->show();
    dialog->activateWindow();
    // Focus and key presses go to the active window, so the test waits for it before relying on
    // focusWidget().
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto& list = Find<QListWidget>(*dialog, "lstEffectType");
    if (byPlay) {
      test::FakeMessageBox box;
      Click(*dialog, "cmdPlay");
    } else {
      // Starting from the switch, one Tab must land on the list, which also fixes the tab order of
      // the two.
      Find<QCheckBox>(*dialog, "chkSoundOn").setFocus(Qt::OtherFocusReason);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), &list);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_EQ(Find<QLineEdit>(*dialog, "txtFile").text(), "");
    // Had the focus alone made row 0 current, this key would move on to row 1 and the first effect
    // would be skipped.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_TRUE(list.item(0)->isSelected());
    EXPECT_EQ(Find<QLineEdit>(*dialog, "txtFile").text(), "launch.wav");
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 1);
  }
}

TEST_F(SoundDialogTest, APickedFileGoesToTheEffectItWasPickedFor) {
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  WriteSetting("SoundFX", "Fire_Launch", "mine.wav");
  auto dialog = Open();
  auto& list = Find<QListWidget>(*dialog, "lstEffectType");
  auto& file = Find<QLineEdit>(*dialog, "txtFile");
  list.setCurrentRow(3);  // Jet Burst
  // Set before the button is clicked, because the chooser function answers during that click.
  chooserAnswer = "/sounds/jet.wav";
  Click(*dialog, "cmdPickFile");
  ASSERT_EQ(chooserCalls.size(), 1u);
  EXPECT_EQ(chooserCalls[0],
            "Select Special Effects Audio File|Waveforms (*.wav)|*.wav|All Files (*.*)|*.*||wav");
  EXPECT_EQ(file.text(), "/sounds/jet.wav");
  // Row 0 must still show its own name. The picked file belongs to row 3, whose name is kept by
  // the dialog while another row is shown.
  list.setCurrentRow(0);
  EXPECT_EQ(file.text(), "mine.wav");
  Click(*dialog, "cmdOK");
  EXPECT_EQ(Stored("Fire_JetBurst"), "/sounds/jet.wav");
  EXPECT_EQ(Stored("Fire_Launch"), "mine.wav");
  EXPECT_EQ(Stored("SoundFX_ON"), "1");
  // A name never shown keeps what the settings gave it.
  EXPECT_EQ(Stored("Fire_Twister"), JoinPath(ProgramDataFolder(), "RuvoFireworksTwisters8.wav"));
}

TEST_F(SoundDialogTest, ACancelledChooserKeepsTheName) {
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  WriteSetting("SoundFX", "Fire_Scintil", "sc.wav");
  auto dialog = Open();
  Find<QListWidget>(*dialog, "lstEffectType").setCurrentRow(4);
  // An empty path is how the chooser reports that the user cancelled.
  chooserAnswer.clear();
  Click(*dialog, "cmdPickFile");
  EXPECT_EQ(Find<QLineEdit>(*dialog, "txtFile").text(), "sc.wav");
  Click(*dialog, "cmdOK");
  EXPECT_EQ(Stored("Fire_Scintil"), "sc.wav");
}

TEST_F(SoundDialogTest, DeleteEmptiesTheBoxAndOnlyOkStoresIt) {
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  WriteSetting("SoundFX", "Fire_Sparkle", "sp.wav");
  WriteSetting("SoundFX", "Fire_Twister", "tw.wav");
  // Delete works from the list and from the text box alike. Each pass uses a new dialog and
  // dismisses it, so the stored "sp.wav" is still there for the second one.
  for (const char* where : {"lstEffectType", "txtFile"}) {
    auto dialog = Open();
    Find<QListWidget>(*dialog, "lstEffectType").setCurrentRow(5);
    // In the text box a plain Delete would take away one character at most; here the whole name
    // goes.
    QTest::keyClick(&Find<QWidget>(*dialog, where), Qt::Key_Delete);
    EXPECT_EQ(Find<QLineEdit>(*dialog, "txtFile").text(), "") << where;
    Click(*dialog, "cmdDismiss");
    EXPECT_EQ(Stored("Fire_Sparkle"), "sp.wav") << where;
  }
  auto dialog = Open();
  Find<QListWidget>(*dialog, "lstEffectType").setCurrentRow(7);
  QTest::keyClick(&Find<QWidget>(*dialog, "txtFile"), Qt::Key_Delete);
  Click(*dialog, "cmdOK");
  // An emptied name is stored as an empty value; the key does not keep "tw.wav" and is not
  // removed, which would read as "<missing>".
  EXPECT_EQ(Stored("Fire_Twister"), "");
}

// OK stores everything in one update; when the settings file cannot take it
// the user is told why and the dialog stays open with what was chosen.
TEST_F(SoundDialogTest, OkOnAStoreThatCannotBeWrittenSaysSoAndStaysOpen) {
  // Has to be written before the lock is blocked below, since after that no write succeeds.
  WriteSetting("SoundFX", "Fire_Launch", "mine.wav");
  const std::string lock = UserRegistryFilePath() + ".lock";
  // The write above may have left a lock file, and a folder cannot be created where a file of that
  // name exists.
  std::filesystem::remove(lock);
  std::filesystem::create_directory(lock);  // no write can take the lock
  test::FakeMessageBox boxes;
  auto dialog = Open();
  dialog->show();
  Find<QCheckBox>(*dialog, "chkSoundOn").setChecked(true);
  Click(*dialog, "cmdOK");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text.rfind("The Registry is read-only.", 0), 0u) << boxes.shown[0].text;
  EXPECT_NE(boxes.shown[0].text.find(lock), std::string::npos) << boxes.shown[0].text;
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(Find<QCheckBox>(*dialog, "chkSoundOn").isChecked());
  // The switch was ticked in the dialog but never reached the store, so the failed update left
  // nothing behind.
  EXPECT_EQ(Stored("SoundFX_ON"), "<missing>");
  EXPECT_EQ(Stored("Fire_Launch"), "mine.wav");
}

TEST_F(SoundDialogTest, DefaultsResetTheSwitchAndMultipliersButKeepTheNames) {
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  WriteSetting("SoundFX", "DX_SoundFreqMult", "2000");
  WriteSetting("SoundFX", "DX_SoundSterMult", "50");
  WriteSetting("SoundFX", "Fire_Launch", "mine.wav");
  auto dialog = Open();
  // The stored 50 is shown first, which makes the 1600 after Defaults a real change.
  EXPECT_EQ(Find<QLineEdit>(*dialog, "txtAdv(1)").text(), "50");
  Click(*dialog, "cmdDefaults");
  EXPECT_FALSE(Find<QCheckBox>(*dialog, "chkSoundOn").isChecked());
  EXPECT_FALSE(Find<QListWidget>(*dialog, "lstEffectType").isEnabled());
  EXPECT_EQ(Find<QLineEdit>(*dialog, "txtAdv(0)").text(), "1000");
  EXPECT_EQ(Find<QLineEdit>(*dialog, "txtAdv(1)").text(), "1600");
  EXPECT_EQ(Stored("SoundFX_ON"), "1");  // nothing stored before OK
  Click(*dialog, "cmdOK");
  EXPECT_EQ(Stored("SoundFX_ON"), "0");
  EXPECT_EQ(Stored("DX_SoundFreqMult"), "1000");
  EXPECT_EQ(Stored("DX_SoundSterMult"), "1600");
  EXPECT_EQ(Stored("Fire_Launch"), "mine.wav");
  // The -1 would come back if the key were missing, so the 0 shows that closing with OK wrote it.
  EXPECT_EQ(ReadSettingLong("General\\SoundFX", "WindowState", -1), 0);
}

TEST_F(SoundDialogTest, AStoredMultiplierOutsideItsRangeIsShownAsStored) {
  WriteSetting("SoundFX", "DX_SoundFreqMult", "50");
  auto dialog = Open();
  EXPECT_EQ(Find<QLineEdit>(*dialog, "txtAdv(0)").text(), "50");
  auto& spin = Find<SpinButton>(*dialog, "spnAdv(0)");
  // 50 lies outside the spin button's range. The text box shows it all the same, and the spin
  // button stays at a value of its own.
  EXPECT_NE(spin.Value(), 50);
  // This 50 is the step of one press and has nothing to do with the stored multiplier.
  EXPECT_EQ(spin.SmallChange(), 50);
  Find<QLineEdit>(*dialog, "txtAdv(0)").setText("2000");
  EXPECT_EQ(spin.Value(), 2000);
  // A number in range moves the spin button, as 2000 did. One outside it is ignored, so the last
  // good value stays.
  Find<QLineEdit>(*dialog, "txtAdv(0)").setText("50");
  EXPECT_EQ(spin.Value(), 2000);
  // Longer than the four characters the user may type: shown whole all the same.
  WriteSetting("SoundFX", "DX_SoundSterMult", "12345");
  // The dialog made by Open() is a temporary that lives to the end of this statement, so the box
  // found in it is still valid when its text is compared.
  EXPECT_EQ(Find<QLineEdit>(*Open(), "txtAdv(1)").text(), "12345");
}

TEST_F(SoundDialogTest, PlayingResolvesNamesAsTheShowDoes) {
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  WriteSetting("SoundFX", "Fire_Standard", "burst.wav");
  WriteSetting("SoundFX", "Fire_MultiBurst", "/sounds/multi.wav");
  auto dialog = Open();
  auto& list = Find<QListWidget>(*dialog, "lstEffectType");
  list.setCurrentRow(1);
  // Sends the list's own signal to stand for a double click, which must play the effect just as
  // the Play button does.
  emit list.itemDoubleClicked(list.item(1));
  list.setCurrentRow(2);
  Click(*dialog, "cmdPlay");
  list.setCurrentRow(6);
  // A name of blanks only counts as no name: nothing is played for it, and OK stores it as an
  // empty string.
  Find<QLineEdit>(*dialog, "txtFile").setText("   ");
  Click(*dialog, "cmdPlay");
  // Three effects were tried and two were played. The bare "burst.wav" is looked for in the data
  // folder, while "/sounds/multi.wav" is a full path and is used unchanged.
  ASSERT_EQ(player.played.size(), 2u);
  EXPECT_EQ(player.played[0].first, JoinPath(ProgramDataFolder(), "burst.wav"));
  EXPECT_EQ(player.played[0].second, kSoundFileName | kSoundAsync);
  EXPECT_EQ(player.played[1].first, "/sounds/multi.wav");
  Click(*dialog, "cmdOK");
  EXPECT_EQ(Stored("Fire_RingDisk"), "");
}

}  // namespace
}  // namespace ruvo
