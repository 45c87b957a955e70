/*
 * Checks how a finished frame reaches the screen: blurred or mixed with the desktop picture, shown
 * in a view and handed to the video hook. A test sets process-wide settings, presents frames
 * through BlendBlitNonDX or FadeOutDisplay, then reads two traces: the calls recorded by the fake
 * library and the parts held by the view. The base fixture puts the shared state back to known
 * values before each test; a derived one adds full-screen mode and a desktop picture. Expectations
 * rest on argument positions in the recorded calls, so a change to a library signature has to be
 * followed here.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <thread>
#include <tuple>

#include "engine/FilterPresets.h"
#include "engine/FramePresentation.h"
#include "engine/FrameView.h"
#include "engine/ImageCapture.h"
#include "engine/PropertySet.h"
#include "engine/ScreenMessage.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/engine/FakeRuvoLibrary.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

using test::FakeRuvoLibrary;
using test::RecordedCall;

// The row pitch is set equal to the width, so one row is 64 pixels or 256 bytes, and a buffer
// address moves by whole multiples of kWidth per row.
constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 48;

// The settings, the surface and the fake library are reached through accessors that outlive a
// test. SetUp therefore assigns them anew; a setting that a new test changes and SetUp does not
// cover has to be put back by that test.
class FramePresentationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }

  void SetUp() override {
    FakeRuvoLibrary::Instance().Install();
    Calls().clear();
    // Tests choose a filter or a desktop percentage after this reset; doing so earlier would be
    // lost.
    FilterEffect() = FilterEffectState{};
    // This level appears in the blur call as 805, that is 720 + 85, unless a test or an argument
    // of the blit overrides it.
    FireworksProps().FireBlendMult = 85;
    DisplayMode() = kDisplayModeDialog;
    ScreenMetrics().ScreenWidthPx = ScreenMetrics().ScreenWidthLogical = 1280;
    ScreenMetrics().ScreenHeightPx = ScreenMetrics().ScreenHeightLogical = 1024;
    Monitors() = MonitorListRecord{};
    MultiMonitor() = 0;
    MessageSettings() = ScreenMessageSettings{};
    view_.resize(kWidth, kHeight);
    view_.show();
    SetUpSurface(0);
  }

  // Replaces the whole surface, so both buffers are zeroed and may move: addresses taken from an
  // earlier surface must not be compared after a second call. The surface holds a plain pointer to
  // view_, which lives only as long as the fixture.
  void SetUpSurface(int32_t vertOffset) {
    RenderSurface& surface = Surface();
    surface = RenderSurface{};
    surface.RenderTarget = &view_;
    surface.RenderWidth = surface.RowPitch = surface.Header.biWidth = kWidth;
    surface.RenderHeight = kHeight;
    surface.VertOffset = vertOffset;
    surface.FrameBuf.assign(kWidth * kHeight + 1, 0);
    surface.OutBuf.assign(kWidth * kHeight + 1, 0);
  }

  static std::vector<RecordedCall>& Calls() { return FakeRuvoLibrary::Instance().calls; }
  // Returns its own list, so a result taken before Calls().clear() stays usable afterwards.
  static std::vector<RecordedCall> CallsOf(const char* name) {
    return FakeRuvoLibrary::Instance().CallsOf(name);
  }

  test::TempConfigHome home_;
  FrameView view_;
};

TEST_F(FramePresentationTest, TheTrailTapsFollowTheVerticalOffset) {
  const int32_t row = 4 * 100;  // a row pitch of 100 pixels, in bytes
  // tap A, tap B, rows skipped, first row passed, for offsets -9..9.
  const std::tuple<int32_t, int32_t, int32_t, int32_t> expected[19] = {
      {row, 8 * row, 7, 0},   {row, 7 * row, 6, 0},   {row, 6 * row, 5, 0},
      {row, 5 * row, 4, 0},   {row, 4 * row, 3, 0},   {row, 3 * row, 2, 0},
      {row, 2 * row, 1, 0},   {row, row, 0, 0},       {row, 0, 0, 0},
      {-row, row, 0, 0},      {-row, 0, 0, 0},        {-row, -row, 0, 0},
      {-row, -2 * row, 1, 1}, {-row, -3 * row, 2, 2}, {-row, -4 * row, 3, 3},
      {-row, -5 * row, 4, 4}, {-row, -6 * row, 5, 5}, {-row, -7 * row, 6, 6},
      {-row, -8 * row, 7, 7},
  };
  // Offset v sits at index v + 9, which maps -9..9 onto 0..18. Each row of the table has to stay
  // in that order.
  for (int32_t v = -9; v <= 9; ++v) {
    const TrailTaps taps = TrailTapsFor(v, 100);
    EXPECT_EQ(std::make_tuple(taps.tapA, taps.tapB, taps.rowsSkipped, taps.firstRow),
              expected[v + 9])
        << v;
  }
}

TEST_F(FramePresentationTest, EveryVerticalOffsetKeepsTheBlurInsideTheFrame) {
  for (int32_t v = -9; v <= 9; ++v) {
    SetUpSurface(v);
    // The calls of the previous offset must go first, or the count of exactly one blur would fail
    // from the second round on.
    Calls().clear();
    ASSERT_TRUE(BlendBlitNonDX(-1, -1)) << v;
    const std::vector<RecordedCall> blurs = CallsOf("BlendPixelRGB32");
    ASSERT_EQ(blurs.size(), 1u) << v;
    const RecordedCall& blur = blurs[0];
    const TrailTaps taps = TrailTapsFor(v, kWidth);
    EXPECT_EQ(blur.Address(1), Surface().FrameBuf.data() + taps.firstRow * kWidth) << v;
    EXPECT_EQ(blur.Whole(2), kWidth);
    EXPECT_EQ(blur.Whole(3), kHeight - taps.rowsSkipped) << v;
    EXPECT_EQ(blur.Whole(4), 85 + 720);
    EXPECT_EQ(blur.Whole(5), taps.tapA);
    EXPECT_EQ(blur.Whole(6), taps.tapB);
    // The library blurs rows 1..height-2 of what it is given; every tap of
    // those rows must land on a row of the frame.
    const int64_t rows = blur.Whole(3);
    for (const int64_t tap : {blur.Whole(5), blur.Whole(6)}) {
      // Taps are byte distances and exact multiples of a row, so the division gives whole rows. At
      // v = -9, tap B is 2048 bytes: 2048 / 256 = 8 rows down. With 41 rows passed, the last
      // blurred row is 39, and 39 + 8 = 47 is just the last row of the frame. At v = 9 the first
      // blurred row is 7 + 1 = 8, and 8 - 8 = 0 is the first.
      const int64_t shift = tap / (4 * kWidth);
      EXPECT_GE(taps.firstRow + 1 + shift, 0) << v;
      EXPECT_LE(taps.firstRow + rows - 2 + shift, kHeight - 1) << v;
    }
  }
}

TEST_F(FramePresentationTest, AFilterBlursIntoTheOutputBufferWhichIsShown) {
  SelectFilterEffect(8, kFilterFromPreset);  // Film Negative: XOR 0xFFFFFF
  DisplayMode() = kDisplayModeHostPreview;
  ASSERT_TRUE(BlendBlitNonDX(-1, -1));
  const std::vector<RecordedCall> filters = CallsOf("BlendPixel32Filter");
  ASSERT_EQ(filters.size(), 1u);
  EXPECT_EQ(filters[0].Address(2), Surface().OutBuf.data());
  EXPECT_EQ(filters[0].Whole(8), kFilterXor);
  EXPECT_EQ(filters[0].Whole(9), 0xFFFFFF);
  ASSERT_EQ(view_.Parts().size(), 1u);
  EXPECT_EQ(view_.Parts()[0].pixels, Surface().OutBuf.data());
  EXPECT_EQ(view_.Parts()[0].destination, QRect(0, 0, kWidth, kHeight));
  // No desktop picture and no message outside the full-screen run.
  EXPECT_TRUE(CallsOf("PlotMessage").empty());
  EXPECT_TRUE(CallsOf("BlendPixelDeskRGB32Mask").empty());
}

TEST_F(FramePresentationTest, TheBlendLevelIsKeptWithinItsRange) {
  FireworksProps().FireBlendMult = 150;
  ASSERT_TRUE(BlendBlitNonDX(-1, -1));
  FireworksProps().FireBlendMult = -20;
  ASSERT_TRUE(BlendBlitNonDX(-1, -1));
  // A level passed as an argument wins over the stored one: 40 gives 760 although -20 is still
  // stored. An argument of -1 leaves the choice to the setting, where 150 is cut to 100 (820) and
  // -20 is raised to 0 (720).
  ASSERT_TRUE(BlendBlitNonDX(40, -1));
  const std::vector<RecordedCall> blurs = CallsOf("BlendPixelRGB32");
  ASSERT_EQ(blurs.size(), 3u);
  EXPECT_EQ(blurs[0].Whole(4), 820);
  EXPECT_EQ(blurs[1].Whole(4), 720);
  EXPECT_EQ(blurs[2].Whole(4), 760);
}

TEST_F(FramePresentationTest, FullScreenStretchesTheFrameAndRepeatsItOnTheExtraMonitors) {
  DisplayMode() = kDisplayModeFullScreen;
  // At 200 %: the monitors are placed in logical pixels.
  ScreenMetrics().ScreenWidthPx = 2560;
  ScreenMetrics().ScreenHeightPx = 2048;
  SelectFilterEffect(1, kFilterFromPreset);
  Monitors().MonitorCount = 1;
  Monitors().MonitorLeft = {1280};
  Monitors().MonitorTop = {0};
  Monitors().MonitorWidth = {1024};
  Monitors().MonitorHeight = {768};
  ASSERT_TRUE(BlendBlitNonDX(-1, -1));
  ASSERT_EQ(view_.Parts().size(), 2u);
  EXPECT_EQ(view_.Parts()[0].pixels, Surface().OutBuf.data());
  EXPECT_EQ(view_.Parts()[0].destination, QRect(0, 0, 1280, 1024));
  // The extra monitors show the blurred frame, without the filter.
  EXPECT_EQ(view_.Parts()[1].pixels, Surface().FrameBuf.data());
  EXPECT_EQ(view_.Parts()[1].destination, QRect(1280, 0, 1024, 768));
  // A nonzero value here turns the repetition off, although the monitor list still has its entry:
  // just the main part is left.
  MultiMonitor() = 1;
  ASSERT_TRUE(BlendBlitNonDX(-1, -1));
  EXPECT_EQ(view_.Parts().size(), 1u);
}

class DesktopFadeTest : public FramePresentationTest {
 protected:
  void SetUp() override {
    // The base has to run first, as it selects the dialog mode and clears the filter state; after
    // the lines below it would undo the full-screen mode.
    FramePresentationTest::SetUp();
    DisplayMode() = kDisplayModeFullScreen;
    QImage desktop(8, 6, QImage::Format_RGB32);
    desktop.fill(QColor(200, 100, 50));
    // The 8 x 6 picture is kept for the render size, so the snapshot has to be asked for with the
    // same width and height.
    KeepDesktopPicture(desktop, kWidth, kHeight);
  }
  // The desktop weight of each presented frame: 0 where the plain blur ran.
  std::vector<int64_t> Weights(int frames, int32_t weight = -1) {
    std::vector<int64_t> weights;
    for (int i = 0; i < frames; ++i) {
      // Clearing per frame means that checks made after Weights() see the calls of its last frame
      // only.
      Calls().clear();
      EXPECT_TRUE(BlendBlitNonDX(-1, weight));
      const std::vector<RecordedCall> blends = CallsOf("BlendPixelDeskRGB32Mask");
      // Argument 7 is the share of the fireworks, the complement to 255: a recorded 127 means a
      // desktop weight of 128.
      weights.push_back(blends.empty() ? 0 : 255 - blends[0].Whole(7));
    }
    return weights;
  }
};

TEST_F(DesktopFadeTest, TheRunStartsOnTheDesktopAndSinksToTheBlendLevel) {
  FilterEffect().desktopPercent = 40;
  FilterEffect().desktopFrames = 4;
  // Four falling weights for the four fade frames, then the level belonging to 40 % is held.
  EXPECT_EQ(Weights(7), (std::vector<int64_t>{239, 201, 155, 117, 103, 103, 103}));
  // The work copy is rescaled only when the weight changes.
  EXPECT_TRUE(CallsOf("MultDesktopIntensity").empty());
  const std::vector<RecordedCall> blends = CallsOf("BlendPixelDeskRGB32Mask");
  ASSERT_EQ(blends.size(), 1u);
  EXPECT_EQ(blends[0].Whole(4), kWidth);
  EXPECT_EQ(blends[0].Whole(5), kHeight);
  EXPECT_EQ(blends[0].Address(3), Surface().OutBuf.data());
  EXPECT_EQ(view_.Parts()[0].pixels, Surface().OutBuf.data());
}

TEST_F(DesktopFadeTest, WithoutABlendLevelTheFadeEndsOnThePureFireworks) {
  FilterEffect().desktopFrames = 30;
  const std::vector<int64_t> weights = Weights(33);
  EXPECT_EQ(weights.front(), 253);
  // Sorted when read backwards means that the weight never rises from one frame to the next.
  EXPECT_TRUE(std::is_sorted(weights.rbegin(), weights.rend()));
  EXPECT_GT(weights[29], 0);
  EXPECT_EQ(weights[30], 0);
  // Then the plain blur runs again and the frame buffer is shown.
  EXPECT_EQ(CallsOf("BlendPixelRGB32").size(), 1u);
  EXPECT_EQ(view_.Parts()[0].pixels, Surface().FrameBuf.data());
}

TEST_F(DesktopFadeTest, AFixedPercentageNeverWrapsTheColours) {
  FilterEffect().desktopPercent = 50;
  // 50 x 2.56 = 128. At 100 % the product is 256, one more than a colour weight can be, so it is
  // held at 255, as are the larger values below.
  EXPECT_EQ(Weights(3), (std::vector<int64_t>{128, 128, 128}));
  EXPECT_TRUE(CallsOf("MultDesktopIntensity").empty());  // scaled in the first frame only
  FilterEffect().desktopPercent = 150;
  EXPECT_EQ(Weights(1), (std::vector<int64_t>{255}));
  FilterEffect().desktopPercent = 100;
  EXPECT_EQ(Weights(1), (std::vector<int64_t>{255}));
  EXPECT_EQ(Weights(1, 400), (std::vector<int64_t>{255}));
}

TEST_F(DesktopFadeTest, StoredValuesFarOutsideTheirRangesStillGiveAWeightWithin0To255) {
  // 10,000,000 % x 2.56 lies far above 255, with or without a fade; the
  // product does not fit 32 bits.
  FilterEffect().desktopPercent = 10'000'000;
  EXPECT_EQ(Weights(2), (std::vector<int64_t>{255, 255}));
  FilterEffect().desktopFrames = 4;
  EXPECT_EQ(Weights(6), (std::vector<int64_t>(6, 255)));
  // A fade over -1 frames would divide 0 by 0: no cross-fade.
  EXPECT_EQ(DesktopFadeWeight(0, 50, -1), 0);
  FilterEffect().desktopPercent = 50;
  FilterEffect().desktopFrames = -1;
  EXPECT_EQ(Weights(2), (std::vector<int64_t>{0, 0}));
  // Fading out from a percentage far below 0: the steps before the last ask
  // for a weight beyond 32 bits and are skipped; the last one is 255.
  FilterEffect().desktopPercent = -2'147'483'600;
  FilterEffect().desktopFrames = 1;
  Calls().clear();
  FadeOutDisplay(16, 5);
  const std::vector<RecordedCall> blends = CallsOf("BlendPixelDeskRGB32Mask");
  ASSERT_EQ(blends.size(), 1u);
  EXPECT_EQ(blends[0].Whole(7), 0);
}

TEST_F(DesktopFadeTest, TheDesktopCopyIsScaledWhenTheWeightChanges) {
  FilterEffect().desktopPercent = 50;
  Calls().clear();
  // The weight argument replaces the stored percentage, which would have given 128.
  ASSERT_TRUE(BlendBlitNonDX(-1, 77));
  const std::vector<RecordedCall> scales = CallsOf("MultDesktopIntensity");
  ASSERT_EQ(scales.size(), 1u);
  // Three bytes per pixel: 64 x 48 x 3 = 9216 bytes.
  EXPECT_EQ(scales[0].Whole(2), kWidth * kHeight * 3);
  EXPECT_EQ(scales[0].Whole(3), 77);
  // The snapshot keeps the picture untouched in bytes and scales the copy in work, so repeated
  // weight changes do not add up. The equality checked at the end holds because the fake library
  // leaves the pixels alone; one that really scaled by 77 would make the two differ.
  const DesktopSnapshot* desktop = DesktopSnapshotFor(kWidth, kHeight);
  const std::vector<RecordedCall> blends = CallsOf("BlendPixelDeskRGB32Mask");
  ASSERT_EQ(blends.size(), 1u);
  // The library gets the desktop's top row: the last row stored.
  EXPECT_EQ(blends[0].Address(2), desktop->work.data() + (kHeight - 1) * kWidth * 3);
  // The picture was copied over the work copy before it was scaled.
  EXPECT_EQ(desktop->work, desktop->bytes);
}

TEST_F(DesktopFadeTest, WithoutADesktopPictureThereIsNoCrossFade) {
  KeepDesktopPicture(QImage(), kWidth, kHeight);
  FilterEffect().desktopPercent = 50;
  EXPECT_EQ(Weights(2), (std::vector<int64_t>{0, 0}));
  EXPECT_EQ(CallsOf("BlendPixelRGB32").size(), 1u);
  EXPECT_TRUE(CallsOf("MultDesktopIntensity").empty());
}

TEST_F(FramePresentationTest, FadeOutDimsHarderWithEveryStep) {
  FadeOutDisplay(16, 5);
  std::vector<int64_t> factors;
  for (const RecordedCall& call : CallsOf("BlendPixelRGB32")) factors.push_back(call.Whole(4));
  // Asserted, not just expected, because front() and back() of an empty list are undefined.
  ASSERT_EQ(factors.size(), 16u);
  EXPECT_EQ(factors.front(), 805);
  EXPECT_EQ(factors[1], 800);
  // Fifteen steps of 5 below the first: 805 - 75 = 730.
  EXPECT_EQ(factors.back(), 730);
  Calls().clear();
  FadeOutDisplay(20, 5);  // 100 > 90: the steps become 18
  // 90 / 5 = 18 steps, the last of which reaches 805 - 17 x 5 = 720, the bottom of the blur range.
  EXPECT_EQ(CallsOf("BlendPixelRGB32").size(), 18u);
}

TEST_F(FramePresentationTest, OnASlowDisplayTheFadeOutLeavesStepsOutButEndsWithTheLast) {
  // Sixteen frames of 40 ms each would take 0.64 s.
  SetVideoFrameHook([] { std::this_thread::sleep_for(std::chrono::milliseconds(40)); });
  FadeOutDisplay(16, 5);
  // Removed before the first assertion, since a failing ASSERT leaves the test at once and the
  // delay would carry over into later tests.
  SetVideoFrameHook({});
  std::vector<int64_t> factors;
  for (const RecordedCall& call : CallsOf("BlendPixelRGB32")) factors.push_back(call.Whole(4));
  ASSERT_GE(factors.size(), 2u);
  EXPECT_LT(factors.size(), 16u);
  EXPECT_EQ(factors.front(), 805);
  EXPECT_EQ(factors.back(), 730);
}

TEST_F(DesktopFadeTest, FadeOutBringsTheDesktopBackWhollyInTheLastStep) {
  FilterEffect().desktopPercent = 30;
  FadeOutDisplay(16, 5);
  std::vector<int64_t> weights;
  for (const RecordedCall& call : CallsOf("BlendPixelDeskRGB32Mask")) {
    weights.push_back(255 - call.Whole(7));
  }
  ASSERT_EQ(weights.size(), 16u);
  EXPECT_EQ(weights.front(), 88);  // 255 - 70 * 2.55 * 15 / 16, rounded
  // One sixteenth of the way is left: 255 - 178.5 / 16 = 243.84, rounded to 244.
  EXPECT_EQ(weights[14], 244);
  EXPECT_EQ(weights.back(), 255);
  EXPECT_TRUE(std::is_sorted(weights.begin(), weights.end()));
}

TEST_F(FramePresentationTest, TheMessageStartsWithTheSecondFullScreenFrame) {
  DisplayMode() = kDisplayModeFullScreen;
  MessageSettings().LockMessage = "Hello";
  MessageSettings().Adv_FontTOff = 5;
  ASSERT_TRUE(BlendBlitNonDX(-1, -1));
  EXPECT_TRUE(CallsOf("PlotMessage").empty());
  ASSERT_TRUE(BlendBlitNonDX(-1, -1));
  const std::vector<RecordedCall> plots = CallsOf("PlotMessage");
  ASSERT_EQ(plots.size(), 1u);
  const RecordedCall& plot = plots[0];
  // The vertical text offset is applied by moving the start address five rows down, not by
  // changing the points. That is why 5 is added to PointY in the bounds check below.
  EXPECT_EQ(plot.Address(1), Surface().FrameBuf.data() + 5 * kWidth);
  EXPECT_EQ(plot.Whole(2), kWidth);
  const MessagePointList& points = MessagePoints();
  EXPECT_EQ(plot.Whole(3), points.PointCount);
  // Keeps the loop below from passing on an empty or nearly empty point list.
  EXPECT_GT(points.PointCount, 10);
  for (int32_t i = 0; i < points.PointCount; ++i) {
    ASSERT_GE(points.PointX[i], 0);
    ASSERT_LT(points.PointX[i], kWidth);
    ASSERT_LT(5 + points.PointY[i], kHeight);
  }
}

TEST_F(FramePresentationTest, TheCursorIsHiddenAndRestoredStepByStep) {
  HideCursor();
  HideCursor();
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
  // Qt stacks override cursors, so two hides need two restores; after one the cursor is still
  // overridden.
  RestoreCursor();
  EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  RestoreCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FramePresentationTest, EveryPresentedFrameGoesToTheVideoWriter) {
  int frames = 0;
  SetVideoFrameHook([&] { ++frames; });
  ASSERT_TRUE(BlendBlitNonDX(-1, -1));
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(frames, 2);
  // Without the library the frame is abandoned: nothing shown or written.
  SetRuvoLibraryForTesting(nullptr);
  // Drops the parts left by the frames above; otherwise the check for an empty view could not tell
  // an abandoned frame from an old one.
  view_.ClearFrame();
  EXPECT_FALSE(BlendBlitNonDX(-1, -1));
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(view_.Parts().empty());
  // The hook refers to the local counter and must not outlive it.
  SetVideoFrameHook({});
}

}  // namespace
}  // namespace ruvo
