// The show with the real rendering library, presented into a window of a
// real X server.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/FramePresentation.h"
#include "engine/FrameView.h"
#include "engine/ImageCapture.h"
#include "engine/LibraryBinding.h"
#include "engine/PerfStats.h"
#include "engine/PropertySet.h"
#include "engine/RenderSurfaceSetup.h"
#include "engine/ShowLoop.h"
#include "platform/X11Windows.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

// Sets up a 320 x 240 view and the show's properties for each test, then lets RunFrames drive the
// real loop. The frame hook is the only thing that ends a run: it counts presented frames and
// raises the stop flag.
class ShowRealLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }

  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test body, so no show is started
    // without the library.
    ASSERT_NE(RuvoLibrary(), nullptr) << "libRuvoM6.so was not found";
    WriteSetting("Advanced", "Adv_TimeDelay", 0);
    DisplayMode() = kDisplayModeDialog;
    // The previous run ended by raising this flag; left raised, it would still be set when the
    // next show starts.
    StopFlag() = false;
    view_.resize(320, 240);
    view_.show();
    LoadDisplayProps(&view_, false, 1.0f);
    ThemeFrameLimit() = 0;
    ThemeFrameCount() = 0;
    LoadPropsInitDX();
    LoadFireworksProps(1, 1.0f, PerfMult());
  }
  void TearDown() override {
    // The hook refers to local variables of RunFrames, which are gone once that has returned, so
    // it must not be called again.
    SetVideoFrameHook({});
    if (!written_.empty()) std::filesystem::remove(written_);
  }

  // Runs the show until `frames` frames have been presented.
  int RunFrames(int frames) {
    int presented = 0;
    SetVideoFrameHook([&] {
      // The count returned equals the request only if the loop presents nothing more after the
      // flag is raised; the tests rely on that.
      if (++presented == frames) StopFlag() = true;
    });
    RunFireworksShow();
    return presented;
  }

  test::TempConfigHome home_;
  test::TempHome userHome_;  // whose pictures folder takes the captures
  FrameView view_;
  std::string written_;
};

TEST_F(ShowRealLibraryTest, AShowRuns300FramesAndLightsPixels) {
  EXPECT_EQ(RunFrames(300), 300);
  const std::vector<uint32_t>& frame = Surface().FrameBuf;
  const auto lit = std::count_if(frame.begin(), frame.end(), [](uint32_t p) { return p != 0; });
  EXPECT_GT(lit, 200);
  // The picture on the screen shows them too.
  const QImage shown = view_.grab().toImage();
  int shownLit = 0;
  for (int y = 0; y < shown.height(); ++y) {
    // The mask drops the alpha byte, which is set in an opaque picture and would make black pixels
    // count as lit.
    for (int x = 0; x < shown.width(); ++x) shownLit += (shown.pixel(x, y) & 0xFFFFFF) != 0;
  }
  EXPECT_GT(shownLit, 200);
  EXPECT_EQ(Perf().ParticleCount, 18 * 5000);
}

TEST_F(ShowRealLibraryTest, AOneFrameCaptureWritesABitmapOfTheRenderSize) {
  WriteSetting("Advanced", "Adv_ImageBufferMax", 1000000);
  // Gives an index from 800000 to 889999, below the ring size, so test processes running side by
  // side seldom share a file name.
  WriteSetting("Advanced", "Adv_ImageBufferIndex", 800000 + getpid() % 90000);
  EXPECT_EQ(RunFrames(1), 1);
  // Kept in the fixture so that TearDown removes the file even when a check below fails.
  written_ = SaveScreenCaptureBitmap(false);
  ASSERT_FALSE(written_.empty());
  std::ifstream file(written_, std::ios::binary);
  char magic[2] = {};
  file.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "BM");
  const QImage read(QString::fromStdString(written_));
  EXPECT_EQ(read.size(), QSize(Surface().RenderWidth, Surface().RenderHeight));
  EXPECT_EQ(read.size(), QSize(320, 240));
}

TEST_F(ShowRealLibraryTest, TheStatisticsLineDescribesTheRunSoFar) {
  Perf().LogThreshold = 50;
  // Run again after SetUp so that the sums and the frame counter start from zero for this
  // threshold.
  LoadPropsInitDX();
  // Three intervals of 50 frames and one frame over.
  EXPECT_EQ(RunFrames(151), 151);
  const std::regex line(
      R"(fps: \d*\.\d\d  F: (\d+)  T: \d\d:\d\d:\d\d:\d\d  \d\d/\d\d/\d{4} \d\d:\d\d)");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(Perf().StatsLine, match, line)) << Perf().StatsLine;
  // Frames of the completed intervals: a multiple of the interval.
  EXPECT_EQ(std::stoi(match[1]) % 50, 0);
  EXPECT_GE(std::stoi(match[1]), 100);
  // The statistics are program-wide; a threshold of 0 turns the gathering off again for later
  // tests.
  Perf().LogThreshold = 0;
}

TEST(PreviewFitTest, ThePreviewPictureCoversItsHostWindowAndOnePixelMore) {
  test::TestApplication();
  xcb_connection_t* connection = ProgramX11Connection();
  ASSERT_NE(connection, nullptr);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t host = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, host, screen->root, 30, 40, 152, 112, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  // Requests are buffered on the client side; the flush sends the new window to the server before
  // the fit needs its size.
  xcb_flush(connection);
  PreviewParentHwnd() = host;
  QWidget container;
  // The child is declared after its parent and so destroyed first, which keeps the container from
  // deleting an object on the stack.
  FrameView picture(&container);
  // Starts from a wrong place and size, so the expected rectangle can only come from the fit. The
  // host's 152 x 112 gives 153 x 113, and its own position of 30, 40 plays no part.
  picture.setGeometry(7, 9, 20, 20);
  FitPreviewToParent(&picture);
  EXPECT_EQ(picture.geometry(), QRect(0, 0, 153, 113));
  xcb_destroy_window(connection, host);
  xcb_flush(connection);
}

}  // namespace
}  // namespace ruvo
