// The file chooser: loading, the type list, opening and saving templates,
// wave files, and the refusals that keep the chooser open.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogs/FileBrowserLists.h"
#include "dialogs/FileChooser.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "templates/TemplateFile.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

using test::Find;

// Pairs of description and pattern, each part closed by a bar. The first pair is the one in force
// when the chooser opens, so its order matters: of the fixture's three files only a.fwx is listed
// until the second type is picked.
constexpr const char* kTemplateTypes = "Zarurovev Templates (*.fwx)|*.fwx|All Files (*.*)|*.*|";

// Reads the bytes as they stand, so that the carriage returns of a template count in a comparison.
// A file that cannot be opened reads as an empty string instead of failing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test its own folder of files, with the stored settings pointing at it, and records
// what the chooser asks to have loaded or saved. Tests set `loadSucceeds`, `save` or `root`, call
// Show, drive the controls by name through Type and Ok, and then compare the recorded paths, the
// current template and the stored settings. The choosers call back into the fixture, so they must
// not outlive it.
class FileChooserTest : public ::testing::Test {
 protected:
  FileChooserTest() {
    root = QDir(temp.path()).filePath("shows");
    QDir().mkpath(root);
    // One name for each kind of filter: a.fwx for templates, song.wav for wave files, and noext,
    // which only a pattern for all files can show.
    for (const char* name : {"a.fwx", "song.wav", "noext"}) {
      std::ofstream(QDir(root).filePath(name).toStdString())
          << "\r\n[General]\r\nAnimationType=0\r\n";
    }
    // Has to be stored before a chooser is built, which takes its starting folder from here.
    WriteSetting("Template", "Path_Drive", DriveList::DriveOf(root).toStdString());
    WriteSetting("Template", "Path_Dir", root.toStdString());
    // A path no test chooses, so finding it afterwards shows that the current template was left
    // alone or put back.
    SetCurrentTemplatePath("/earlier/current.fwx");
  }
  // The current template and the screen metrics belong to the whole process, not to the fixture;
  // without this a later test would start with the values of this one.
  ~FileChooserTest() override {
    SetCurrentTemplatePath("");
    ScreenMetrics() = {};
  }

  // The chooser as ShowFileDialog builds it, shown without blocking.
  std::unique_ptr<FileChooser> Show(bool open, bool action, const char* types = kTemplateTypes,
                                    const char* extension = "FWX") {
    auto chooser =
        std::make_unique<FileChooser>(TemplateActions{[this] {
                                                        // Notes the current template at the moment of the
                                                        // call, not afterwards. That is how a test sees that
                                                        // the chosen path is already current while the load
                                                        // runs, even if it is put back when the load fails.
                                                        loads.push_back(CurrentTemplatePath());
                                                        return loadSucceeds;
                                                      },
                                                      [this] {
                                                        saves.push_back(CurrentTemplatePath());
                                                        // Looked up at each call, so a test can put in
                                                        // another writer before it presses OK.
                                                        return save();
                                                      }});
    chooser->FormLet(open, action, open ? "Select Template to Open" : "Enter or Select Template",
                     types, extension);
    chooser->show();
    return chooser;
  }
  static void Type(FileChooser& chooser, const QString& name) {
    Find<QLineEdit>(chooser, "txtFile").setText(name);
  }
  // The click runs its handler before it returns, so the outcome can be checked on the next line
  // without waiting for events.
  static void Ok(FileChooser& chooser) { Find<QPushButton>(chooser, "cmdOK").click(); }
  // Follows `root` as it is now: a test that moves `root` gets its expected paths in the new
  // place.
  std::string InRoot(const char* name) const { return QDir(root).filePath(name).toStdString(); }

  // Stands first so that it exists before the constructor's body writes any setting, and goes
  // last.
  test::TempConfigHome config;
  QApplication& application = test::TestApplication();
  QTemporaryDir temp;
  QString root;
  std::vector<std::string> loads;
  std::vector<std::string> saves;
  bool loadSucceeds = true;
  std::function<bool()> save = [] { return true; };
};

TEST_F(FileChooserTest, OpensInTheStoredFolderWithTheFirstFileType) {
  auto chooser = Show(true, true);
  EXPECT_EQ(chooser->windowTitle(), "Select Template to Open");
  EXPECT_EQ(Find<FolderList>(*chooser, "dirTemp").Path(), root);
  auto& types = Find<QComboBox>(*chooser, "cboTypes");
  ASSERT_EQ(types.count(), 2);
  EXPECT_EQ(types.itemText(0), "Zarurovev Templates (*.fwx)");
  EXPECT_EQ(types.itemText(1), "All Files (*.*)");
  auto& files = Find<QListWidget>(*chooser, "filTemp");
  ASSERT_EQ(files.count(), 1);
  EXPECT_EQ(files.item(0)->text(), "a.fwx");
  types.setCurrentIndex(1);
  EXPECT_EQ(files.count(), 3);  // also the file without a point in its name
}

TEST_F(FileChooserTest, TypingAFoldersFirstLettersFindsItInTheFolderList) {
  // "fast" and "fireworks" share their first letter, so the search lands right only if both typed
  // letters count together.
  for (const char* name : {"Backgrounds", "fast", "fireworks"}) QDir(root).mkdir(name);
  auto chooser = Show(true, true);
  auto& folders = Find<FolderList>(*chooser, "dirTemp");
  folders.SetPath(root);
  // The open folder and those above it are drawn a step further in each,
  // but their texts are their names.
  EXPECT_EQ(folders.currentItem()->text(), "shows");
  QTest::keyClicks(&folders, "fi");
  EXPECT_EQ(folders.currentItem()->text(), "fireworks");
  QTest::keyClick(&folders, Qt::Key_Return);
  EXPECT_EQ(folders.Path(), QDir(root).filePath("fireworks"));
}

TEST_F(FileChooserTest, TheWindowEndsFivePixelsBelowTheFileNameBox) {
  // The file name box ends at 3660 twips in both cases and the gap is five pixels: 5 * 15 = 75
  // gives 3735, and 5 * 12 = 60 gives 3720. A gap fixed in twips would fail one of the two.
  for (const auto& [twipsPerPixel, heightTwips] : {std::pair{15, 3735}, std::pair{12, 3720}}) {
    // Set before the chooser is built, since its size is worked out from these metrics.
    ScreenMetrics() = {twipsPerPixel,       twipsPerPixel, 800 * twipsPerPixel,
                       600 * twipsPerPixel, 800,           600};
    auto chooser = Show(true, true);
    EXPECT_EQ(chooser->height() * twipsPerPixel, heightTwips) << twipsPerPixel;
    chooser->reject();
  }
}

TEST_F(FileChooserTest, CancelGivesNothingAndChangesOnlyThePlacement) {
  auto chooser = Show(true, true);
  // Moves away from the stored folder first; otherwise an unchanged Path_Dir would not show that
  // cancelling keeps the browsed folder out of the settings.
  Find<FolderList>(*chooser, "dirTemp").SetPath(temp.path());
  Find<QPushButton>(*chooser, "cmdDismiss").click();
  EXPECT_FALSE(chooser->Accepted());
  EXPECT_EQ(chooser->FullFileName(), "");
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_EQ(ReadSettingRaw("Template", "Path_Dir", ""), root.toStdString());
  EXPECT_EQ(CurrentTemplatePath(), "/earlier/current.fwx");
  // The default of -1 stands for nothing stored, so 0 proves that the placement was written even
  // on cancel.
  EXPECT_EQ(ReadSettingLong("General\\Template", "WindowState", -1), 0);
  EXPECT_TRUE(loads.empty());
}

TEST_F(FileChooserTest, OpeningNeedsAnExistingFile) {
  for (const char* typed : {"", "   ", "missing.fwx"}) {
    auto chooser = Show(true, true);
    test::FakeMessageBox box;
    Type(*chooser, typed);
    Ok(*chooser);
    // Stops the test here if no message came, as the lines below index the first one.
    ASSERT_EQ(box.shown.size(), 1u) << typed;
    EXPECT_EQ(box.shown[0].text, "Please select an existing file.");
    EXPECT_EQ(box.shown[0].title, "Ruvo Zarurovev");
    EXPECT_EQ(box.shown[0].icon, MessageIcon::Information);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_FALSE(chooser->Accepted());
    EXPECT_EQ(chooser->focusWidget(), &Find<QLineEdit>(*chooser, "txtFile"));
  }
  // The record runs across all three choosers, so this one check covers each refusal.
  EXPECT_TRUE(loads.empty());
}

TEST_F(FileChooserTest, OpeningATemplateLoadsItAndMakesItCurrent) {
  Find<QListWidget>(*Show(true, true), "filTemp");  // a first chooser, dropped
  auto chooser = Show(true, true);
  Find<FolderList>(*chooser, "dirTemp").SetPath(root);
  auto& files = Find<QListWidget>(*chooser, "filTemp");
  // Selecting the row is what puts the name into the file name box; the double click below then
  // accepts it.
  files.setCurrentRow(0);
  EXPECT_EQ(Find<QLineEdit>(*chooser, "txtFile").text(), "a.fwx");
  // Sends the signal itself, so the test does not depend on where the row is drawn.
  emit files.itemDoubleClicked(files.item(0));
  EXPECT_TRUE(chooser->Accepted());
  EXPECT_EQ(chooser->FullFileName(), InRoot("a.fwx"));
  EXPECT_EQ(CurrentTemplatePath(), InRoot("a.fwx"));
  EXPECT_EQ(loads, std::vector<std::string>{InRoot("a.fwx")});
  EXPECT_TRUE(saves.empty());
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_EQ(ReadSettingRaw("Template", "Path_Dir", ""), root.toStdString());
}

TEST_F(FileChooserTest, ATemplateThatCannotBeLoadedLeavesTheChooserOpen) {
  loadSucceeds = false;  // the load tells the user why itself
  auto chooser = Show(true, true);
  test::FakeMessageBox box;
  Type(*chooser, "a.fwx");
  Ok(*chooser);
  // Read together with the current template below: the path was current during the load and the
  // earlier one came back once the load had failed.
  EXPECT_EQ(loads, std::vector<std::string>{InRoot("a.fwx")});
  // The chooser must not add a second message to the one the load shows.
  EXPECT_TRUE(box.shown.empty());
  EXPECT_FALSE(chooser->Accepted());
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_EQ(CurrentTemplatePath(), "/earlier/current.fwx");
  EXPECT_EQ(ReadSettingRaw("Template", "Path_Dir", ""), root.toStdString());
}

TEST_F(FileChooserTest, SavedNamesTakeTheExtensionOnlyWithoutAPoint) {
  // The folder's own path holds points too, as in /home/john.smith/.local.
  root = QDir(temp.path()).filePath("john.smith/.local/shows");
  // Also creates the new `root` above it. The stored settings still name the old folder, which is
  // why each case sets the folder itself.
  QDir().mkpath(QDir(root).filePath("My.Shows"));
  struct Case {
    const char* folder;
    const char* typed;
    std::string expected;
  };
  // "show" gains ".FWX" in the letter case the caller passed, while "show.fwx" stays as typed. The
  // point in "My.Shows" does not count, since only the file name is looked at, and "show." counts
  // as having one although nothing follows it.
  for (const Case& c :
       {Case{"", "show", InRoot("show.FWX")}, Case{"", "show.fwx", InRoot("show.fwx")},
        Case{"My.Shows", "show", InRoot("My.Shows/show.FWX")},
        Case{"My.Shows", "show.", InRoot("My.Shows/show.")}}) {
    auto chooser = Show(false, true);
    Find<FolderList>(*chooser, "dirTemp").SetPath(QDir(root).filePath(c.folder));
    Type(*chooser, c.typed);
    Ok(*chooser);
    EXPECT_TRUE(chooser->Accepted()) << c.typed;
    EXPECT_EQ(chooser->FullFileName(), c.expected);
    EXPECT_EQ(CurrentTemplatePath(), c.expected);
    // Guards the call of back() below, which is undefined on an empty vector.
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(saves.back(), c.expected);
  }
  EXPECT_TRUE(loads.empty());
}

// HOME set for the lifetime of the object, then restored.
class HomeFolder {
 public:
  explicit HomeFolder(const QString& folder) : old_(qgetenv("HOME")) {
    qputenv("HOME", folder.toLocal8Bit());
  }
  ~HomeFolder() { qputenv("HOME", old_); }
  // A copy would set HOME back a second time, and possibly too early.
  HomeFolder(const HomeFolder&) = delete;
  HomeFolder& operator=(const HomeFolder&) = delete;

 private:
  QByteArray old_;
};

TEST_F(FileChooserTest, ATypedAbsoluteOrHomePathIsTakenAsItIs) {
  const QString home = QDir(temp.path()).filePath("john.smith");
  const QString elsewhere = QDir(home).filePath("my.shows");
  QDir().mkpath(elsewhere);
  // Opening accepts only files that exist, so the two opening cases need this one; the names in
  // the saving cases are new.
  std::ofstream(QDir(elsewhere).filePath("b.fwx").toStdString()) << "\r\n";
  const std::string shows = elsewhere.toStdString();
  // Must live through the whole loop, as "~" is resolved against HOME while OK is handled.
  const HomeFolder homeFolder(home);
  struct Case {
    bool open;
    std::string typed;
    std::string expected;
  };
  // "~/my.shows/night" becomes the home folder plus "/my.shows/night.FWX": the tilde is replaced,
  // and the points in the folders above do not keep the extension away.
  for (const Case& c : {Case{true, shows + "/b.fwx", shows + "/b.fwx"},
                        Case{true, "~/my.shows/b.fwx", shows + "/b.fwx"},
                        Case{false, shows + "/night", shows + "/night.FWX"},
                        Case{false, "~/my.shows/night", shows + "/night.FWX"},
                        Case{false, "~/night.fwx", home.toStdString() + "/night.fwx"}}) {
    auto chooser = Show(c.open, true);
    test::FakeMessageBox box;
    Type(*chooser, QString::fromStdString(c.typed));
    Ok(*chooser);
    EXPECT_TRUE(box.shown.empty()) << c.typed;
    EXPECT_TRUE(chooser->Accepted()) << c.typed;
    EXPECT_EQ(chooser->FullFileName(), c.expected);
    EXPECT_EQ(CurrentTemplatePath(), c.expected);
    // The next opening shows the chosen file's folder.
    const std::string folder = c.expected.substr(0, c.expected.rfind('/'));
    // Cutting at the last slash turns ".../my.shows/b.fwx" into ".../my.shows". The chooser opened
    // elsewhere, so the setting must come from the typed path and not from the folder list.
    EXPECT_EQ(ReadSettingRaw("Template", "Path_Dir", ""), folder) << c.typed;
    // For a folder inside the home folder, the drive stored is the home folder itself.
    EXPECT_EQ(ReadSettingRaw("Template", "Path_Drive", ""), home.toStdString()) << c.typed;
  }
  // Two of the five cases open and three save; each must have reached its own action exactly once.
  EXPECT_EQ(loads.size(), 2u);
  EXPECT_EQ(saves.size(), 3u);
}

TEST_F(FileChooserTest, ATypedFolderOpensInTheFolderList) {
  QDir(root).mkdir("sub");
  const QString home = QDir(temp.path()).filePath("home");
  QDir().mkpath(home);
  const HomeFolder homeFolder(home);
  struct Case {
    QString typed;
    QString opened;
  };
  for (bool open : {true, false}) {
    // Relative names start from the folder shown: "sub" leads below `root` and ".." to its parent.
    // A closing slash is dropped from the resulting path.
    for (const Case& c : {Case{"sub", QDir(root).filePath("sub")}, Case{temp.path(), temp.path()},
                          Case{temp.path() + "/shows/sub/", QDir(root).filePath("sub")},
                          Case{"~", home}, Case{"..", temp.path()}}) {
      auto chooser = Show(open, true);
      test::FakeMessageBox box;
      Type(*chooser, c.typed);
      Ok(*chooser);
      EXPECT_TRUE(box.shown.empty()) << c.typed.toStdString();
      EXPECT_TRUE(chooser->isVisible());
      EXPECT_FALSE(chooser->Accepted());
      EXPECT_EQ(Find<FolderList>(*chooser, "dirTemp").Path(), c.opened);
      EXPECT_EQ(Find<FileList>(*chooser, "filTemp").Path(), c.opened);
      // The name is used up by opening the folder, so the box is empty and has the focus, ready
      // for a file name.
      EXPECT_EQ(Find<QLineEdit>(*chooser, "txtFile").text(), "");
      EXPECT_EQ(chooser->focusWidget(), &Find<QLineEdit>(*chooser, "txtFile"));
    }
  }
  EXPECT_TRUE(loads.empty());
  EXPECT_TRUE(saves.empty());
  // Only browsing took place, so nothing is stored. The loop relies on this too: each new chooser
  // starts in `root` again, which keeps "sub" and ".." valid.
  EXPECT_EQ(ReadSettingRaw("Template", "Path_Dir", ""), root.toStdString());
}

TEST_F(FileChooserTest, SavingRefusesABlankNameAndAPlaceThatCannotBeWritten) {
  struct Case {
    QString folder;
    const char* typed;
    const char* message;
  };
  // The three refusals differ in cause: only spaces, a parent folder that does not exist, and a
  // folder that exists but in which Linux lets nobody create a file.
  for (const Case& c : {Case{root, "  ", "Please enter a file name."},
                        Case{root, "no such folder/show", "Please enter a valid path and file."},
                        Case{"/proc", "show", "Please enter a valid path and file."}}) {
    auto chooser = Show(false, true);
    Find<FolderList>(*chooser, "dirTemp").SetPath(c.folder);
    test::FakeMessageBox box;
    Type(*chooser, c.typed);
    Ok(*chooser);
    ASSERT_EQ(box.shown.size(), 1u) << c.typed;
    EXPECT_EQ(box.shown[0].text, c.message);
    EXPECT_FALSE(chooser->Accepted());
    EXPECT_TRUE(chooser->isVisible());
  }
  // The place is tested before the save action is called, so a refusal never gets as far as the
  // writer.
  EXPECT_TRUE(saves.empty());
  EXPECT_EQ(CurrentTemplatePath(), "/earlier/current.fwx");
}

TEST_F(FileChooserTest, TheWriteTestLeavesAFileOfItsProbeNameAlone) {
  std::ofstream(InRoot("show0")) << "keep";
  auto chooser = Show(false, true);
  Type(*chooser, "show");
  Ok(*chooser);
  EXPECT_TRUE(chooser->Accepted());
  EXPECT_EQ(ReadFile(InRoot("show0")), "keep");
  EXPECT_EQ(QDir(root).entryList(QDir::Files).size(), 4);  // no probe left behind
}

TEST_F(FileChooserTest, ATemplateThatCannotBeWrittenLosesNothing) {
  // The real writer: the template goes through a temporary file and a rename.
  save = [] {
    // Produces the very text compared below: an empty line, the section and its one entry.
    WriteTemplateEntry("General", "AnimationType", "0");
    return CloseTemplateOutputFile();
  };
  std::ofstream(InRoot("old.fwx")) << "old text";
  QDir(root).mkdir("taken.fwx");  // a folder where the template should go
  {
    auto chooser = Show(false, true);
    Type(*chooser, "taken.fwx");
    Ok(*chooser);
    EXPECT_FALSE(chooser->Accepted());
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(CurrentTemplatePath(), "/earlier/current.fwx");
    EXPECT_TRUE(std::filesystem::is_directory(InRoot("taken.fwx")));
    EXPECT_EQ(chooser->focusWidget(), &Find<QLineEdit>(*chooser, "txtFile"));
  }
  auto chooser = Show(false, true);
  Type(*chooser, "old.fwx");
  Ok(*chooser);
  EXPECT_TRUE(chooser->Accepted());
  // Compares the whole file: "old text" must be gone, and the section must stand there once, with
  // nothing carried over from the attempt before.
  EXPECT_EQ(ReadFile(InRoot("old.fwx")), "\r\n[General]\r\nAnimationType=0\r\n");
  EXPECT_EQ(CurrentTemplatePath(), InRoot("old.fwx"));
}

TEST_F(FileChooserTest, AWaveFileIsOnlyHandedBack) {
  // With `action` false the chooser only returns the path, so neither the load nor the current
  // template may be touched.
  auto chooser = Show(true, false, kWaveFileTypes.data(), "wav");
  auto& files = Find<QListWidget>(*chooser, "filTemp");
  ASSERT_EQ(files.count(), 1);
  EXPECT_EQ(files.item(0)->text(), "song.wav");
  files.setCurrentRow(0);
  Ok(*chooser);
  EXPECT_TRUE(chooser->Accepted());
  EXPECT_EQ(chooser->FullFileName(), InRoot("song.wav"));
  EXPECT_EQ(CurrentTemplatePath(), "/earlier/current.fwx");
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(ReadSettingRaw("Template", "Path_Dir", ""), root.toStdString());
}

TEST_F(FileChooserTest, AFileTypeWithoutItsPatternEndsTheTypeList) {
  // Splits into three parts: the first two make a pair, and the third has no pattern to go with it
  // and is dropped rather than listed with an empty one.
  auto chooser = Show(true, false, "Text (*.txt)|*.txt|Dangling description", "txt");
  auto& types = Find<QComboBox>(*chooser, "cboTypes");
  ASSERT_EQ(types.count(), 1);
  EXPECT_EQ(types.itemText(0), "Text (*.txt)");
  EXPECT_EQ(Find<FileList>(*chooser, "filTemp").Pattern(), "*.txt");
}

}  // namespace
}  // namespace ruvo
