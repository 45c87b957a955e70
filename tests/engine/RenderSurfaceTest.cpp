/*
 * Checks how LoadDisplayProps turns a picture's size, the display mode and the stored settings
 * into the shared surface, pacing, message, sound and theme values. The tests write settings
 * first, then run the set-up on a picture and read the results back through global accessors, so a
 * changed setting is looked at only after another set-up. The references that Surface and
 * MessageSettings return stay bound to one shared object: after a later set-up, an earlier
 * reference shows the new values, and some tests rely on that.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "engine/DisplaySettings.h"
#include "engine/FrameView.h"
#include "engine/PropertySet.h"
#include "engine/RenderSurfaceSetup.h"
#include "engine/SoundSettings.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

class RenderSurfaceTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture is built. The pictures and dialogs are widgets, and Qt
  // needs its application object before a widget is created.
  static void SetUpTestSuite() { test::TestApplication(); }
  // These globals outlive a test, so the full-screen tests count on this reset to leave no mode
  // behind for the next one.
  void SetUp() override {
    DisplayMode() = kDisplayModeDialog;
    ScreenMetrics().ScreenWidthPx = 1280;
    ScreenMetrics().ScreenHeightPx = 1024;
    // Built after the metrics are in place. The full-screen tests expect the list to hold 800 by
    // 600 but not 1000 by 700.
    BuildResolutionList();
  }
  // Sets the surface up on a picture of the given size.
  const RenderSurface& SetUpOn(int width, int height, bool fixedView = false) {
    picture_.resize(width, height);
    // The picture needs its size before this call, because outside full screen the render size is
    // derived from it.
    LoadDisplayProps(&picture_, fixedView, 1.0f);
    return Surface();
  }

  // Declared before picture_, so it is built first and destroyed last. Each test gets a new one,
  // as googletest builds a fresh fixture per test.
  test::TempConfigHome home_;
  FrameView picture_;
};

TEST_F(RenderSurfaceTest, ThePictureGivesTheSizeRoundedUpAndIsWidenedToIt) {
  struct Case {
    int width, height;
    int32_t renderWidth, renderHeight, pictureWidth;
  };
  // Widths go up to the next multiple of 4: 318 gives 320 and 321 gives 324. A width of 10 would
  // give 12 but comes out as 16, and a height of 8 as 12, so very small pictures are raised to 16
  // by 12. Heights are not rounded: 13 stays 13.
  const Case cases[] = {{318, 200, 320, 200, 320},
                        {320, 240, 320, 240, 320},
                        {10, 8, 16, 12, 16},
                        {321, 13, 324, 13, 324}};
  for (const Case& c : cases) {
    const RenderSurface& s = SetUpOn(c.width, c.height);
    EXPECT_EQ(s.RenderWidth, c.renderWidth) << c.width;
    EXPECT_EQ(s.RenderHeight, c.renderHeight) << c.width;
    EXPECT_EQ(picture_.width(), c.pictureWidth) << c.width;
    EXPECT_EQ(s.RowPitch, c.renderWidth);
    EXPECT_EQ(s.DrawMaxX, c.renderWidth - 1);
    EXPECT_EQ(s.RenderTarget, &picture_);
    // The 32-bit top-down bitmap header and two black buffers of that size.
    EXPECT_EQ(s.Header.biSize, 40u);
    EXPECT_EQ(s.Header.biWidth, c.renderWidth);
    // A negative height in a bitmap header means that the first row in memory is the top one.
    EXPECT_EQ(s.Header.biHeight, -c.renderHeight);
    EXPECT_EQ(s.Header.biPlanes, 1);
    EXPECT_EQ(s.Header.biBitCount, 32);
    EXPECT_EQ(s.Header.biCompression, 0u);
    // Four bytes per pixel without row padding: 320 by 200 gives 256000.
    EXPECT_EQ(s.Header.biSizeImage, static_cast<uint32_t>(4 * c.renderWidth * c.renderHeight));
    // The buffers hold one element more than there are pixels, so 320 by 200 needs 64001.
    // Comparing whole vectors below checks the length and the zero fill together.
    const size_t elements = static_cast<size_t>(c.renderWidth) * c.renderHeight + 1;
    EXPECT_EQ(s.FrameBuf, std::vector<uint32_t>(elements, 0));
    EXPECT_EQ(s.OutBuf, std::vector<uint32_t>(elements, 0));
  }
}

TEST_F(RenderSurfaceTest, ALargerPictureOrAFrameSizeOfItsOwnGetsItsFrameStretchedOverIt) {
  struct Case {
    int width, height;
    QSize frameSize;  // empty: none of its own
    int32_t renderWidth, renderHeight;
    bool stretched;
  };
  // Without a frame size of its own, the longer side is held to 8192 and the other shrinks in
  // proportion: 20000 by 10000 is scaled by 0.4096 to 8192 by 4096. For 10 by 32767 the width
  // would shrink to about 2.5, yet it does not go below 16. A side of exactly 8192 is still drawn
  // unstretched.
  const Case cases[] = {
      {8192, 100, {}, 8192, 100, false},
      {32767, 32767, {}, 8192, 8192, true},  // two buffers of 256 MB, not of 4 GB
      {20000, 10000, {}, 8192, 4096, true},
      {10, 32767, {}, 16, 8192, true},
      {100, 75, {640, 480}, 640, 480, true},  // a video frame on a smaller preview
      {640, 480, {320, 240}, 320, 240, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // Set for every row, since picture_ is shared by them all, and before the set-up, which reads
    // it.
    picture_.SetFrameSize(c.frameSize);
    const RenderSurface& s = SetUpOn(c.width, c.height);
    EXPECT_EQ(s.RenderWidth, c.renderWidth);
    EXPECT_EQ(s.RenderHeight, c.renderHeight);
    EXPECT_EQ(s.StretchedOverTarget, c.stretched);
    EXPECT_EQ(s.FrameBuf.size(), static_cast<size_t>(c.renderWidth) * c.renderHeight + 1);
    // A stretched frame leaves the picture as it is.
    EXPECT_EQ(picture_.size(), QSize(c.width, c.height));
  }
  picture_.SetFrameSize({});
}

TEST_F(RenderSurfaceTest, TheCentreAndProjectionFollowTheSize) {
  EXPECT_EQ(SetUpOn(320, 13).CentreY, 6);  // 6.5 rounds to the even 6
  EXPECT_EQ(SetUpOn(320, 15).CentreY, 8);  // 7.5 rounds to the even 8
  WriteSetting("Advanced", "FocalLength", "2.5");
  const RenderSurface& s = SetUpOn(400, 300);
  EXPECT_EQ(s.CentreX, 200);
  EXPECT_EQ(s.CentreY, 150);
  EXPECT_FLOAT_EQ(s.FocalLength, 2.5f);
  // 437.5 is the focal length 2.5 times 175, a quarter of 400 + 300.
  EXPECT_FLOAT_EQ(s.ProjectionScale, 437.5f);
}

TEST_F(RenderSurfaceTest, TheVerticalOffsetMovesTheDrawingLimits) {
  struct Case {
    int32_t stored, offset, minY, maxY;
  };
  // On 100 rows an offset v puts the top limit at v - 1, but not above row 1, and the bottom limit
  // at 100 + v, but not below row 98. So 3 gives 2 and -3 gives 97, while 2 and -2 change nothing.
  // The stored value is first held to -9 to 9: 20 becomes 9, with a top limit of 8.
  const Case cases[] = {{5, 5, 4, 98},   {-5, -5, 1, 95}, {2, 2, 1, 98},
                        {-2, -2, 1, 98}, {0, 0, 1, 98},   {3, 3, 2, 98},
                        {-3, -3, 1, 97}, {20, 9, 8, 98},  {-20, -9, 1, 91}};
  for (const Case& c : cases) {
    WriteSetting("DirectX", "DX_VertOffset", c.stored);
    const RenderSurface& s = SetUpOn(100, 100);
    EXPECT_EQ(s.VertOffset, c.offset) << c.stored;
    EXPECT_EQ(s.DrawMinY, c.minY) << c.stored;
    EXPECT_EQ(s.DrawMaxY, c.maxY) << c.stored;
  }
}

TEST_F(RenderSurfaceTest, FocalLengthAndPacingAreBounded) {
  WriteSetting("Advanced", "FocalLength", 0);
  WriteSetting("Advanced", "Adv_TimeDelay", 35);
  // The focal length is held to 0.01 to 10, so a stored 0 does not make it zero. The same call
  // fills Pacing, which is why the delay is read after it.
  EXPECT_FLOAT_EQ(SetUpOn(100, 100).FocalLength, 0.01f);
  EXPECT_EQ(Pacing().FrameDelayMs, 35);
  WriteSetting("Advanced", "FocalLength", 50);
  EXPECT_FLOAT_EQ(SetUpOn(100, 100).FocalLength, 10.0f);
  // Fixed views use 1 and 20 ms whatever is stored.
  EXPECT_FLOAT_EQ(SetUpOn(100, 100, true).FocalLength, 1.0f);
  // The stored 35 is still in place, so 20 can only come from the fixed view.
  EXPECT_EQ(Pacing().FrameDelayMs, 20);
}

TEST_F(RenderSurfaceTest, TheThemeBudgetAndParticleMultiplierComeWithThemeCycling) {
  struct Case {
    const char* cycling;
    int32_t stored;
    int32_t budget;
  };
  WriteSetting("Advanced", "Adv_PerfMult", "2.5");
  // With cycling on, positive budgets are held to 100 to 30000, while 0 and -7 pass unchanged: the
  // lower bound must not be applied to them. With cycling off, the stored 7500 is ignored and the
  // budget is 0.
  const Case cases[] = {{"1", 50, 100}, {"1", 40000, 30000}, {"1", 0, 0},
                        {"1", -7, -7},  {"1", 7500, 7500},   {"0", 7500, 0}};
  for (const Case& c : cases) {
    WriteSetting("Advanced", "Adv_RaduCycle", c.cycling);
    WriteSetting("Advanced", "Adv_EffectFPC", c.stored);
    SetUpOn(100, 100);
    EXPECT_EQ(ThemeFrameLimit(), c.budget) << c.cycling << " " << c.stored;
    EXPECT_FLOAT_EQ(PerfMult(), std::string(c.cycling) == "1" ? 2.5f : 1.0f);
  }
}

TEST_F(RenderSurfaceTest, TheMessageSettingsAreBounded) {
  // Blanks are trimmed before the cut to 100 characters. Cutting first would spend two places on
  // the leading blanks and leave 98 letters.
  WriteSetting("Advanced", "LockMessage", "  " + std::string(150, 'x') + "  ");
  WriteSetting("Advanced", "Adv_FontSize", 8);
  WriteSetting("Advanced", "Adv_FontHueV", 400);
  WriteSetting("Advanced", "Adv_FontName", "");
  WriteSetting("Advanced", "Adv_FontTOff", -4);
  SetUpOn(100, 100);
  const ScreenMessageSettings& m = MessageSettings();
  EXPECT_EQ(m.LockMessage, std::string(100, 'x'));
  EXPECT_EQ(m.Adv_FontSize, 10);
  // The hue is clamped, not wrapped round: 400 gives 359 rather than 40.
  EXPECT_EQ(m.Adv_FontHueV, 359);
  EXPECT_EQ(m.Adv_FontName, "Arial");
  EXPECT_EQ(m.Adv_FontTOff, 0);
  WriteSetting("Advanced", "Adv_FontSize", 99);
  WriteSetting("Advanced", "LockMessage", "  Good night  ");
  WriteSetting("Advanced", "Adv_FontTOff", 2147483647);
  SetUpOn(100, 100);
  EXPECT_EQ(m.Adv_FontSize, 60);
  EXPECT_EQ(m.LockMessage, "Good night");
  // The largest int is brought down to 99, the last row of this 100-row picture.
  EXPECT_EQ(m.Adv_FontTOff, 99);
}

TEST_F(RenderSurfaceTest, TheSoundSettingsAreLoaded) {
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  SetUpOn(100, 100);
  EXPECT_TRUE(EngineSoundSettings().soundsOn);
  // The off case comes second, so a flag left over from the first load would be noticed.
  WriteSetting("SoundFX", "SoundFX_ON", "0");
  SetUpOn(100, 100);
  EXPECT_FALSE(EngineSoundSettings().soundsOn);
}

TEST_F(RenderSurfaceTest, FullScreenRendersAtTheStoredSizeWhenTheListHoldsIt) {
  DisplayMode() = kDisplayModeFullScreen;
  WriteSetting("DirectX", "DX_WinWidth", 800);
  WriteSetting("DirectX", "DX_WinHeight", 600);
  const RenderSurface& s = SetUpOn(10, 10);
  EXPECT_EQ(s.RenderWidth, 800);
  EXPECT_EQ(s.RenderHeight, 600);
  // The 10 by 10 picture is resized to the stored size, the reverse of dialog mode, where the
  // picture gives the size.
  EXPECT_EQ(picture_.size(), QSize(800, 600));
  WriteSetting("DirectX", "DX_WinWidth", 1000);
  WriteSetting("DirectX", "DX_WinHeight", 700);
  SetUpOn(10, 10);
  // 1000 by 700 is not in the list, so the screen size from SetUp is used. The reference s shows
  // it because it refers to the shared surface.
  EXPECT_EQ(s.RenderWidth, 1280);
  EXPECT_EQ(s.RenderHeight, 1024);
}

TEST_F(RenderSurfaceTest, AnyStoredSizeGivesABoundedRunSizeThatTheSurfaceUses) {
  DisplayMode() = kDisplayModeFullScreen;
  struct Case {
    const char* width;
    const char* height;
    int32_t runWidth, runHeight;
  };
  // The values are stored as text, so unreadable numbers and ones beyond the int range take the
  // same path as real sizes. Whatever is not in the list ends at the screen size.
  const Case cases[] = {{"800", "600", 800, 600},
                        {"100000", "100000", 1280, 1024},
                        {"2147483647", "2147483647", 1280, 1024},
                        {"0", "0", 1280, 1024},
                        {"-800", "-600", 1280, 1024},
                        {"wide", "tall", 1280, 1024},
                        {"1e30", "-1e30", 1280, 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    WriteSetting("DirectX", "DX_WinWidth", c.width);
    WriteSetting("DirectX", "DX_WinHeight", c.height);
    // Starting from zero makes the test fail if the call leaves an output unset.
    int32_t width = 0;
    int32_t height = 0;
    FullScreenRenderSize(width, height);
    EXPECT_EQ(width, c.runWidth);
    EXPECT_EQ(height, c.runHeight);
    // The desktop snapshot is taken at this size: the surface must agree.
    const RenderSurface& s = SetUpOn(10, 10);
    EXPECT_EQ(s.RenderWidth, width);
    EXPECT_EQ(s.RenderHeight, height);
  }
}

TEST_F(RenderSurfaceTest, DialogAndVideoPicturesTakeTheDialogsOffsetAndBlendLevel) {
  WriteSetting("DirectX", "DX_VertOffset", -2);
  QWidget dialog;
  dialog.setObjectName("frmProps");
  auto* offset = new QComboBox(&dialog);
  offset->setObjectName("cboVertOffset");
  offset->addItems({"-9", "3"});
  // Entry 1 is "3", which differs from its index and from the stored -2, so the result shows which
  // source was read.
  offset->setCurrentIndex(1);
  auto* blend = new QLineEdit("95.5", &dialog);
  blend->setObjectName("txtBlendMult");
  auto* picture = new FrameView(&dialog);
  picture->resize(100, 100);
  // Cleared so that the 96 below, rounded from 95.5, can only come from the text field.
  FireworksProps().FireBlendMult = 0;
  LoadDisplayProps(picture, false, 1.0f);
  EXPECT_EQ(Surface().VertOffset, 3);
  EXPECT_EQ(FireworksProps().FireBlendMult, 96);

  QWidget video;
  video.setObjectName("frmVideo");
  auto* recording = new FrameView(&video);
  recording->resize(100, 100);
  // Changed in the dialog, not in the video window. The video set-up must therefore find the open
  // dialog's controls, and it holds 300 to 100.
  blend->setText("300");
  LoadDisplayProps(recording, false, 1.0f);
  EXPECT_EQ(Surface().VertOffset, 3);
  EXPECT_EQ(FireworksProps().FireBlendMult, 100);

  // The saver's picture and other windows keep the stored offset.
  QWidget saver;
  saver.setObjectName("frmSaver");
  auto* screen = new FrameView(&saver);
  screen->setObjectName("picScreen");
  screen->resize(100, 100);
  LoadDisplayProps(screen, false, 1.0f);
  EXPECT_EQ(Surface().VertOffset, -2);
}

TEST_F(RenderSurfaceTest, AViewLetsGoOfTheFramesOfTheBuffersItReplaces) {
  SetUpOn(100, 100);
  // The part points straight into the frame buffer. The next set-up replaces that buffer although
  // it is called for another view, so a part kept here would point to freed memory.
  picture_.ShowFrame({{Surface().FrameBuf.data(), 100, 100, QRect(0, 0, 100, 100)}});
  FrameView other;
  other.resize(50, 50);
  LoadDisplayProps(&other, false, 1.0f);
  EXPECT_TRUE(picture_.Parts().empty());
}

}  // namespace
}  // namespace ruvo
