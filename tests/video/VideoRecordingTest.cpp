// Recording from the video window with the real rendering library: the
// files written, their lead-in and closing frames, per-theme files, stops,
// cancels and failures that never cost the user an existing file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "controls/ControlHelpers.h"
#include "engine/FilterPresets.h"
#include "engine/LibraryBinding.h"
#include "engine/PropertySet.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TempHome.h"
#include "tests/video/AviReadBack.h"
#include "tests/video/VideoTestSupport.h"
#include "video/AviWriter.h"
#include "video/VideoRecording.h"
#include "video/VideoWindow.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// Runs whole recordings through the video window and judges them by what is left on disk, in the
// message box and in the recording state. A test writes settings, opens the window, which takes
// them up, and starts the recording while a helper answers the codec dialog. The start call
// returns when the recording has ended, so results are read straight after it, and anything that
// has to happen during it, such as a stop, is armed beforehand. Frames go to a work file in the
// default directory, which takes the target's name once it is finished.
int LitPixels(const test::RgbPicture& picture) {
  int lit = 0;
  for (size_t i = 0; i < picture.rgb.size(); i += 3) {
    // The channels are combined with OR, not compared one by one: 32, 8 and 1 give 41 and count as
    // lit. The threshold leaves nearly black pixels out.
    lit += (picture.rgb[i] | picture.rgb[i + 1] | picture.rgb[i + 2]) > 40;
  }
  return lit;
}

// Clicks the Start/Stop button (or the window's close box) once the
// recording has written frames.
class StopAfterFrames {
 public:
  // Polls from a timer because the test itself is blocked inside the recording call; the recording
  // has to process events for this to run. The window is held by reference, so it must outlive
  // this object: declare the window first.
  StopAfterFrames(VideoWindow& window, int32_t frames, bool closeBox = false) {
    QObject::connect(&timer_, &QTimer::timeout, [this, &window, frames, closeBox] {
      if (VideoRecording().framesWritten < frames) return;
      // Stopped before the click so that it acts once; the same button starts a recording when
      // none is running.
      timer_.stop();
      if (closeBox) {
        window.close();
      } else {
        window.findChild<QPushButton*>("cmdDispPreview")->click();
      }
    });
    timer_.start(1);
  }

 private:
  QTimer timer_;
};

class VideoRecordingTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { test::TestApplication(); }

  void SetUp() override {
    ASSERT_NE(RuvoLibrary(), nullptr) << "libRuvoM6.so was not found";
    folder_ = fs::path(home_.path()) / "videos";
    fs::create_directories(folder_);
    WriteSetting("Video", "DefaultDirectory", folder_.string());
    WriteSetting("Video", "VideoFilename", Target());
    StoreShortRecording();
    SetBeepForTesting([this] { ++beeps_; });
    DisplayMode() = kDisplayModeDialog;
    LoadFireworksProps(1, 1.0f, 1.0f);
    FilterEffect() = FilterEffectState{};
  }
  void TearDown() override {
    SetBeepForTesting({});
    StopFlag() = false;
  }

  // A recording of 10 black frames, 30 of built-in theme 1 and 10 more, 64
  // x 48 pixels, without waits between frames.
  static void StoreShortRecording() {
    WriteSetting("Advanced", "Adv_TimeDelay", 0);
    WriteSetting("Video", "FrameTotal", "30");
    WriteSetting("Video", "ImageWidth", "64");
    WriteSetting("Video", "ImageHeight", "48");
    WriteSetting("Video", "BlackFramesBegin", "10");
    WriteSetting("Video", "BlackFramesEnd", "10");
    WriteSetting("Advanced", "Adv_ThemeFlags", 1);  // built-in theme 1 only
  }

  std::string Target() const { return (folder_ / "show.avi").string(); }
  // The work file lies in the default directory, here the same folder as the target; tests that
  // list the folder therefore see a leftover work file too.
  std::string WorkFile() const { return (folder_ / kVideoWorkFileName).string(); }

  // Opens the window modally and makes it the active window, as the
  // properties dialog opens it.
  std::unique_ptr<VideoWindow> OpenWindow() {
    auto window = std::make_unique<VideoWindow>();
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->activateWindow();
    // Frames are recorded only while the video window is the active one, so this is set outright
    // instead of waiting for the desktop to activate it.
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    return window;
  }

  // Records with the compressor of handler code, answering the codec dialog.
  void Record(VideoWindow& window, const char* handler = "DIB ") {
    // Must exist before the click below, which runs the codec dialog and then the whole recording
    // before it returns.
    test::DialogAnswer codec("dlgVideoCompression", [handler](QDialog& dialog) {
      auto* list = dialog.findChild<QComboBox*>("cboCompressor");
      // findData gives -1 for a handler that is not in the list, which would leave the box with no
      // selection.
      list->setCurrentIndex(list->findData(FourCC(handler)));
      dialog.accept();
    });
    window.cmdDispPreview_Click();
    EXPECT_TRUE(codec.answered);
  }

  test::TempConfigHome home_;
  fs::path folder_;
  test::BlankPropertiesDialog propertiesDialog_;
  int beeps_ = 0;
};

TEST_F(VideoRecordingTest, OneFileHoldsLeadInShowAndClosingFramesUnderTheTargetName) {
  // The target exists already, so the recording has to replace it, and without asking: no message
  // is expected.
  std::ofstream(Target()) << "an older video";
  test::FakeMessageBox messages;
  auto window = OpenWindow();
  Record(*window);

  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(fs::exists(WorkFile()));
  // The decoded frames are the first and last of the lead-in, the first and last of the show, and
  // the last closing frame.
  const test::AviReadBack file = test::ReadAvi(Target(), {0, 9, 10, 39, 49});
  ASSERT_TRUE(file.opened);
  EXPECT_EQ(file.packets, 50);  // 10 black, 30 of the show, 10 fading
  EXPECT_EQ(file.keyPackets, 50);
  EXPECT_EQ(file.width, 64);
  EXPECT_EQ(file.height, 48);
  EXPECT_EQ(file.frameRate.num, 24);
  ASSERT_EQ(file.decoded.size(), 5u);
  EXPECT_EQ(LitPixels(file.decoded[0]), 0);
  EXPECT_EQ(LitPixels(file.decoded[1]), 0);
  // The target count takes in the black and closing frames: 10 + 30 + 10.
  EXPECT_EQ(VideoRecording().targetFrameCount, 50);
  EXPECT_EQ(VideoRecording().framesWritten, 50);
  EXPECT_EQ(ThemeFrameLimit(), 300);
  EXPECT_EQ(beeps_, 1);
  EXPECT_FALSE(window->Recording());
  EXPECT_EQ(window->findChild<QPushButton*>("cmdDispPreview")->text(), kStartRecordingCaption);
  EXPECT_TRUE(window->findChild<QPushButton*>("cmdClose")->isEnabled());
  // The options chosen are remembered for the next recording.
  EXPECT_EQ(LoadCompressionOptions().fccHandler, UncompressedFourCC());
  EXPECT_EQ(LoadCompressionOptions().fccType, FourCC("vids"));
}

TEST_F(VideoRecordingTest, StoredBlackFrameCountsBeyondTheBoxesRangeAreRecordedAsShown) {
  // The boxes are bounded when the user leaves them; a stored count shows
  // as it is and the recording takes the count the box shows.
  WriteSetting("Video", "BlackFramesBegin", "1020");
  WriteSetting("Video", "BlackFramesEnd", "0");
  // Cycling puts the frame count into the file name, so the name shows which count was used: 1020
  // + 30 + 0 = 1050.
  WriteSetting("Video", "CycleThemes", 1);
  auto window = OpenWindow();
  Record(*window);
  const std::string file =
      (folder_ / "Ruvo_Zarurovev_w64_h48_f1050_Popular__Fantastic_Experience.AVI").string();
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(test::ReadAvi(file).packets, 1050);
}

TEST_F(VideoRecordingTest, AStoredFrameSizeFarBeyondTheBoxesRangesRecordsTheLargestFrame) {
  // Read into the boxes' ranges at once: the window, its preview and the
  // frames stay the size of a full-HD recording, the window on the screen.
  WriteSetting("Video", "ImageWidth", "99999");
  WriteSetting("Video", "ImageHeight", "99999");
  // Two frames keep the file small, as an uncompressed 1920 x 1080 frame takes 6220800 bytes.
  WriteSetting("Video", "FrameTotal", "2");
  WriteSetting("Video", "BlackFramesBegin", "0");
  WriteSetting("Video", "BlackFramesEnd", "0");
  auto window = OpenWindow();
  EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
      << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
      << window->frameGeometry().width() << "x" << window->frameGeometry().height();
  Record(*window);
  const test::AviReadBack file = test::ReadAvi(Target());
  ASSERT_TRUE(file.opened);
  // Each stored 99999 is brought down to the upper bound of its own box, so the two sides do not
  // keep their stored ratio.
  EXPECT_EQ(file.width, 1920);
  EXPECT_EQ(file.height, 1080);
  EXPECT_EQ(file.packets, 2);
}

TEST_F(VideoRecordingTest, ACompressedRecordingShowsTheShowUpright) {
  WriteSetting("Video", "FrameTotal", "120");
  WriteSetting("Video", "BlackFramesBegin", "0");
  WriteSetting("Video", "BlackFramesEnd", "0");
  auto window = OpenWindow();
  Record(*window, "MJPG");
  // Frame 119 is the last of the 120; with no black or closing frames it belongs to the show,
  // which by then has lit some pixels.
  const test::AviReadBack file = test::ReadAvi(Target(), {119});
  ASSERT_TRUE(file.opened);
  EXPECT_EQ(file.codecName, "mjpeg");
  EXPECT_EQ(file.packets, 120);
  ASSERT_EQ(file.decoded.size(), 1u);
  EXPECT_GT(LitPixels(file.decoded[0]), 10);
}

TEST_F(VideoRecordingTest, CycledThemesGoToFilesNamedFromSizeFramesAndTheme) {
  WriteSetting("Video", "CycleThemes", 1);
  // Bit 0 stands for theme 1 and bit 2 for theme 3, so two files are expected.
  WriteSetting("Advanced", "Adv_ThemeFlags", 0b101);  // themes 1 and 3
  auto window = OpenWindow();
  Record(*window);
  const std::string first =
      (folder_ / "Ruvo_Zarurovev_w64_h48_f50_Popular__Fantastic_Experience.AVI").string();
  ASSERT_TRUE(fs::exists(first));
  EXPECT_EQ(test::ReadAvi(first).packets, 50);
  int files = 0;
  // Checking each entry of the folder, not just the expected names, also catches a work file or a
  // target file left behind.
  for (const auto& entry : fs::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.rfind("Ruvo_Zarurovev_w64_h48_f50_", 0), 0u) << name;
    EXPECT_EQ(test::ReadAvi(entry.path().string()).packets, 50) << name;
    ++files;
  }
  EXPECT_EQ(files, 2);
  EXPECT_FALSE(fs::exists(Target()));
  // One beep for the whole cycle, not one for each file.
  EXPECT_EQ(beeps_, 1);
  // The box keeps the last theme's file; the window's target is unchanged.
  EXPECT_EQ(window->findChild<QLineEdit*>("txtVideoFile")
                ->text()
                .toStdString()
                .rfind((folder_ / "Ruvo_Zarurovev_w64_h48_f50_").string(), 0),
            0u);
  EXPECT_EQ(window->TargetFile(), Target());
}

TEST_F(VideoRecordingTest, CancellingTheCodecDialogWritesNothingAndSaysNothing) {
  std::ofstream(Target()) << "kept";
  test::FakeMessageBox messages;
  auto window = OpenWindow();
  test::DialogAnswer cancel("dlgVideoCompression", [](QDialog& dialog) { dialog.reject(); });
  window->cmdDispPreview_Click();
  EXPECT_TRUE(cancel.answered);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(fs::exists(WorkFile()));
  // Four bytes are the length of "kept": the old file was neither truncated nor replaced.
  EXPECT_EQ(fs::file_size(Target()), 4u);
  EXPECT_FALSE(window->Recording());
}

TEST_F(VideoRecordingTest, StopFinishesTheFramesSoFarWithoutClosingFrames) {
  // Far more frames than the test waits for, so that the stop is what ends the recording.
  WriteSetting("Video", "FrameTotal", "100000");
  auto window = OpenWindow();
  StopAfterFrames stopper(*window, 25);
  Record(*window);
  const test::AviReadBack file = test::ReadAvi(Target());
  ASSERT_TRUE(file.opened);
  EXPECT_EQ(file.packets, VideoRecording().framesWritten);
  EXPECT_GE(file.packets, 25);
  // 100010 is the lead-in plus the full show; staying below it means the show was cut short.
  EXPECT_LT(file.packets, 100010);
  EXPECT_EQ(beeps_, 1);
  EXPECT_FALSE(fs::exists(WorkFile()));
}

TEST_F(VideoRecordingTest, TheCloseBoxStopsTheRecordingAndClosesOnceTheFileIsFinished) {
  WriteSetting("Video", "FrameTotal", "100000");
  auto window = OpenWindow();
  // The window's close() is called in the middle of the recording, so it cannot close at once: the
  // file has to be finished first.
  StopAfterFrames closer(*window, 25, true);
  Record(*window);
  // The window is closed but not deleted; the test still owns it and can ask for its state.
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->Recording());
  EXPECT_EQ(test::ReadAvi(Target()).packets, VideoRecording().framesWritten);
  EXPECT_FALSE(fs::exists(WorkFile()));
  EXPECT_EQ(ReadSettingString("Video", "FrameTotal", ""), "100000");  // stored by the close
}

TEST_F(VideoRecordingTest, StopInACycledRecordingFinishesThatThemesFileAndRecordsNoMore) {
  WriteSetting("Video", "FrameTotal", "100000");
  WriteSetting("Video", "CycleThemes", 1);
  WriteSetting("Advanced", "Adv_ThemeFlags", 0b101);
  auto window = OpenWindow();
  StopAfterFrames stopper(*window, 25);
  Record(*window);
  // The name carries the planned count, 10 + 100000 + 10, although the file holds only the frames
  // recorded up to the stop.
  const std::string partial =
      (folder_ / "Ruvo_Zarurovev_w64_h48_f100020_Popular__Fantastic_Experience.AVI").string();
  ASSERT_TRUE(fs::exists(partial));
  EXPECT_EQ(test::ReadAvi(partial).packets, VideoRecording().framesWritten);
  // A single entry means that theme 3 was never started and that no work file is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  // A stop in a cycle is heard twice, where a stop in a single recording is heard once.
  EXPECT_EQ(beeps_, 2);
  EXPECT_FALSE(window->Recording());
}

TEST_F(VideoRecordingTest, AFailedWriteKeepsTheExistingTargetAndRemovesTheWorkFile) {
  std::ofstream(Target()) << "an older video";
  test::FakeMessageBox messages;
  auto window = OpenWindow();
  // The file system takes no file beyond 100 kB: the recording runs into it.
  std::signal(SIGXFSZ, SIG_IGN);
  // SIGXFSZ is ignored above because its default action ends the process; ignored, the write fails
  // with an error that the recording can report.
  rlimit unlimited{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
  // Only the soft limit is lowered. The hard limit stays, so that the process may raise the soft
  // one again. A frame is 64 * 48 * 3 = 9216 bytes, so 102400 bytes are used up after about eleven
  // frames.
  const rlimit limit{100 * 1024, unlimited.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  WriteSetting("Video", "FrameTotal", "200");
  Record(*window);
  // Restored before the first fatal check, which would leave the test early and keep the limit for
  // the tests after it.
  setrlimit(RLIMIT_FSIZE, &unlimited);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Ruvo Zarurovev");
  EXPECT_EQ(messages.shown[0].text.rfind("There was an error writing the file.", 0), 0u);
  EXPECT_NE(messages.shown[0].text.find("File too large"), std::string::npos)
      << messages.shown[0].text;
  EXPECT_FALSE(fs::exists(WorkFile()));
  // The old text still being there shows that the target is not touched until a recording has been
  // finished.
  std::ifstream kept(Target());
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "an older video");
  EXPECT_FALSE(window->Recording());
}

TEST_F(VideoRecordingTest, AMissingFolderIsReportedBeforeTheCodecIsAsked) {
  const fs::path gone = folder_ / "gone";
  WriteSetting("Video", "DefaultDirectory", gone.string());
  test::FakeMessageBox messages;
  auto window = OpenWindow();
  // Armed only to prove that it is not needed: the folder is tried before the dialog opens, so the
  // user does not choose a codec in vain.
  test::DialogAnswer codec("dlgVideoCompression", [](QDialog& dialog) { dialog.accept(); });
  window->cmdDispPreview_Click();
  EXPECT_FALSE(codec.answered);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Ruvo Zarurovev");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
  EXPECT_EQ(messages.shown[0].text.rfind("There was an error writing the file.", 0), 0u);
  EXPECT_NE(messages.shown[0].text.find("cannot be created"), std::string::npos)
      << messages.shown[0].text;
  // The missing folder is reported, not created.
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_FALSE(window->Recording());
  EXPECT_EQ(window->findChild<QPushButton*>("cmdDispPreview")->text(), kStartRecordingCaption);
}

// A recording on the window's defaults goes to the user's videos folder,
// which it makes, whatever folder the program runs from.
TEST_F(VideoRecordingTest, OnTheDefaultsTheVideoGoesIntoTheUsersVideosFolder) {
  test::TempHome userHome;
  test::TempConfigHome nothingStored;
  StoreShortRecording();
  test::FakeMessageBox messages;
  auto window = OpenWindow();
  Record(*window);
  EXPECT_TRUE(messages.shown.empty());
  const fs::path folder = userHome.path() / "Videos" / "Ruvo Zarurovev";
  EXPECT_EQ(test::ReadAvi((folder / "Ruvo_Zarurovev_Video.AVI").string()).packets, 50);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A video kept as a link into a synced folder stays that link, and the
// new recording keeps the old file's permissions.
TEST_F(VideoRecordingTest, AVideoKeptAsALinkIsReplacedWhereTheLinkLeads) {
  const fs::path synced = fs::path(home_.path()) / "synced";
  fs::create_directories(synced);
  std::ofstream(synced / "show.avi") << "an older video";
  fs::permissions(synced / "show.avi", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(synced / "show.avi", Target());
  auto window = OpenWindow();
  Record(*window);
  EXPECT_TRUE(fs::is_symlink(Target()));
  EXPECT_EQ(test::ReadAvi((synced / "show.avi").string()).packets, 50);
  EXPECT_EQ(fs::status(synced / "show.avi").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(WorkFile()));
}

// A finished video under the work file's name (made by an earlier version,
// or named so in the stored settings) is never deleted: the recording is
// refused with a message before anything is written.
TEST_F(VideoRecordingTest, ATargetNamedLikeTheWorkFileIsRefusedAndKept) {
  const fs::path linked = fs::path(home_.path()) / "linked";
  fs::create_directory_symlink(folder_, linked);
  fs::create_directories(folder_ / "sub");
  const std::string cases[] = {
      WorkFile(),
      (folder_ / "ruvo_videotemp.AVI").string(),
      (linked / kVideoWorkFileName).string(),
      (folder_ / "sub" / ".." / kVideoWorkFileName).string(),
  };
  for (const std::string& target : cases) {
    SCOPED_TRACE(target);
    std::ofstream(target) << "a finished video";
    WriteSetting("Video", "VideoFilename", target);
    test::FakeMessageBox messages;
    auto window = OpenWindow();
    test::DialogAnswer codec("dlgVideoCompression", [](QDialog& dialog) { dialog.reject(); });
    window->cmdDispPreview_Click();
    EXPECT_FALSE(codec.answered);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("No video can be saved as \"" + target + "\""),
              std::string::npos)
        << messages.shown[0].text;
    EXPECT_EQ(test::ReadWhole(target), "a finished video");
    EXPECT_FALSE(window->Recording());
    fs::remove(target);
  }
}

// A link placed where the work file goes, before the recording or while
// the codec is chosen, is never followed: its target keeps its bytes and
// the recording reaches the target file whole.
TEST_F(VideoRecordingTest, ALinkAtTheWorkFileIsNeverFollowed) {
  const fs::path victim = fs::path(home_.path()) / "victim.txt";
  // The name is cleared first because create_symlink fails when something is already there, which
  // may be the recording's own work file while the dialog is open.
  const auto placeLink = [&] {
    fs::remove(WorkFile());
    fs::create_symlink(victim, WorkFile());
  };
  for (const bool whileChoosing : {false, true}) {
    SCOPED_TRACE(whileChoosing ? "placed while the codec is chosen" : "placed before");
    std::ofstream(victim) << "precious";
    // Removed for each pass, so that the 50 packets read below come from this pass and not the one
    // before.
    fs::remove(Target());
    if (!whileChoosing) placeLink();
    test::FakeMessageBox messages;
    auto window = OpenWindow();
    test::DialogAnswer codec("dlgVideoCompression", [&](QDialog& dialog) {
      if (whileChoosing) placeLink();
      dialog.accept();
    });
    window->cmdDispPreview_Click();
    ASSERT_TRUE(codec.answered);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(test::ReadWhole(victim) == "precious") << "the link was followed";
    EXPECT_EQ(test::ReadAvi(Target()).packets, 50);
    // Had the link itself been renamed to the target name, the target would now be a link.
    EXPECT_FALSE(fs::is_symlink(Target()));
  }
}

// An encoder that refuses the frame size is named in the message, with its
// reason, and nothing is recorded.
TEST_F(VideoRecordingTest, AnEncoderThatRefusesTheFrameSizeIsReportedWithItsReason) {
  WriteSetting("Video", "ImageWidth", "320");
  WriteSetting("Video", "ImageHeight", "240");
  test::FakeMessageBox messages;
  auto window = OpenWindow();
  // The helper calls accept() on the dialog directly, which works even when the OK button is
  // disabled, so the refusal has to come from the recording as well.
  Record(*window, "H261");
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& text = messages.shown[0].text;
  // The fixed sentence and an empty line come first, then the encoder's reason.
  EXPECT_EQ(text.rfind("There was an error writing the file.\r\n\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("cannot encode 320 x 240 frames at 24 frames per second ("),
            std::string::npos)
      << text;
  EXPECT_EQ(text.back(), '.');
  EXPECT_FALSE(fs::exists(WorkFile()));
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_FALSE(window->Recording());
}

// A finished recording is never thrown away: it is moved to a target on
// another file system, and kept in the work file, with a message saying
// so, when the target cannot take it.
TEST_F(VideoRecordingTest, AFinishedRecordingIsMovedOrKeptWhenItsTargetCannotBeRenamedTo) {
  // Picks a place that is likely to be on another file system than the temporary folder; the
  // device numbers below tell whether it is.
  const fs::path otherFileSystem = fs::temp_directory_path() == "/dev/shm" ? "/run" : "/dev/shm";
  test::TempFolder elsewhere(otherFileSystem);
  struct stat here {
  }, there{};
  ASSERT_EQ(::stat(folder_.c_str(), &here), 0);
  ASSERT_EQ(::stat(elsewhere.path().c_str(), &there), 0);
  // A rename cannot cross file systems, so with different devices the recording has to be copied
  // to its target.
  const bool crossDevice = here.st_dev != there.st_dev;
  struct Case {
    const char* what;
    std::string target;
    bool moved;
  };
  const Case cases[] = {
      {"a target on another file system", (elsewhere.path() / "show.avi").string(), true},
      {"a folder at the target", Target(), false},
  };
  // A file cannot be renamed over a folder, which makes this target fail on any file system.
  fs::create_directories(Target());
  std::ofstream(elsewhere.path() / "show.avi") << "an older video";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Passed over here, not skipped with GTEST_SKIP, so that the folder case still runs; the skip
    // is reported after the loop.
    if (c.moved && !crossDevice) continue;
    // Clears away a recording that an earlier case may have kept, so that the checks see this
    // case's file.
    fs::remove(WorkFile());
    WriteSetting("Video", "VideoFilename", c.target);
    test::FakeMessageBox messages;
    auto window = OpenWindow();
    Record(*window);
    EXPECT_FALSE(window->Recording());
    if (c.moved) {
      EXPECT_TRUE(messages.shown.empty());
      EXPECT_EQ(test::ReadAvi(c.target).packets, 50);
      EXPECT_FALSE(fs::exists(WorkFile()));
      // Just the target is in the folder: the older video was replaced and no partial copy was
      // left beside it.
      EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()),
                1);
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_NE(messages.shown[0].text.find("could not be saved"), std::string::npos)
          << messages.shown[0].text;
      EXPECT_NE(messages.shown[0].text.find("kept as \"" + WorkFile() + "\""), std::string::npos)
          << messages.shown[0].text;
      // The kept file is complete and readable, not merely present.
      EXPECT_EQ(test::ReadAvi(WorkFile()).packets, 50);
    }
  }
  EXPECT_TRUE(fs::is_directory(Target()));
  if (!crossDevice) GTEST_SKIP() << otherFileSystem << " is on the test folder's file system";
}

// A theme whose file name is too long for the file system ends the cycle
// with its recording kept in the work file; no later theme replaces it.
TEST_F(VideoRecordingTest, ACycledRecordingWithATooLongThemeFileNameKeepsIt) {
  const fs::path templates = fs::path(home_.path()) / "templates";
  fs::create_directories(templates);
  // With its ending the template name has 244 characters and fits the usual limit of 255. The
  // recording's name puts the 27 characters of "Ruvo_Zarurovev_w64_h48_f50_" in front, and 27 +
  // 240 is already 267.
  const std::string templateName = std::string(240, 't') + ".fwx";
  std::ofstream(templates / templateName) << "[Zarurovev]\nFireWorks=7\n";
  WriteSetting("Video", "CycleThemes", 1);
  // No built-in theme takes part, so the cycle consists of the two template entries below.
  WriteSetting("Advanced", "Adv_ThemeFlags", 0);
  WriteSetting("Advanced", "Adv_TempDirectory", templates.string());
  // Two entries, so there is a second theme whose recording would overwrite the kept work file if
  // the cycle went on.
  WriteSetting("Advanced", "Adv_TempFileCount", 2);
  WriteSetting("Advanced", "Adv_TempFile0000", templateName);
  WriteSetting("Advanced", "Adv_TempFile0001", templateName);
  test::FakeMessageBox messages;
  auto window = OpenWindow();
  Record(*window);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("kept as \"" + WorkFile() + "\""), std::string::npos)
      << messages.shown[0].text;
  EXPECT_EQ(test::ReadAvi(WorkFile()).packets, 50);
  // The one entry is the work file itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  EXPECT_FALSE(window->Recording());
}

}  // namespace
}  // namespace ruvo
