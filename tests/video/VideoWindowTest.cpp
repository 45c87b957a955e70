// The video window's settings, fields and layout, and the file dialog class
// it chooses the target with.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <filesystem>
#include <fstream>

#include "controls/DialogControls.h"
#include "controls/NumericBox.h"
#include "controls/Twips.h"
#include "engine/FrameView.h"
#include "engine/RenderSurfaceSetup.h"
#include "services/RenderSurface.h"
#include "services/SettingsStore.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempHome.h"
#include "tests/video/VideoTestSupport.h"
#include "video/FileDialog.h"
#include "video/VideoRecording.h"
#include "video/VideoWindow.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// Drives a VideoWindow through its controls and checks what it shows, how it is laid out and what
// it stores. Each test gets a fresh fixture with its own temporary settings and home folder, so
// whatever the window should read has to be written with WriteSetting before the window is
// constructed. Values are put in through Enter, which also runs the box's leave check, or with a
// bare setText, which leaves the bounding to a later step. A click that opens a modal dialog
// blocks until the dialog ends, so its DialogAnswer has to exist before the click.
class VideoWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }

  // Finds a control by object name and type together, so T has to fit the control's real class.
  // Without T the call means a text box.
  template <typename T = QLineEdit>
  T& Control(VideoWindow& window, const char* name) {
    T* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }
  // Types text into a box and leaves it.
  void Enter(VideoWindow& window, const char* box, const char* text) {
    QLineEdit& edit = Control(window, box);
    edit.setText(text);
    // setText moves no focus, so the leave check is run directly. Without it the box would go on
    // holding the typed text unbounded.
    NumericBox::Of(&edit)->RunLeaveCheck();
  }

  test::TempConfigHome home_;
  test::TempHome userHome_;
};

TEST_F(VideoWindowTest, WithNothingStoredTheWindowOpensOnTheDefaults) {
  VideoWindow window;
  EXPECT_EQ(window.windowTitle(), "Ruvo Zarurovev Video Creation");
  EXPECT_EQ(Control<QComboBox>(window, "cboCapture").currentIndex(), 0);
  EXPECT_EQ(Control<QComboBox>(window, "cboFPS").currentText(), "24");
  // The default quantity of 360 is counted in unit 0, plain frames, so the rate of 24 does not
  // enter into the total.
  EXPECT_EQ(Control<QLabel>(window, "lblTotalFrames").text(), "Total Frames:  360");
  EXPECT_EQ(Control(window, "txtWidth").text(), "320");
  EXPECT_EQ(Control(window, "txtHeight").text(), "240");
  EXPECT_EQ(Control(window, "txtBlackFrames(0)").text(), "0");
  EXPECT_FALSE(Control<QCheckBox>(window, "chkCycleThemes").isChecked());
  // The default target does not exist in the fresh home folder, so its name must not be in the
  // colour that marks an existing file.
  EXPECT_NE(Control(window, "txtVideoFile").palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(Control<QWidget>(window, "picPreview").size(), QSize(320, 240));
}

// Videos go to the user's videos folder, as the desktop names it, in a
// folder of the program's own, whatever folder the program runs from;
// opening the window makes no folder.
TEST_F(VideoWindowTest, WithNoFolderStoredVideosGoToTheUsersVideosFolder) {
  struct Case {
    const char* what;
    const char* userDirs;  // $XDG_CONFIG_HOME/user-dirs.dirs; nullptr for none
    const char* videos;    // the videos folder, in the home folder
  };
  const Case cases[] = {
      {"no folders named by the desktop", nullptr, "Videos"},
      {"the desktop's own name for it",
       "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
       "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n",
       "Filme"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path userDirs = fs::path(home_.path()) / "user-dirs.dirs";
    // The file from an earlier pass is removed first, so a case with nullptr really runs without
    // one.
    fs::remove(userDirs);
    if (c.userDirs) std::ofstream(userDirs) << c.userDirs;
    const fs::path folder = userHome_.path() / c.videos / "Ruvo Zarurovev";
    const std::string target = (folder / "Ruvo_Zarurovev_Video.AVI").string();
    VideoWindow window;
    EXPECT_EQ(window.VideoFolder(), folder.string());
    EXPECT_EQ(window.TargetFile(), target);
    EXPECT_EQ(Control(window, "txtVideoDir").text().toStdString(), folder.string());
    EXPECT_EQ(Control(window, "txtVideoFile").text().toStdString(), target);
    // Checking the parent folder covers the program's own folder inside it as well.
    EXPECT_FALSE(fs::exists(userHome_.path() / c.videos));
  }
}

TEST_F(VideoWindowTest, AnExistingTargetShowsInRed) {
  const std::string target = (fs::path(home_.path()) / "there.avi").string();
  std::ofstream(target) << "x";
  WriteSetting("Video", "VideoFilename", target);
  VideoWindow window;
  EXPECT_EQ(Control(window, "txtVideoFile").palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(VideoWindowTest, TheTotalFollowsQuantityUnitAndRate) {
  struct Case {
    int unit;
    const char* quantity;
    int rateIndex;
    const char* label;
  };
  // Unit 1 multiplies by the rate: 30 at index 23, which is 24 frames per second, gives 30 x 24 =
  // 720. Unit 2 ends at 108000, the same count that bounds a typed 999999 in the box. A zero or
  // empty quantity, no unit (-1) and no rate (-1) all come out as 1, so the total never falls to
  // zero in these cases.
  const Case cases[] = {
      {0, "360", 23, "Total Frames:  360"},    {1, "30", 23, "Total Frames:  720"},
      {2, "100", 29, "Total Frames:  108000"}, {0, "0", 23, "Total Frames:  1"},
      {1, "", 23, "Total Frames:  1"},         {-1, "360", 23, "Total Frames:  1"},
      {1, "30", -1, "Total Frames:  1"},
  };
  VideoWindow window;
  for (const Case& c : cases) {
    Control<QComboBox>(window, "cboCapture").setCurrentIndex(c.unit);
    Control<QComboBox>(window, "cboFPS").setCurrentIndex(c.rateIndex);
    Control(window, "txtFrames").setText(c.quantity);
    // List positions start at 0 and rates at 1, hence the + 1; no selection, -1, becomes rate 0.
    // atof turns the empty text into 0, so it is expected to count like a typed "0".
    EXPECT_EQ(window.CalcTotalFrames(),
              TotalFramesFor(c.unit, std::atof(c.quantity), c.rateIndex + 1));
    EXPECT_EQ(Control<QLabel>(window, "lblTotalFrames").text(), c.label) << c.quantity;
  }
}

TEST_F(VideoWindowTest, LeavingABoxBoundsItsValue) {
  struct Case {
    const char* box;
    const char* typed;
    const char* kept;
  };
  // The width goes up to a multiple of 4 as well as into 32 to 1920: 33 becomes 36, and 1919 lands
  // exactly on the upper bound. The height has its own upper bound, 1080. A fraction is not kept:
  // 12.5 black frames become 12.
  const Case cases[] = {
      {"txtWidth", "33", "36"},
      {"txtWidth", "1919", "1920"},
      {"txtWidth", "5000", "1920"},
      {"txtWidth", "10", "32"},
      {"txtHeight", "2000", "1080"},
      {"txtHeight", "31", "32"},
      {"txtBlackFrames(1)", "12.5", "12"},
      {"txtFrames", "0", "1"},
      {"txtFrames", "999999", "108000"},
  };
  VideoWindow window;
  for (const Case& c : cases) {
    Enter(window, c.box, c.typed);
    EXPECT_EQ(Control(window, c.box).text(), c.kept) << c.box << " " << c.typed;
  }
  // The loop leaves other sizes behind, so both are entered again. The height of 50 stays although
  // it is no multiple of 4; that step applies to the width alone. The preview takes the bounded
  // 36, not the typed 33.
  Enter(window, "txtWidth", "33");
  Enter(window, "txtHeight", "50");
  EXPECT_EQ(Control<QWidget>(window, "picPreview").size(), QSize(36, 50));
}

TEST_F(VideoWindowTest, ASmallFrameKeepsTheMinimumPreviewAndWindowSizes) {
  VideoWindow window;
  Enter(window, "txtWidth", "32");
  Enter(window, "txtHeight", "32");
  // The frame around a 32 x 32 picture does not shrink with it: its height stops at 100 pixels and
  // its width stays at 400 or more.
  EXPECT_EQ(Control<QGroupBox>(window, "fraPreview").height(), 100);
  EXPECT_GE(Control<QGroupBox>(window, "fraPreview").width(), 400);
  EXPECT_GE(TwipsFromPixelsX(window.width()), 6300);
  EXPECT_GE(TwipsFromPixelsY(window.height()), 3600);
  // The same window grows again from its minimum, so the smallest sizes must not stick once a
  // larger frame is entered.
  Enter(window, "txtWidth", "640");
  Enter(window, "txtHeight", "480");
  EXPECT_EQ(Control<QWidget>(window, "picPreview").size(), QSize(640, 480));
  EXPECT_GE(window.width(), 640);
  // Close stands within the settings frame, which spans the window.
  QWidget& close = Control<QWidget>(window, "cmdClose");
  const QRect props = Control<QGroupBox>(window, "fraProps").geometry();
  // QRect::right() is left + width - 1, so the extra 1 makes both sides true margins. In a window
  // 700 wide, a frame from 10 with width 680 has its right at 689, and 700 - 1 - 689 = 10.
  EXPECT_EQ(props.left(), window.width() - 1 - props.right());
  EXPECT_EQ(close.geometry().right() + PixelsFromTwipsX(120), props.right());
}

// The test screen is 800 x 800: a full-HD frame does not fit on it, nor do
// stored sizes far beyond the boxes' ranges.
TEST_F(VideoWindowTest, ALargeFrameIsPreviewedScaledDownAndTheWindowStaysOnTheScreen) {
  struct Case {
    const char* storedWidth;
    const char* storedHeight;
    const char* typedWidth;  // nullptr: the stored size as the window opens
    const char* typedHeight;
    QSize frame;
  };
  // The four cases reach the frame size by different ways: typed over a valid stored size, bounded
  // while opening, rounded and bounded while opening (1919 to 1920, -5 to 32), and typed over a
  // stored size that was out of range.
  const Case cases[] = {
      {"320", "240", "1920", "1080", {1920, 1080}},
      {"99999", "99999", nullptr, nullptr, {1920, 1080}},
      {"1919", "-5", nullptr, nullptr, {1920, 32}},
      {"32767", "32767", "1280", "1080", {1280, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedWidth);
    WriteSetting("Video", "ImageWidth", c.storedWidth);
    WriteSetting("Video", "ImageHeight", c.storedHeight);
    VideoWindow window;
    if (c.typedWidth) {
      Enter(window, "txtWidth", c.typedWidth);
      Enter(window, "txtHeight", c.typedHeight);
    }
    EXPECT_EQ(Control(window, "txtWidth").text(), QString::number(c.frame.width()));
    EXPECT_EQ(Control(window, "txtHeight").text(), QString::number(c.frame.height()));
    const QRect room = window.screen()->availableGeometry();
    EXPECT_TRUE(room.contains(QRect(window.pos(), window.size()))) << window.size().width();
    for (const char* button : {"cmdClose", "cmdHelp", "cmdRestoreDefaults"}) {
      QWidget& control = Control<QWidget>(window, button);
      // mapTo gives the button's corner in window coordinates however deeply it is nested; its own
      // geometry() is relative to its parent and could not be compared with the window's
      // rectangle.
      EXPECT_TRUE(window.rect().contains(QRect(control.mapTo(&window, QPoint()), control.size())))
          << button;
    }
    // The preview keeps the frame's proportions; the recording its size.
    auto& picture = Control<FrameView>(window, "picPreview");
    EXPECT_EQ(picture.FrameSize(), c.frame);
    EXPECT_LE(picture.width(), c.frame.width());
    // The proportions are compared by cross-multiplying, which avoids division. Rounding each side
    // by up to a pixel shifts the products by at most width + height. For a 1920 x 1080 frame
    // shown 700 wide, the height 393.75 may become 393: 700 x 1080 = 756000 against 393 x 1920 =
    // 754560, a difference of 1440 where 3000 is allowed.
    EXPECT_NEAR(picture.width() * c.frame.height(), picture.height() * c.frame.width(),
                c.frame.width() + c.frame.height());
    LoadDisplayProps(&picture, false, 1.0f);
    // The render size has to come from the frame size the view carries, not from the widget's
    // scaled-down size; otherwise a large recording would shrink to its preview.
    EXPECT_EQ(Surface().RenderWidth, c.frame.width());
    EXPECT_EQ(Surface().RenderHeight, c.frame.height());
    // Closing stores this window's settings, so the next pass depends on writing both sizes again
    // before it opens its window.
    window.cmdClose_Click();
  }
}

TEST_F(VideoWindowTest, ClosingStoresTheSettingsBounded) {
  {
    VideoWindow window;
    Control<QComboBox>(window, "cboCapture").setCurrentIndex(1);
    Control<QComboBox>(window, "cboFPS").setCurrentIndex(14);
    // No leave check runs for these texts, so closing has to bound them itself: 0 becomes 1 and
    // 4000 becomes 1920.
    Control(window, "txtFrames").setText("0");
    Control(window, "txtWidth").setText("4000");
    Control(window, "txtBlackFrames(0)").setText("12");
    Control<QCheckBox>(window, "chkCycleThemes").setChecked(true);
    window.cmdClose_Click();
  }
  // FrameTimeQty holds the position of the unit list, here 1, not a quantity.
  EXPECT_EQ(ReadSettingString("Video", "FrameTimeQty", ""), "1");
  EXPECT_EQ(ReadSettingString("Video", "FrameRate", ""), "15");
  // FrameTotal holds the number in the box, not the total on the label: 1 in unit 1 at 15 frames
  // per second would make 15 frames. The rate above is stored as its value, position 14 + 1.
  EXPECT_EQ(ReadSettingString("Video", "FrameTotal", ""), "1");
  EXPECT_EQ(ReadSettingString("Video", "ImageWidth", ""), "1920");
  EXPECT_EQ(ReadSettingString("Video", "BlackFramesBegin", ""), "12");
  EXPECT_EQ(ReadSettingString("Video", "CycleThemes", ""), "1");
  VideoWindow again;
  EXPECT_EQ(Control<QComboBox>(again, "cboFPS").currentText(), "15");
  EXPECT_TRUE(Control<QCheckBox>(again, "chkCycleThemes").isChecked());
}

TEST_F(VideoWindowTest, StoredTextsOpenWholeWhileTheBoxesLimitWhatIsTyped) {
  // Seven digits here and four below are each one more than the boxes let a user type. QLineEdit's
  // own maxLength would cut them in setText too, which is why the limit is asked for through
  // TypedLengthLimit.
  WriteSetting("Video", "FrameTotal", "1000000");
  WriteSetting("Video", "BlackFramesEnd", "1234");
  VideoWindow window;
  EXPECT_EQ(Control(window, "txtFrames").text(), "1000000");
  // The box keeps the stored 1000000 while the total is already bounded, so the two may disagree
  // until the box is left.
  EXPECT_EQ(Control<QLabel>(window, "lblTotalFrames").text(), "Total Frames:  108000");
  EXPECT_EQ(Control(window, "txtBlackFrames(1)").text(), "1234");
  const std::pair<const char*, int> limits[] = {
      {"txtFrames", 6}, {"txtWidth", 4}, {"txtHeight", 4}, {"txtBlackFrames(0)", 3}};
  for (const auto& [box, limit] : limits) {
    EXPECT_EQ(TypedLengthLimit(Control(window, box)), limit) << box;
  }
  // The window writes the frame size back whole, also beyond four digits.
  Control(window, "txtWidth").setText("32767");
  // This writes the size back without a leave check, so 32767 stays; leaving the box would bring
  // it down to 1920.
  window.SizePreviewToImage();
  EXPECT_EQ(Control(window, "txtWidth").text(), "32767");
}

TEST_F(VideoWindowTest, TheCycleBoxTakesOnlyTheStatesACheckBoxHas) {
  struct Case {
    const char* stored;
    Qt::CheckState shown;
    const char* storedOnClose;
  };
  // The stored numbers are not Qt's own: Qt::PartiallyChecked is 1 and Qt::Checked is 2, so a
  // plain cast would swap the two states. Any other text shows as unchecked, and closing replaces
  // it with 0.
  const Case cases[] = {{"0", Qt::Unchecked, "0"},
                        {"1", Qt::Checked, "1"},
                        {"2", Qt::PartiallyChecked, "2"},
                        {"5", Qt::Unchecked, "0"},
                        {"abc", Qt::Unchecked, "0"}};
  for (const Case& c : cases) {
    WriteSetting("Video", "CycleThemes", c.stored);
    VideoWindow window;
    EXPECT_EQ(Control<QCheckBox>(window, "chkCycleThemes").checkState(), c.shown) << c.stored;
    window.cmdClose_Click();
    EXPECT_EQ(ReadSettingString("Video", "CycleThemes", ""), c.storedOnClose) << c.stored;
  }
}

TEST_F(VideoWindowTest, TheWindowKeepsTheSizeItLaysItselfOutWith) {
  // A stored size is not applied: the frame size lays the window out.
  WriteSetting("General\\Video", "WindowState", "0");
  // The position is taken from this text and the size is not. At 15 twips to the pixel, 300 gives
  // x = 20 and 200 gives 13.3, so y = 13; the 9000 would give a width of 600 pixels, which the
  // window must stay below.
  WriteSetting("General\\Video", "WindowSize", "00300002000900009000");
  VideoWindow window;
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.pos(), QPoint(20, 13));
  const QSize designed = window.size();
  EXPECT_LT(designed.width(), PixelsFromTwipsX(9000));
  // Equal minimum and maximum sizes fix the window, so a new layout has to move both limits; a
  // stale maximum would hold the window at its old size.
  Enter(window, "txtWidth", "640");
  Enter(window, "txtHeight", "480");
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_GE(window.width(), 640);
  EXPECT_GT(window.height(), designed.height());
}

TEST_F(VideoWindowTest, AStoredRateNoListItemHoldsLeavesTheRateUnselected) {
  WriteSetting("Video", "FrameRate", "45");
  VideoWindow window;
  // With no rate selected the total falls to 1, as the case with rate index -1 in the totals test
  // shows.
  EXPECT_EQ(Control<QComboBox>(window, "cboFPS").currentIndex(), -1);
}

TEST_F(VideoWindowTest, AStoredRateSelectsTheItemAtItsValueLessOne) {
  // The position is the stored value less one, rounded halves to even.
  const std::pair<const char*, int> cases[] = {
      {"24", 23}, {"12.5", 12}, {"13.5", 12}, {"30.4", 29}, {"30.6", -1}, {"0", -1}, {"abc", -1}};
  for (const auto& [stored, index] : cases) {
    WriteSetting("Video", "FrameRate", stored);
    VideoWindow window;
    EXPECT_EQ(Control<QComboBox>(window, "cboFPS").currentIndex(), index) << stored;
  }
}

TEST_F(VideoWindowTest, RestoreDefaultsAsksFirstAndClearsTheCompressionOptions) {
  WriteSetting("Video", "DefaultParms_fccHandler", 1234);
  VideoWindow window;
  Control(window, "txtFrames").setText("77");
  {
    // The block ends the No answer before the Yes answer is set up for the second click.
    test::FakeMessageBox no(MessageAnswer::No);
    window.cmdRestoreDefaults_Click();
    ASSERT_EQ(no.shown.size(), 1u);
    EXPECT_EQ(no.shown[0].title, "Ruvo Zarurovev");
    // rfind with position 0 can match at the very start alone, so this tests how the text begins.
    EXPECT_EQ(no.shown[0].text.rfind("Confirm Restore Defaults\r\n\r\nRestoring", 0), 0u);
    EXPECT_EQ(no.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(no.shown[0].icon, MessageIcon::Question);
  }
  EXPECT_EQ(Control(window, "txtFrames").text(), "77");
  // Declining must leave both sides alone: the box with its unsaved 77 and the stored compression
  // options.
  EXPECT_EQ(ReadSettingLong("Video", "DefaultParms_fccHandler", 0), 1234);
  test::FakeMessageBox yes(MessageAnswer::Yes);
  Control(window, "txtWidth").setText("640");
  window.cmdRestoreDefaults_Click();
  EXPECT_EQ(Control(window, "txtFrames").text(), "360");
  EXPECT_EQ(Control(window, "txtWidth").text(), "320");
  EXPECT_EQ(Control<QComboBox>(window, "cboFPS").currentIndex(), 23);
  EXPECT_EQ(ReadSettingString("Video", "DefaultParms_fccHandler", ""), "0");
  EXPECT_EQ(ReadSettingString("Video", "DefaultParms_lpParms", ""), "0");
  // The frame settings reach the store when the window closes.
  EXPECT_EQ(ReadSettingString("Video", "FrameTotal", "none"), "none");
}

TEST_F(VideoWindowTest, ChoosingAFileStoresItAndItsFolder) {
  const fs::path folder = fs::path(home_.path()) / "clips";
  fs::create_directories(folder);
  VideoWindow window;
  window.show();
  test::DialogAnswer choose("QFileDialog", [&](QDialog& dialog) {
    // The cast holds because DialogAnswer calls back for a dialog of exactly this class name.
    auto& files = static_cast<QFileDialog&>(dialog);
    EXPECT_EQ(files.windowTitle(), "Choose a filename to save AVI to...");
    EXPECT_EQ(files.nameFilters(), QStringList{"AVI Files (*.avi)"});
    files.setDirectory(QString::fromStdString(folder.string()));
    files.selectFile("show");
    // QFileDialog::accept is protected, so it is reached by name through the meta-object.
    QMetaObject::invokeMethod(&files, "accept");
  });
  window.cmdSelectFile_Click();
  ASSERT_TRUE(choose.answered);
  // The name was given without an extension; the dialog's result carries the added .AVI in
  // capitals.
  const std::string chosen = (folder / "show.AVI").string();
  EXPECT_EQ(window.TargetFile(), chosen);
  // A chosen folder is kept with a trailing slash, unlike the default videos folder, so comparing
  // the two forms as text needs care.
  EXPECT_EQ(window.VideoFolder(), folder.string() + "/");
  EXPECT_EQ(ReadSettingString("Video", "VideoFilename", ""), chosen);
  EXPECT_EQ(ReadSettingString("Video", "DefaultDirectory", ""), folder.string() + "/");
  EXPECT_EQ(Control(window, "txtVideoFile").text().toStdString(), chosen);
  // A later instance of the class opens there.
  EXPECT_EQ(clsFileIO().InitDirectory, folder.string() + "/");
}

// The work file of a recording takes the finished video's name only when
// it is finished: a video chosen under the work file's name (in any case)
// would be deleted by the next recording, so the choice is refused.
TEST_F(VideoWindowTest, TheWorkFilesNameIsRefusedAsTheVideosName) {
  const fs::path folder = fs::path(home_.path()) / "clips";
  fs::create_directories(folder);
  const std::string kept = (folder / "kept.avi").string();
  WriteSetting("Video", "VideoFilename", kept);
  VideoWindow window;
  window.show();
  // Matching ignores case, and it has to come after the extension is added: the last name equals
  // the work file's name only once .AVI is appended.
  for (const char* typed : {"Ruvo_VideoTemp.avi", "RUVO_VIDEOTEMP.AVI", "Ruvo_VideoTemp"}) {
    SCOPED_TRACE(typed);
    test::FakeMessageBox messages;
    test::DialogAnswer choose("QFileDialog", [&](QDialog& dialog) {
      auto& files = static_cast<QFileDialog&>(dialog);
      files.setDirectory(QString::fromStdString(folder.string()));
      files.findChild<QLineEdit*>("fileNameEdit")->setText(typed);  // as the user types it
      QMetaObject::invokeMethod(&files, "accept");
    });
    // The DialogAnswer is spent after one dialog, so the click returns here only if the refusal
    // does not open the file dialog again.
    window.cmdSelectFile_Click();
    ASSERT_TRUE(choose.answered);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Ruvo Zarurovev");
    EXPECT_NE(messages.shown[0].text.find("\"Ruvo_VideoTemp.avi\" is the file that a recording"),
              std::string::npos)
        << messages.shown[0].text;
    // A refused choice must leave the window's target, the stored name and the box in step;
    // changing one alone would make them disagree at the next recording.
    EXPECT_EQ(window.TargetFile(), kept);
    EXPECT_EQ(ReadSettingString("Video", "VideoFilename", ""), kept);
    EXPECT_EQ(Control(window, "txtVideoFile").text().toStdString(), kept);
  }
}

// The dialog opens in the default videos folder, made for it.
TEST_F(VideoWindowTest, TheFileDialogOpensInTheDefaultVideosFolder) {
  const fs::path folder = userHome_.path() / "Videos" / "Ruvo Zarurovev";
  VideoWindow window;
  window.show();
  test::DialogAnswer look("QFileDialog", [&](QDialog& dialog) {
    EXPECT_EQ(static_cast<QFileDialog&>(dialog).directory().absolutePath().toStdString(),
              folder.string());
    dialog.reject();
  });
  window.cmdSelectFile_Click();
  ASSERT_TRUE(look.answered);
  // The folder exists although the dialog was rejected: it is made for opening the dialog, not for
  // accepting a file.
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(VideoWindowTest, CancellingTheFileDialogChangesNothing) {
  // The path need not exist; the test compares it as text to see that cancelling rewrote nothing.
  WriteSetting("Video", "VideoFilename", "/somewhere/kept.avi");
  VideoWindow window;
  window.show();
  test::DialogAnswer cancel("QFileDialog", [](QDialog& dialog) { dialog.reject(); });
  window.cmdSelectFile_Click();
  ASSERT_TRUE(cancel.answered);
  EXPECT_EQ(window.TargetFile(), "/somewhere/kept.avi");
  EXPECT_EQ(ReadSettingString("Video", "VideoFilename", ""), "/somewhere/kept.avi");
  EXPECT_EQ(ReadSettingString("Video", "DefaultDirectory", "none"), "none");
}

TEST_F(VideoWindowTest, TheFileDialogClassReportsWhatTheDialogDid) {
  using namespace std::string_literals;
  clsFileIO files;
  EXPECT_EQ(files.DlgTitle, "Ruvo Zarurovev 3.2");
  // With no file chosen yet a new instance starts in the documents folder; after a choice it
  // starts in the chosen file's folder.
  EXPECT_EQ(files.InitDirectory, clsFileIO::GetSpecialFolderLocation(kSpecialFolderDocuments));
  // Filter is a list of description and pattern pairs separated by bars. After the call it holds
  // just the chosen pair, separated by a NUL, and FilterIndex counts pairs from 1, so "All Files"
  // is 2.
  files.Filter = "AVI Files|*.avi|All Files|*.*";
  files.Flags = 0x20 | 0x40 | 0x800;
  const fs::path folder = fs::path(home_.path());
  test::DialogAnswer choose("QFileDialog", [&](QDialog& dialog) {
    auto& d = static_cast<QFileDialog&>(dialog);
    d.selectNameFilter("All Files (*.*)");
    d.selectFile(QString::fromStdString((folder / "a.bin").string()));
    QMetaObject::invokeMethod(&d, "accept");
  });
  // The name goes both ways: it proposes a file and receives the chosen path. Flags does likewise,
  // and is overwritten with the bits the call reports.
  std::string name = (folder / "start.avi").string();
  ASSERT_TRUE(files.VBGetSaveFileName(name, ""));
  EXPECT_EQ(name, (folder / "a.bin").string());
  EXPECT_EQ(files.Flags, 0x800 | kFileDialogOverwritePrompt | kFileDialogHideReadOnly);
  EXPECT_EQ(files.FilterIndex, 2);
  EXPECT_EQ(files.Filter, "All Files\0*.*"s);

  // The first answer is still alive but stopped its timer when it was used, so it does not compete
  // for this second dialog.
  test::DialogAnswer cancel("QFileDialog", [](QDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(files.VBGetSaveFileName(name, ""));
  // Cancelling leaves a single NUL character in the name, not an empty string, so a caller testing
  // empty() would miss it; the return value tells the outcome.
  EXPECT_EQ(name, "\0"s);
  EXPECT_EQ(files.Flags, 0);
  EXPECT_EQ(files.FilterIndex, 0);
  // Cancelling resets the flags and the filter index but keeps the folder of the earlier choice.
  EXPECT_EQ(files.InitDirectory, folder.string() + "/");

  // A name of 1025 characters is turned down with the text untouched, unlike a cancel, which
  // overwrites it. Both earlier answers are spent, so a dialog opened here would find nobody to
  // close it.
  std::string tooLong(1025, 'x');
  EXPECT_FALSE(files.VBGetSaveFileName(tooLong, ""));
  EXPECT_EQ(tooLong, std::string(1025, 'x'));
}

}  // namespace
}  // namespace ruvo
