// The advanced-settings dialog: opening, OK, Defaults, Cancel, the theme and
// template selection and the field rules.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "controls/SpinButton.h"
#include "dialogs/AdvancedDialog.h"
#include "dialogs/FileBrowserLists.h"
#include "engine/HueWheel.h"
#include "engine/ThemeCycling.h"
#include "services/SettingsStore.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

using test::Find;

constexpr std::string_view kAdvanced = "Advanced";

// The default text tells a key that was never written from one stored as an empty string. The
// product is a parameter because one setting lives under the shared product name.
std::string Stored(std::string_view key, std::string_view product = kProductName) {
  return ReadSettingRaw(kAdvanced, key, "<missing>", kRootCurrentUser, product);
}

std::set<int> SelectedRows(const QListWidget& list) {
  std::set<int> rows;
  for (int i = 0; i < list.count(); ++i) {
    if (list.item(i)->isSelected()) rows.insert(i);
  }
  return rows;
}

class AdvancedDialogTest : public ::testing::Test {
 protected:
  // Done in the constructor and not in SetUp, so a derived fixture can have its own SetUp without
  // calling this one.
  AdvancedDialogTest() {
    SetBeepForTesting([] {});
  }
  ~AdvancedDialogTest() override { SetBeepForTesting({}); }

  // The dialog as ShowAdvancedSettings builds it over the properties dialog.
  std::unique_ptr<AdvancedDialog> Open() {
    // The dialog gets a pointer to the fixture's check box and a callback that holds the fixture
    // itself, so each test must let its dialog go before the fixture ends. The callback draws
    // nothing and only counts how often the wheel would be drawn.
    return std::make_unique<AdvancedDialog>(&propsCycleThemes,
                                            [this](QLabel&, QLabel&) { ++wheelDrawings; });
  }
  // Goes through the button's own click, which does nothing while the button is disabled.
  static void Click(AdvancedDialog& dialog, const char* button) {
    Find<QPushButton>(dialog, button).click();
  }

  // The order of these members matters: the temporary settings folder is there before anything
  // else starts, and the application before the check box, which is a widget and can't exist
  // without it.
  test::TempConfigHome config;
  QApplication& application = test::TestApplication();
  QCheckBox propsCycleThemes;
  int wheelDrawings = 0;
};

TEST_F(AdvancedDialogTest, AnEmptyStoreOpensWithTheFactoryView) {
  propsCycleThemes.setChecked(true);
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), "Advanced Settings");
  const std::map<std::string, QString> texts = {
      {"txtAdv(0)", "10"},       {"txtAdv(1)", "1"},        {"txtAdv(4)", "7500"},
      {"txtAdv(5)", "1"},        {"txtMessage(0)", "12"},   {"txtMessage(1)", "2"},
      {"txtMessage(2)", "180"},  {"txtMessage(3)", "10"},   {"txtMessage(5)", "0"},
      {"txtMessage(6)", ""},     {"txtHueWheel(0)", "100"}, {"txtHueWheel(1)", "150"},
      {"txtHueWheel(2)", "180"}, {"txtHueWheel(3)", "255"}, {"txtHueWheel(4)", "315"},
      {"txtHueWheel(5)", "0"},   {"txtHueWheel(8)", "0"}};
  for (const auto& [name, text] : texts) {
    EXPECT_EQ(Find<QLineEdit>(*dialog, name).text(), text) << name;
  }
  EXPECT_TRUE(Find<QPlainTextEdit>(*dialog, "txtMessage(4)").toPlainText().isEmpty());
  auto& font = Find<QComboBox>(*dialog, "cboFont");
  // Arial, or the family that draws for it where it is not installed.
  EXPECT_EQ(font.currentText(), QFontInfo(QFont("Arial")).family());
  // The list has 24 themes, and the factory mask leaves five of them out.
  EXPECT_EQ(SelectedRows(Find<QListWidget>(*dialog, "lstThemes")).size(), 19u);
  EXPECT_EQ(Find<QComboBox>(*dialog, "cboCycleStyle").currentText(),
            "Incremental start between runs");
  EXPECT_EQ(Find<QComboBox>(*dialog, "cboMultimonitor").currentText(), "Display on Each Monitor");
  EXPECT_EQ(Find<QComboBox>(*dialog, "cboCaptureImageBuffer").currentText(), "100");
  for (const char* box :
       {"chkMouseM", "chkScreenCapture", "chkDispThemeName", "chkCycleProducts"}) {
    EXPECT_EQ(Find<QCheckBox>(*dialog, box).checkState(), Qt::Unchecked) << box;
  }
  EXPECT_TRUE(Find<QCheckBox>(*dialog, "chkThemes").isChecked());
  EXPECT_TRUE(Find<QWidget>(*dialog, "fraExtraCycleThemes").isEnabled());
  EXPECT_FALSE(Find<QComboBox>(*dialog, "cboCaptureImageBuffer").isEnabled());
  EXPECT_FALSE(Find<QPlainTextEdit>(*dialog, "txtScreenCapture").isEnabled());
  EXPECT_TRUE(Find<QPlainTextEdit>(*dialog, "txtScreenCapture")
                  .toPlainText()
                  .contains("Capture screen to Bitmap File on click F key."));
  EXPECT_TRUE(SelectedRows(Find<QListWidget>(*dialog, "filTemplates")).empty());
  // The spin buttons follow the loaded texts, and the wheel was drawn.
  EXPECT_EQ(Find<SpinButton>(*dialog, "spnAdv(4)").Value(), 7500);
  EXPECT_EQ(Find<SpinButton>(*dialog, "spnMessage(2)").Value(), 180);
  // Only a lower bound, since the number of drawings during the opening is not part of the
  // contract.
  EXPECT_GE(wheelDrawings, 1);
  // The wheel's bounds are state shared outside the dialog. Opening has to fill them from the
  // texts, here the first division of 100 degrees.
  EXPECT_EQ(HueWheel().WheelBound[0], DegreesToWheel(100));
}

TEST_F(AdvancedDialogTest, TheThemeBlockFollowsAnUncheckedCyclingSwitch) {
  propsCycleThemes.setChecked(false);
  auto dialog = Open();
  EXPECT_FALSE(Find<QCheckBox>(*dialog, "chkThemes").isChecked());
  EXPECT_FALSE(Find<QWidget>(*dialog, "fraExtraCycleThemes").isEnabled());
  EXPECT_FALSE(Find<QComboBox>(*dialog, "cboCycleStyle").isEnabled());
  // The switch acts on the block at once, without waiting for OK.
  Find<QCheckBox>(*dialog, "chkThemes").setChecked(true);
  EXPECT_TRUE(Find<QComboBox>(*dialog, "cboCycleStyle").isEnabled());
  EXPECT_TRUE(Find<QListWidget>(*dialog, "lstThemes").isEnabled());
}

TEST_F(AdvancedDialogTest, OkAfterAnEmptyOpeningStoresEveryRow) {
  auto dialog = Open();
  // Drive and folder depend on the machine the test runs on, so they are read from the controls
  // before OK and not written down as fixed values.
  const QString drive = Find<DriveList>(*dialog, "drvTemplates").Drive();
  const QString folder = Find<FolderList>(*dialog, "dirTemplates").Path();
  Click(*dialog, "cmdOK");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // The theme flags are a mask of 24 bits: 16777215 less the bits 1, 10, 14, 16 and 19, which add
  // up to 607234, gives 16169981.
  const std::map<std::string, std::string> expected = {{"Adv_TimeDelay", "10"},
                                                       {"FocalLength", "1"},
                                                       {"Adv_FontSize", "12"},
                                                       {"Adv_FontTOff", "2"},
                                                       {"Adv_FontHueV", "180"},
                                                       {"Adv_FontHInc", "10"},
                                                       {"LockMessage", ""},
                                                       {"Adv_CMinutes", "0"},
                                                       {"Adv_TimeText", ""},
                                                       {"Adv_ZeroText", ""},
                                                       {"Adv_EffectFPC", "7500"},
                                                       {"Adv_PerfMult", "1"},
                                                       {"Adv_ThemeFlags", "16169981"},
                                                       {"Adv_CycleStyle", "1"},
                                                       {"Adv_MouseMove", "0"},
                                                       {"Adv_ScreenCapt", "0"},
                                                       {"Adv_DispTempName", "0"},
                                                       {"Adv_MultiMonitor", "0"},
                                                       {"Adv_ImageBufferMax", "100"},
                                                       {"Adv_TempFileCount", "0"},
                                                       {"Adv_HueWheel0", "100"},
                                                       {"Adv_HueWheel4", "315"},
                                                       {"Adv_HWB_Start", "0"},
                                                       {"Adv_HWB_Speed", "0"},
                                                       {"Adv_TempDrive", drive.toStdString()},
                                                       {"Adv_TempDirectory", folder.toStdString()}};
  for (const auto& [key, value] : expected) EXPECT_EQ(Stored(key), value) << key;
  // Which family is stored depends on the installed fonts, so only its presence is checked.
  EXPECT_NE(Stored("Adv_FontName"), "<missing>");
  // This switch is stored under the shared product name, and must not appear under the program's
  // own.
  EXPECT_EQ(Stored("Adv_CycleProduct", kSharedProductName), "0");
  EXPECT_EQ(Stored("Adv_CycleProduct"), "<missing>");
  // The cycling switch goes to the properties dialog, not to the store.
  EXPECT_EQ(Stored("Adv_RaduCycle"), "<missing>");
  // The default of -1 shows that the 0 was really written by the closing dialog.
  EXPECT_EQ(ReadSettingLong("General\\Advanced", "WindowState", -1), 0);
}

TEST_F(AdvancedDialogTest, OkClampsTrimsAndCopiesTheSwitchBack) {
  propsCycleThemes.setChecked(true);
  auto dialog = Open();
  // The texts are set without focus and no box is left, so OK itself has to bring every value into
  // range: 50 rises to 100, 20 falls to 10, and the text that is no number ends at the lower
  // limit, 0.1.
  Find<QLineEdit>(*dialog, "txtAdv(4)").setText("50");
  Find<QLineEdit>(*dialog, "txtAdv(1)").setText("20");
  Find<QLineEdit>(*dialog, "txtAdv(5)").setText("abc");
  Find<QLineEdit>(*dialog, "txtAdv(0)").setText("1000");  // longer than the user may type
  Find<QLineEdit>(*dialog, "txtMessage(5)").setText("75");
  Find<QLineEdit>(*dialog, "txtMessage(6)").setText(" X ");
  Find<QPlainTextEdit>(*dialog, "txtMessage(4)").setPlainText("     ");
  // Blanks are trimmed at both ends only, and the two in the middle stay. The message of nothing
  // but blanks above is stored as an empty text.
  Find<QPlainTextEdit>(*dialog, "txtMessage(7)").setPlainText("  back in  a bit  ");
  Find<QCheckBox>(*dialog, "chkThemes").setChecked(false);
  Find<QCheckBox>(*dialog, "chkCycleProducts").setChecked(true);
  Click(*dialog, "cmdOK");
  EXPECT_EQ(Stored("Adv_EffectFPC"), "100");
  EXPECT_EQ(Stored("FocalLength"), "10");
  EXPECT_EQ(Stored("Adv_PerfMult"), "0.1");
  EXPECT_EQ(Stored("Adv_TimeDelay"), "999");
  EXPECT_EQ(Stored("Adv_CMinutes"), "60");
  EXPECT_EQ(Stored("Adv_TimeText"), "X");
  EXPECT_EQ(Stored("LockMessage"), "");
  EXPECT_EQ(Stored("Adv_ZeroText"), "back in  a bit");
  EXPECT_EQ(Stored("Adv_CycleProduct", kSharedProductName), "1");
  // OK copies the switch into the check box of the properties dialog, which is the only place it
  // goes.
  EXPECT_FALSE(propsCycleThemes.isChecked());
  EXPECT_EQ(Stored("Adv_RaduCycle"), "<missing>");
}

TEST_F(AdvancedDialogTest, TheBoxBeingEditedIsCheckedBeforeOkStores) {
  auto dialog = Open();
  auto& division = Find<QLineEdit>(*dialog, "txtHueWheel", 2);
  // The focus marks this box as the one being edited. Its pending check runs before anything is
  // stored: 400 becomes 360, and the next division, which stood at 255, is pushed up to 360 with
  // it. The one before it stays at 150.
  division.setFocus();
  division.setText("400");
  Click(*dialog, "cmdOK");
  EXPECT_EQ(Stored("Adv_HueWheel2"), "360");
  EXPECT_EQ(Stored("Adv_HueWheel3"), "360");
  EXPECT_EQ(Stored("Adv_HueWheel1"), "150");
}

TEST_F(AdvancedDialogTest, DefaultsFillTheControlsOnlyAndCancelStoresNothing) {
  WriteSetting(kAdvanced, "Adv_TimeDelay", "20");
  WriteSetting(kAdvanced, "Adv_ImageBufferMax", "50");
  WriteSetting(kAdvanced, "Adv_ScreenCapt", "1");
  WriteSetting(kAdvanced, "Adv_HueWheel0", "5");
  propsCycleThemes.setChecked(false);
  auto dialog = Open();
  EXPECT_EQ(Find<QComboBox>(*dialog, "cboCaptureImageBuffer").currentText(), "50");
  EXPECT_TRUE(Find<QComboBox>(*dialog, "cboCaptureImageBuffer").isEnabled());
  // Remembered after the opening, so that only drawings caused by the Defaults button count below.
  const int drawings = wheelDrawings;
  Click(*dialog, "cmdDefaults");
  EXPECT_EQ(Find<QLineEdit>(*dialog, "txtAdv(0)").text(), "10");
  EXPECT_EQ(Find<QLineEdit>(*dialog, "txtHueWheel(0)").text(), "100");
  // Defaults shows a count of 10 here, not the 100 with which an empty store opens.
  EXPECT_EQ(Find<QComboBox>(*dialog, "cboCaptureImageBuffer").currentText(), "10");
  EXPECT_TRUE(Find<QCheckBox>(*dialog, "chkScreenCapture").isChecked());
  EXPECT_TRUE(Find<QCheckBox>(*dialog, "chkThemes").isChecked());
  EXPECT_TRUE(Find<QWidget>(*dialog, "fraExtraCycleThemes").isEnabled());
  EXPECT_GT(wheelDrawings, drawings);
  Click(*dialog, "cmdDismiss");
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  // The stored values are still the ones written above, although the controls showed others when
  // the dialog was dismissed.
  EXPECT_EQ(Stored("Adv_TimeDelay"), "20");
  EXPECT_EQ(Stored("Adv_ImageBufferMax"), "50");
  EXPECT_EQ(Stored("Adv_HueWheel0"), "5");
  // A key that was not there before is not created either, so no part of the rows was written.
  EXPECT_EQ(Stored("Adv_FontSize"), "<missing>");
  // Defaults had checked the dialog's switch, but without OK it is not copied back.
  EXPECT_FALSE(propsCycleThemes.isChecked());
  // The placement is stored on every close.
  EXPECT_EQ(ReadSettingRaw("General\\Advanced", "WindowSize", "").size(), 20u);
}

TEST_F(AdvancedDialogTest, ThemeMasksSelectTheirEntriesAndStoreBack) {
  struct Case {
    // The mask as stored. Bit i stands for row i of the list.
    int32_t stored;
    std::set<int> rows;
    const char* storedByOk;
  };
  std::set<int> all;
  for (int i = 0; i < 24; ++i) all.insert(i);
  std::set<int> factory = all;
  // The rows whose bits the factory mask leaves clear.
  for (const int off : {1, 10, 14, 16, 19}) factory.erase(off);
  // Bit 24 has no row, so (1 << 24) + 1 selects row 0 and is stored back as 1. A mask of -1 has
  // all bits set, but only the 24 with a row come back: 2^24 - 1 = 16777215.
  for (const Case& c : {Case{(1 << 24) + 1, {0}, "1"}, Case{-1, all, "16777215"}, Case{0, {}, "0"},
                        Case{16169981, factory, "16169981"}}) {
    WriteSetting(kAdvanced, "Adv_ThemeFlags", c.stored);
    auto dialog = Open();
    EXPECT_EQ(SelectedRows(Find<QListWidget>(*dialog, "lstThemes")), c.rows) << c.stored;
    Click(*dialog, "cmdOK");
    EXPECT_EQ(Stored("Adv_ThemeFlags"), c.storedByOk) << c.stored;
  }
}

TEST_F(AdvancedDialogTest, StoredPositionsAndStatesTheControlsDoNotHave) {
  WriteSetting(kAdvanced, "Adv_CycleStyle", 5);
  WriteSetting(kAdvanced, "Adv_MultiMonitor", 3);
  WriteSetting(kAdvanced, "Adv_ImageBufferMax", 101);
  WriteSetting(kAdvanced, "Adv_MouseMove", 7);
  WriteSetting(kAdvanced, "Adv_CycleProduct", 1);  // under the wrong product
  auto dialog = Open();
  // The list has no position 5, so nothing is selected, and OK stores that as -1.
  EXPECT_EQ(Find<QComboBox>(*dialog, "cboCycleStyle").currentIndex(), -1);
  EXPECT_FALSE(Find<QCheckBox>(*dialog, "chkMouseM").isChecked());
  EXPECT_FALSE(Find<QCheckBox>(*dialog, "chkCycleProducts").isChecked());
  Click(*dialog, "cmdOK");
  EXPECT_EQ(Stored("Adv_CycleStyle"), "-1");
  EXPECT_EQ(Stored("Adv_MultiMonitor"), "-1");
  // The capture count is stored as the position plus one. 101 has no entry, the position is -1,
  // and -1 + 1 gives 0.
  EXPECT_EQ(Stored("Adv_ImageBufferMax"), "0");
  EXPECT_EQ(Stored("Adv_MouseMove"), "0");
}

// The capture list shows the count at the position one below it: counts the
// list does not have, down to the smallest whole number, leave it empty.
TEST_F(AdvancedDialogTest, CaptureCountsTheListDoesNotHaveLeaveItWithoutASelection) {
  // The position is the count less one. For 0 that is -1. For the smallest number the result does
  // not fit 32 bits, and must not come out as a valid position.
  for (const int32_t count : {0, std::numeric_limits<int32_t>::min()}) {
    SCOPED_TRACE(count);
    WriteSetting(kAdvanced, "Adv_ImageBufferMax", count);
    auto dialog = Open();
    EXPECT_EQ(Find<QComboBox>(*dialog, "cboCaptureImageBuffer").currentIndex(), -1);
    Click(*dialog, "cmdOK");
    EXPECT_EQ(Stored("Adv_ImageBufferMax"), "0");
  }
}

TEST_F(AdvancedDialogTest, TheViewButtonSwitchesBetweenThemesAndTemplates) {
  propsCycleThemes.setChecked(true);
  auto dialog = Open();
  auto& toggle = Find<QPushButton>(*dialog, "cmdToggleThemeView");
  auto& themes = Find<QListWidget>(*dialog, "lstThemes");
  auto& files = Find<QListWidget>(*dialog, "filTemplates");
  // Leaves a selection that differs from the factory one, so the check at the end can tell a kept
  // selection from one that was loaded again.
  themes.clearSelection();
  themes.item(3)->setSelected(true);
  // The caption has no colon at the opening. The captions set by the button do.
  EXPECT_EQ(toggle.text(), "Select Themes for Cycling");
  // The dialog is not shown in this test, so isVisible would be false for everything. isVisibleTo
  // tells whether the list would be seen if the dialog were.
  EXPECT_TRUE(themes.isVisibleTo(dialog.get()));
  EXPECT_FALSE(files.isVisibleTo(dialog.get()));
  toggle.click();
  EXPECT_EQ(toggle.text(), "Select Templates for Cycling:");
  EXPECT_FALSE(themes.isVisibleTo(dialog.get()));
  EXPECT_TRUE(files.isVisibleTo(dialog.get()));
  toggle.click();
  EXPECT_EQ(toggle.text(), "Select Themes for Cycling:");
  EXPECT_TRUE(themes.isVisibleTo(dialog.get()));
  EXPECT_EQ(SelectedRows(themes), std::set<int>{3});
}

class AdvancedTemplateTest : public AdvancedDialogTest {
 protected:
  void SetUp() override {
    // The text file, and the folder made below, are there to be left out of the list of templates.
    for (const char* name : {"a.fwx", "B.FWX", "c.FWX", "notes.txt"}) {
      std::ofstream(QDir(folder.path()).filePath(name).toStdString()) << "x";
    }
    QDir(folder.path()).mkdir("sub");
    WriteSetting(kAdvanced, "Adv_TempDirectory", folder.path().toStdString());
    // Only two of the five names match a file: b.fwx differs from B.FWX in case, and the last two
    // have no file at all.
    const char* names[] = {"a.fwx", "b.fwx", "c.FWX", "gone.fwx", "old.fwx"};
    for (int k = 0; k < 5; ++k) {
      // The key ends in four digits. The fixed zeros are right only while k stays below 10.
      WriteSetting(kAdvanced, "Adv_TempFile000" + std::to_string(k), names[k]);
    }
    WriteSetting(kAdvanced, "Adv_TempFileCount", 5);
  }
  // Removes the folder and its files when the fixture is destroyed.
  QTemporaryDir folder;
};

TEST_F(AdvancedTemplateTest, StoredNamesAreSelectedExactlyAndOkRewritesTheList) {
  auto dialog = Open();
  auto& files = Find<FileList>(*dialog, "filTemplates");
  EXPECT_EQ(Find<FolderList>(*dialog, "dirTemplates").Path(), folder.path());
  ASSERT_EQ(files.count(), 3);  // only the template files, in name order
  EXPECT_EQ(files.item(0)->text(), "a.fwx");
  EXPECT_EQ(files.item(1)->text(), "B.FWX");
  EXPECT_EQ(files.item(2)->text(), "c.FWX");
  // Names are compared with their case, so the stored b.fwx does not select B.FWX, although the
  // list is sorted without regard to case.
  EXPECT_EQ(files.SelectedNames(), (QStringList{"a.fwx", "c.FWX"}));
  files.selectAll();
  Click(*dialog, "cmdOK");
  EXPECT_EQ(Stored("Adv_TempFileCount"), "3");
  EXPECT_EQ(Stored("Adv_TempFile0000"), "a.fwx");
  EXPECT_EQ(Stored("Adv_TempFile0001"), "B.FWX");
  EXPECT_EQ(Stored("Adv_TempFile0002"), "c.FWX");
  // Entries beyond the new count are not deleted. The count of 3 is what ends the list, so a
  // reader must go by it and not by which keys exist.
  EXPECT_EQ(Stored("Adv_TempFile0003"), "gone.fwx");
  EXPECT_EQ(Stored("Adv_TempFile0004"), "old.fwx");
  EXPECT_EQ(Stored("Adv_TempDirectory"), folder.path().toStdString());
}

TEST_F(AdvancedTemplateTest, AnotherFolderDropsTheSelection) {
  auto dialog = Open();
  // The subfolder holds no templates, so there is nothing left to select and OK stores a count of
  // 0 with the new folder.
  ASSERT_TRUE(Find<FolderList>(*dialog, "dirTemplates").SetPath(folder.filePath("sub")));
  EXPECT_EQ(Find<FileList>(*dialog, "filTemplates").count(), 0);
  Click(*dialog, "cmdOK");
  EXPECT_EQ(Stored("Adv_TempFileCount"), "0");
  EXPECT_EQ(Stored("Adv_TempDirectory"), folder.filePath("sub").toStdString());
}

// Counts how often the settings file is replaced (each write renames a
// finished temporary file over it) while it lives.
class SettingsFileReplacements {
 public:
  // Non-blocking, so that the read in Count returns an error once the queue is empty and ends the
  // loop. A blocking one would hang the test there.
  SettingsFileReplacements() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    const std::string path = UserRegistryFilePath();
    // The folder is watched and not the file. A rename puts another file under the name, and a
    // watch on the old one would not see the next replacement.
    folder_ = path.substr(0, path.rfind('/'));
    name_ = path.substr(path.rfind('/') + 1);
    // With the temporary files' moves watched too, no two events in a row
    // are alike, so the kernel merges none of the replacements.
    inotify_add_watch(fd_, folder_.c_str(), IN_MOVED_FROM | IN_MOVED_TO);
  }
  ~SettingsFileReplacements() { close(fd_); }
  // Takes the waiting events out of the queue and adds to a running total, so a second call
  // returns the replacements since construction and not since the last call.
  int Count() {
    // Aligned for the event structure, since the bytes are read through a pointer to it below.
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        // The length is checked first, because an event without a name has no bytes to compare.
        // The name is padded with zeros, and the comparison stops at the first one.
        if ((event->mask & IN_MOVED_TO) && event->len > 0 && name_ == event->name) ++count_;
        // Events differ in size: each is the fixed header followed by as many bytes of name as its
        // len field says.
        at += sizeof(inotify_event) + event->len;
      }
    }
    return count_;
  }

 private:
  int fd_;
  std::string folder_;
  std::string name_;
  int count_ = 0;
};

TEST_F(AdvancedDialogTest, TenThousandSelectedTemplatesAreStoredByOkInOneUpdate) {
  // One more file than the theme cycle reads.
  QTemporaryDir folder;
  // The loop includes the limit itself and so makes one file too many. The five digits with
  // leading zeros make the order of names the order of numbers, on which the checks for the first
  // and last stored name rely.
  for (int i = 0; i <= kMaxCycleTemplates; ++i) {
    std::ofstream(
        QDir(folder.path()).filePath(QString("t%1.fwx").arg(i, 5, 10, QChar('0'))).toStdString());
  }
  WriteSetting(kAdvanced, "Adv_TempDirectory", folder.path().toStdString());
  {
    // This block ends the first dialog before the second one opens on the same store.
    auto dialog = Open();
    auto& files = Find<FileList>(*dialog, "filTemplates");
    ASSERT_EQ(files.count(), kMaxCycleTemplates + 1);
    files.selectAll();
    // Created after the opening and the selection, so that it counts just the writes of OK.
    SettingsFileReplacements replacements;
    Click(*dialog, "cmdOK");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // All names, the other settings and the placement have to arrive in a single replacement of
    // the file. One write for each name would give about ten thousand.
    EXPECT_EQ(replacements.Count(), 1);
  }
  // The selection is cut at the limit: the last stored name has the number kMaxCycleTemplates - 1,
  // and the one file beyond gets no key.
  EXPECT_EQ(Stored("Adv_TempFileCount"), std::to_string(kMaxCycleTemplates));
  EXPECT_EQ(Stored("Adv_TempFile0000"), "t00000.fwx");
  EXPECT_EQ(Stored(TemplateFileKey(kMaxCycleTemplates - 1)), "t09999.fwx");
  EXPECT_EQ(Stored(TemplateFileKey(kMaxCycleTemplates)), "<missing>");
  // And they are selected again at the next opening.
  auto dialog = Open();
  const QStringList selected = Find<FileList>(*dialog, "filTemplates").SelectedNames();
  EXPECT_EQ(selected.size(), kMaxCycleTemplates);
  EXPECT_EQ(selected.back(), "t09999.fwx");
}

TEST_F(AdvancedTemplateTest, AHugeStoredTemplateCountOpensTheDialog) {
  // The count claims far more names than the five keys that exist. The opening must still finish
  // and find the same two files, and OK then stores the true count of 2.
  WriteSetting(kAdvanced, "Adv_TempFileCount", 2147483647);
  auto dialog = Open();
  EXPECT_EQ(Find<FileList>(*dialog, "filTemplates").SelectedNames(),
            (QStringList{"a.fwx", "c.FWX"}));
  Click(*dialog, "cmdOK");
  EXPECT_EQ(Stored("Adv_TempFileCount"), "2");
}

TEST_F(AdvancedDialogTest, OkOnAStoreThatCannotBeWrittenSaysSoAndKeepsTheDialogOpen) {
  // A regular file where the settings folder should be: nothing can be created.
  std::ofstream(config.path() + "/Ruvo") << "not a folder";
  auto dialog = Open();
  // Shown here, since otherwise the check for visibility after OK would fail whatever OK did.
  dialog->show();
  Find<QLineEdit>(*dialog, "txtAdv(0)").setText("20");
  // Has to exist before the click: it takes the place of the real message box, which would wait
  // for a user, and records what was to be shown.
  test::FakeMessageBox box;
  Click(*dialog, "cmdOK");
  ASSERT_EQ(box.shown.size(), 1u);
  // The message names the file that could not be written, so the user knows where to look.
  EXPECT_NE(box.shown[0].text.find(UserRegistryFilePath()), std::string::npos);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Find<QLineEdit>(*dialog, "txtAdv(0)").text(), "20");
}

TEST_F(AdvancedTemplateTest, AMissingFolderLeavesTheBrowserWhereItWas) {
  WriteSetting(kAdvanced, "Adv_TempDirectory", folder.filePath("no such folder").toStdString());
  auto dialog = Open();
  // The stored folder does not exist, so the browser stays in the current folder of the process.
  EXPECT_EQ(Find<FolderList>(*dialog, "dirTemplates").Path(), QDir::current().absolutePath());
}

TEST_F(AdvancedDialogTest, ScreenCaptureSwitchesItsListAndNote) {
  auto dialog = Open();
  auto& capture = Find<QCheckBox>(*dialog, "chkScreenCapture");
  capture.setChecked(true);
  EXPECT_TRUE(Find<QComboBox>(*dialog, "cboCaptureImageBuffer").isEnabled());
  EXPECT_TRUE(Find<QPlainTextEdit>(*dialog, "txtScreenCapture").isEnabled());
  capture.setChecked(false);
  EXPECT_FALSE(Find<QComboBox>(*dialog, "cboCaptureImageBuffer").isEnabled());
  Click(*dialog, "cmdOK");
  // Switching the capture off disables the list but does not clear it. Its count is stored all the
  // same.
  EXPECT_EQ(Stored("Adv_ImageBufferMax"), "100");
}

TEST_F(AdvancedDialogTest, ArrowKeysAndTheLeaveClamps) {
  auto dialog = Open();
  auto& frames = Find<QLineEdit>(*dialog, "txtAdv(4)");
  frames.setText("150");
  QTest::keyClick(&frames, Qt::Key_Down);
  // The arrow goes below the lower limit of 100, which is applied only when the box is left. This
  // lets a user pass through smaller values while editing.
  EXPECT_EQ(frames.text(), "50");
  test::Leave(frames);
  EXPECT_EQ(frames.text(), "100");
  auto& delay = Find<QLineEdit>(*dialog, "txtAdv(0)");
  delay.setText("995");
  QTest::keyClick(&delay, Qt::Key_Up);
  // The step upwards is cut at 999 and the step downwards below at 0, and the spin button follows
  // the box.
  EXPECT_EQ(delay.text(), "999");
  EXPECT_EQ(Find<SpinButton>(*dialog, "spnAdv(0)").Value(), 999);
  delay.setText("5");
  QTest::keyClick(&delay, Qt::Key_Down);
  EXPECT_EQ(delay.text(), "0");
  auto& focal = Find<QLineEdit>(*dialog, "txtAdv(1)");
  focal.setText("1.5");
  QTest::keyClick(&focal, Qt::Key_Up);
  // This box has no step, so the arrow leaves its text alone.
  EXPECT_EQ(focal.text(), "1.5");
  focal.setText("");
  QTest::keyClicks(&focal, "2.5.5x");
  // The second point and the letter are refused, the digits round them are kept.
  EXPECT_EQ(focal.text(), "2.55");
  auto& hue = Find<QLineEdit>(*dialog, "txtMessage(2)");
  hue.setText("100");
  QTest::keyClick(&hue, Qt::Key_Up);
  EXPECT_EQ(hue.text(), "101");  // the arrow steps by 1, the spin button by 5
  EXPECT_EQ(Find<SpinButton>(*dialog, "spnMessage(2)").SmallChange(), 5);
}

TEST_F(AdvancedDialogTest, TheSizeBoxDrivesThePreviewAndIsClampedOnLeaving) {
  auto dialog = Open();
  auto& size = Find<QLineEdit>(*dialog, "txtMessage(0)");
  auto& spin = Find<SpinButton>(*dialog, "spnMessage(0)");
  auto& text = Find<QPlainTextEdit>(*dialog, "txtMessage(4)");
  auto& zero = Find<QPlainTextEdit>(*dialog, "txtMessage(7)");
  EXPECT_EQ(text.font().pointSize(), 12);
  size.setText("5");
  // 5 is below the spin button's range, so it keeps 12, while the preview already follows the
  // text.
  EXPECT_EQ(spin.Value(), 12);
  EXPECT_EQ(text.font().pointSize(), 5);
  EXPECT_EQ(zero.font().pointSize(), 5);
  test::Leave(size);
  EXPECT_EQ(size.text(), "8");
  EXPECT_EQ(text.font().pointSize(), 8);
  size.setText("");
  // An empty size gives the preview nothing to draw with, so it keeps the last one. Leaving the
  // box then fills in the minimum of 8.
  EXPECT_EQ(text.font().pointSize(), 8);
  test::Leave(size);
  EXPECT_EQ(size.text(), "8");
  Find<QLineEdit>(*dialog, "txtMessage(2)").setText("0");
  // The preview takes its colour from the hue box as well: a hue of 0 gives a light red.
  EXPECT_EQ(text.palette().color(QPalette::Text), QColor(255, 55, 55));
  auto& font = Find<QComboBox>(*dialog, "cboFont");
  // With a single family installed there is no other one to switch to.
  if (font.count() > 1) {
    font.setCurrentIndex(font.currentIndex() == 0 ? 1 : 0);
    EXPECT_EQ(text.font().family(), font.currentText());
    EXPECT_EQ(zero.font().family(), font.currentText());
  }
}

TEST_F(AdvancedDialogTest, HueDivisionsStayInOrderAndTheWheelIsRedrawn) {
  struct Case {
    int box;
    const char* typed;
    std::array<const char*, 5> divisions;
  };
  // The factory divisions are 100, 150, 180, 255 and 315. A raised division pushes up the later
  // ones that are now smaller: 200 in box 0 lifts 150 and 180 but not 255. A lowered one pulls
  // down the earlier ones that are now larger: 120 in box 3 lowers 150 and 180 but not 100. The
  // limit of 360 is applied first, so 400 spreads as 360.
  for (const Case& c : {Case{0, "200", {"200", "200", "200", "255", "315"}},
                        Case{4, "100", {"100", "100", "100", "100", "100"}},
                        Case{2, "400", {"100", "150", "360", "360", "360"}},
                        Case{1, "190", {"100", "190", "190", "255", "315"}},
                        Case{3, "120", {"100", "120", "120", "120", "315"}}}) {
    // No case presses OK, so each new dialog starts from the factory divisions again.
    auto dialog = Open();
    auto& box = Find<QLineEdit>(*dialog, "txtHueWheel", c.box);
    box.setText(c.typed);
    // Taken after the text is set, so that only the drawing on leaving is counted.
    const int drawings = wheelDrawings;
    test::Leave(box);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Find<QLineEdit>(*dialog, "txtHueWheel", i).text(), c.divisions[i])
          << "box " << c.box << " = " << c.typed << ", division " << i;
    }
    // Exactly one drawing, even where several neighbours were moved along.
    EXPECT_EQ(wheelDrawings, drawings + 1);
    EXPECT_EQ(HueWheel().WheelBound[c.box],
              DegreesToWheel(std::stoi(c.divisions[static_cast<size_t>(c.box)])));
  }
  auto dialog = Open();
  auto& level = Find<QLineEdit>(*dialog, "txtHueWheel(6)");
  level.setText("250");
  test::Leave(level);
  EXPECT_EQ(level.text(), "100");
  // The level is a percentage: 250 is cut to 100, which the wheel holds as 1.0.
  EXPECT_FLOAT_EQ(HueWheel().BubbleLevel, 1.0f);
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

TEST_F(AdvancedDialogTest, MessageBoxesKeepTheMessageOnOneLineAndTypingToAHundredCharacters) {
  auto dialog = Open();
  auto& text = Find<QPlainTextEdit>(*dialog, "txtMessage(4)");
  QTest::keyClicks(&text, "Class");
  // Return adds nothing to the text, so the blank in the result comes from the words typed next.
  QTest::keyClick(&text, Qt::Key_Return);
  QTest::keyClicks(&text, " resumes");
  EXPECT_EQ(text.toPlainText(), "Class resumes");
  auto& zero = Find<QPlainTextEdit>(*dialog, "txtMessage(7)");
  // A carriage return with its line feed counts as one break and becomes one blank, not two. The
  // middle line, which looks like a stored setting, stays a part of the message.
  zero.setPlainText("back\r\nFocalLength=9\nsoon");
  EXPECT_EQ(zero.toPlainText(), "back FocalLength=9 soon");
  // Typing and pasting stop at a hundred characters; the program's own text
  // stays whole, and the user can only shorten it.
  text.setPlainText(QString(99, 'x'));
  text.moveCursor(QTextCursor::End);
  QTest::keyClicks(&text, "yz");
  EXPECT_EQ(text.toPlainText(), QString(99, 'x') + "y");
  text.setPlainText(QString(95, 'x'));
  text.moveCursor(QTextCursor::End);
  QApplication::clipboard()->setText("1234567890");
  text.paste();
  // 95 + 10 is more than a hundred, and the paste is refused as a whole. It is not cut to the five
  // characters that would still fit.
  EXPECT_EQ(text.toPlainText(), QString(95, 'x'));
  text.setPlainText(QString(150, 'x'));
  EXPECT_EQ(text.toPlainText().size(), 150);
  text.moveCursor(QTextCursor::End);
  QTest::keyClicks(&text, "y");
  EXPECT_EQ(text.toPlainText().size(), 150);
  QTest::keyClick(&text, Qt::Key_Backspace);
  EXPECT_EQ(text.toPlainText().size(), 149);
  Click(*dialog, "cmdOK");
  // OK does not apply the typing limit: all 149 characters are stored.
  EXPECT_EQ(Stored("LockMessage"), QString(149, 'x').toStdString());
  EXPECT_EQ(Stored("Adv_ZeroText"), "back FocalLength=9 soon");
}

TEST_F(AdvancedDialogTest, TabAndShiftTabLeaveTheMessageBoxesAndNoTabIsStored) {
  auto dialog = Open();
  dialog->show();
  dialog->activateWindow();
  // The checks below ask the application which widget has the focus, and that is only answered
  // while the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  for (const char* name : {"txtMessage(4)", "txtMessage(7)"}) {
    SCOPED_TRACE(name);
    auto& box = Find<QPlainTextEdit>(*dialog, name);
    box.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&box, "back");
    QTest::keyClick(&box, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, &box);
    // Shift+Tab can arrive as Tab with the Shift modifier or as a key of its own, Backtab. The
    // first form brings the focus back into the box, the second then has to lead out of it.
    QTest::keyClick(next, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &box);
    QTest::keyClick(&box, Qt::Key_Backtab);
    EXPECT_NE(QApplication::focusWidget(), &box);
    // A pasted tab becomes a blank, as a pasted line break does.
    box.moveCursor(QTextCursor::End);
    // The tab comes after "back" and turns into the blank between the two words, so no tab
    // character can reach the store.
    QApplication::clipboard()->setText("\tsoon");
    box.paste();
    EXPECT_EQ(box.toPlainText(), "back soon");
  }
  Click(*dialog, "cmdOK");
  EXPECT_EQ(Stored("LockMessage"), "back soon");
  EXPECT_EQ(Stored("Adv_ZeroText"), "back soon");
}

}  // namespace
}  // namespace ruvo
