// The per-frame writer: it records only in run mode 0 while the video
// window is active, with the colour filter applied, counts the frames,
// shows the progress and stops the show at the target.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <filesystem>

#include "engine/FilterPresets.h"
#include "engine/FrameView.h"
#include "engine/LibraryBinding.h"
#include "engine/RenderSurfaceSetup.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"
#include "tests/video/AviReadBack.h"
#include "video/BitmapHeader.h"
#include "video/VideoFrameWriter.h"
#include "video/VideoRecording.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// Calls CaptureVideoFrame() directly, without a show running, and looks at what it leaves in the
// shared state: the recording counters, the stop flag, the estimate's start tick and the frame
// bytes. The fixture builds a small window with a status label and a picture, points the rendering
// surface at the picture, then opens a real uncompressed AVI file for the frames. The surface and
// the video bitmap have to agree in size, and the window has to be active, before a frame is
// recorded.
constexpr int kWidth = 32;
constexpr int kHeight = 16;

class VideoFrameWriterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }

  void SetUp() override {
    ASSERT_NE(RuvoLibrary(), nullptr);
    window_.setObjectName("frmVideo");
    status_ = new QLabel(&window_);
    status_->setObjectName("lblFrameStatus");
    picture_ = new FrameView(&window_);
    picture_->setGeometry(0, 40, kWidth, kHeight);
    window_.show();
    QApplication::setActiveWindow(&window_);
    DisplayMode() = kDisplayModeDialog;
    StopFlag() = false;
    // The picture already has its 32 x 16 geometry here, so that the surface and the bitmap set up
    // below match.
    LoadDisplayProps(picture_, false, 1.0f);
    FilterEffect() = FilterEffectState{};
    // The top-left pixel red, the rest black.
    Surface().FrameBuf[0] = 0xFF0000;

    // Comes before Open, which is handed the format pointer and size that this call creates.
    VideoBitmap().SetupImageProps(kWidth, kHeight);
    VideoRecordingState& state = VideoRecording();
    state.file = std::make_unique<AviWriter>();
    VideoCompressionOptions options;
    options.fccHandler = UncompressedFourCC();
    path_ = (fs::path(home_.path()) / "frames.avi").string();
    // The descriptor belongs to the recording state, and the fixture closes it itself in TearDown.
    // O_EXCL makes the open fail if the file is already there.
    state.workFile = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_TRUE(state.file->Open(
        state.workFile, {VideoBitmap().PointerToBitmapInfo(), VideoBitmap().SizeBitmapInfo(), 24},
        options));
    state.framesPerSecond = 24;
    state.framesWritten = 0;
    state.targetFrameCount = 3;
    // Zero means that no frame has been timed yet; the tests use it to see whether a capture got
    // that far.
    VideoEstimateStartTick() = 0;
  }
  void TearDown() override {
    // The writer goes first, while the descriptor it was opened on is still valid.
    VideoRecording().file.reset();
    ::close(VideoRecording().workFile);
    VideoRecording().workFile = -1;
  }

  // The first byte triple of the last converted row: the frame's top-left.
  uint32_t RecordedTopLeft() const {
    // Rows are stored bottom up, so the top row is the last one: it starts at byte 15 * 32 * 3 =
    // 1440.
    const uint8_t* p = VideoFrameBytes().data() + (kHeight - 1) * kWidth * 3;
    // The bytes lie in the order blue, green, red; a red pixel is 00 00 FF and reads back as
    // 0xFF0000.
    return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
  }

  test::TempConfigHome home_;
  QDialog window_;
  QLabel* status_;
  FrameView* picture_;
  std::string path_;
};

TEST_F(VideoFrameWriterTest, OtherRunModesAndOtherActiveWindowsRecordNothing) {
  for (int32_t mode : {kDisplayModeFullScreen, kDisplayModeHostPreview}) {
    DisplayMode() = mode;
    CaptureVideoFrame();
  }
  DisplayMode() = kDisplayModeDialog;
  // The run mode is right again here, so the other active window is the one reason left for
  // recording nothing.
  QDialog other;
  other.setObjectName("frmProps");
  other.show();
  QApplication::setActiveWindow(&other);
  CaptureVideoFrame();
  EXPECT_EQ(VideoRecording().framesWritten, 0);
  EXPECT_EQ(VideoRecording().file->FramesWritten(), 0);
  EXPECT_EQ(VideoEstimateStartTick(), 0u);
}

TEST_F(VideoFrameWriterTest, EachFrameIsConvertedCountedShownAndTheTargetStopsTheShow) {
  CaptureVideoFrame();
  EXPECT_EQ(VideoRecording().framesWritten, 1);
  EXPECT_EQ(RecordedTopLeft(), 0xFF0000u);
  // rfind with position 0 tests for a prefix; the text after the first line is left open.
  EXPECT_EQ(status_->text().toStdString().rfind("Frame: 1  Time (min:sec): 0 : 00\n", 0), 0u);
  EXPECT_NE(VideoEstimateStartTick(), 0u);
  EXPECT_FALSE(StopFlag());
  CaptureVideoFrame();
  EXPECT_FALSE(StopFlag());
  CaptureVideoFrame();
  EXPECT_TRUE(StopFlag());  // set by the frame that reached the target
  EXPECT_EQ(VideoRecording().framesWritten, 3);
  // The file is finished before it is read back, so the packet count is taken from a complete
  // file.
  ASSERT_TRUE(VideoRecording().file->Finish());
  EXPECT_EQ(test::ReadAvi(path_).packets, 3);
}

TEST_F(VideoFrameWriterTest, TheFilmNegativeFilterRecordsTheNegative) {
  FilterEffect().mode = kFilterXor;
  FilterEffect().mask = 0xFFFFFF;
  CaptureVideoFrame();
  // Red 0xFF0000 xor 0xFFFFFF is 0x00FFFF.
  EXPECT_EQ(RecordedTopLeft(), 0x00FFFFu);
  const uint8_t* p = VideoFrameBytes().data();  // a black pixel of the bottom row
  // The AND of the three bytes is 0xFF only if each of them is.
  EXPECT_EQ(p[0] & p[1] & p[2], 0xFF);
}

TEST_F(VideoFrameWriterTest, ASurfaceOfAnotherSizeIsNeverConvertedIntoTheFrame) {
  // The frame is now 28 pixels wide and the surface still 32: converting would need 1536 bytes
  // where the picture part of the buffer has 1344.
  VideoBitmap().SetupImageProps(kWidth - 4, kHeight);
  CaptureVideoFrame();
  EXPECT_EQ(VideoRecording().framesWritten, 0);
}

}  // namespace
}  // namespace ruvo
