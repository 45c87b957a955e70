/*
 * Runs the credits window, a scrolling roll of text over an animated star field, and checks its
 * layout, animation, mouse input and closing. Run takes a window from FormLet and Load through the
 * modal loop, and hands each presented frame to a callback that samples the state and finally
 * closes the window. One test needs the real library, because the stars must actually move; others
 * install the fake one and read the recorded calls. The stop flag, the trail level, the pacing and
 * the render surface are shared by the process and not owned by the window.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/FramePresentation.h"
#include "engine/LibraryBinding.h"
#include "engine/PropertySet.h"
#include "engine/RenderSurfaceSetup.h"
#include "info/AboutWindow.h"
#include "info/CreditsWindow.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/ValueHelpers.h"
#include "tests/engine/FakeRuvoLibrary.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

using test::FakeRuvoLibrary;

class CreditsWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }

  // Closing a window leaves the stop flag set, so it is cleared for the next one. The fixed seed
  // gives each test the same starting point for random values.
  void SetUp() override {
    StopFlag() = false;
    DisplayMode() = kDisplayModeDialog;
    InitRandomTableSeeded(7);
  }
  void TearDown() override { SetVideoFrameHook({}); }

  // Opens the window as the About window does and shows it modally;
  // onFrame runs after every presented frame with its number (from 1).
  void Run(CreditsWindow& window, int32_t stars, float speed, float scrollStep,
           const std::function<void(int)>& onFrame, bool paced = true) {
    // The credit lines are handed over before Load, which prints them into the roll.
    window.FormLet(stars, speed, scrollStep, BuildCreditLines());
    window.Load();
    LoadDisplayProps(window.picField(), true, 1.0f);
    // Set after LoadDisplayProps and before the loop starts. Without a frame delay, the 200 frames
    // of the roll test need not wait for their time.
    if (!paced) Pacing().FrameDelayMs = 0;
    int frames = 0;
    SetVideoFrameHook([&] { onFrame(++frames); });
    // A window whose animation never presents a frame still closes.
    QTimer::singleShot(5000, &window, &CreditsWindow::cmdDismiss_Click);
    window.exec();
    // The hook refers to the local counter and to onFrame, so it must be gone before Run returns.
    SetVideoFrameHook({});
    // Tells a window that animated from one that only the five-second timer closed. A failure here
    // ends Run but not the calling test.
    ASSERT_GT(frames, 0);
  }

  // Sends one single event, so a double-click can be tested without the press that normally comes
  // before it.
  static void Press(QWidget* widget, QEvent::Type type, Qt::MouseButton button) {
    QMouseEvent event(type, QPointF(20, 20), widget->mapToGlobal(QPointF(20, 20)), button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
  }

  test::TempConfigHome home_;
};

TEST_F(CreditsWindowTest, LoadPrintsTheTitleBlockAndTheCreditLinesIntoTheRoll) {
  CreditsWindow window;
  EXPECT_EQ(window.objectName(), "frmCredits");
  EXPECT_TRUE(window.windowTitle().isEmpty());
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window.picField()->objectName(), "picField");
  EXPECT_EQ(window.picFrame()->objectName(), "picFrame");
  EXPECT_EQ(window.picCredits()->objectName(), "picCredits");
  EXPECT_EQ(window.picCredits()->parentWidget(), window.picFrame());
  EXPECT_EQ(window.cmdDismiss()->text(), "OK");
  EXPECT_TRUE(window.cmdDismiss()->isDefault());
  // The design client area, 6225 x 4665 twips at 15 twips per pixel.
  EXPECT_EQ(window.width(), 415);
  EXPECT_EQ(window.height(), 311);

  // Taken before Load, so that the growth of the roll can be compared with what was printed.
  const int rollBefore = window.picCredits()->height();
  window.FormLet(1200, 0.005f, 1.0f, BuildCreditLines());
  window.Load();

  // The three closing lines follow the About window's 18.
  const CreditLines& credits = window.Credits();
  ASSERT_EQ(credits.size(), 21);
  EXPECT_EQ(credits[17], CopyrightNotice());
  EXPECT_EQ(credits[18], " ");
  EXPECT_EQ(credits[19], " Product designed and developed");
  EXPECT_EQ(credits[20], " in the United States of America.");
  // The roll prints 32 characters of a heading and 40 of a detail line:
  // every line of the About window's, the copyright notice among them,
  // shows whole.
  for (const QString& line : credits) {
    // The indent is left out of the count: "     B-Splines, World Rotation" has 25 characters
    // after trimming, against a limit of 40.
    EXPECT_LE(line.trimmed().size(), line.startsWith(' ') ? 40 : 32) << line.toStdString();
  }

  // 6 title lines, 6 headings with an empty line before each, 15 details;
  // the roll grew by exactly what the print position advanced.
  const float printed = window.PrintPosition() - 10;
  // 27 stands for the 6 title lines and the 21 credit lines, so the print position must advance by
  // more than 10 for each on average. The 10 subtracted above is where printing starts.
  EXPECT_GT(printed, 27 * 10.0f);
  EXPECT_NEAR(window.picCredits()->height(), rollBefore + printed, 1.0);

  // The panel holds the copyright line and is centred; never below 260 pixels.
  EXPECT_GE(window.picFrame()->width(), 260);
  // With the roll as wide as the panel, text centred in the roll is centred in the panel too.
  EXPECT_EQ(window.picCredits()->width(), window.picFrame()->width());
  EXPECT_NEAR(window.picFrame()->x(), (window.width() - window.picFrame()->width()) / 2.0, 1.0);

  // The title is printed centred in pale green, the details in pale blue.
  const QImage roll = window.picCredits()->grab().toImage();
  // Counts pixels that have exactly the expected colour. Glyph edges blended with the background
  // do not match, so the test asks for more than 50 and not for an exact number.
  int green = 0, blue = 0;
  for (int y = 0; y < roll.height(); ++y) {
    for (int x = 0; x < roll.width(); ++x) {
      const QRgb p = roll.pixel(x, y) & 0xFFFFFF;
      green += p == 0x60FFB0;
      blue += p == 0x80E0FF;
    }
  }
  EXPECT_GT(green, 50);
  EXPECT_GT(blue, 50);
}

TEST_F(CreditsWindowTest, TheLayoutFollowsTheWindowSizeButNotBelowItsMinimum) {
  CreditsWindow window;
  window.FormLet(1200, 0.005f, 1.0f, BuildCreditLines());
  window.Load();
  // For a height of 400 the panel starts at 45 and is 310 high, which leaves the same 45 below it:
  // 45 + 310 + 45 = 400.
  window.SetPlacement(QRect(10, 20, 600, 400));
  EXPECT_EQ(window.geometry(), QRect(10, 20, 600, 400));
  EXPECT_EQ(window.picField()->geometry(), QRect(0, 0, 600, 400));
  EXPECT_EQ(window.picFrame()->y(), 45);
  EXPECT_EQ(window.picFrame()->height(), 310);
  EXPECT_NEAR(window.picFrame()->x(), (600 - window.picFrame()->width()) / 2.0, 1.0);
  // The roll starts again 10 pixels above the panel's lower edge.
  EXPECT_EQ(window.RollTop(), 300.0f);
  // The widget's whole-pixel position has to follow the fractional RollTop, here 310 - 10 = 300.
  EXPECT_EQ(window.picCredits()->y(), 300);
  // The button's top is 1.25 button heights above the window's lower edge, which leaves a quarter
  // of its height free below it.
  EXPECT_NEAR(window.cmdDismiss()->y(), 400 - 1.25 * window.cmdDismiss()->height(), 1.0);
  EXPECT_NEAR(window.cmdDismiss()->x(), (600 - window.cmdDismiss()->width()) / 2.0, 1.0);

  // First the width is too small, then the height, each with the other side large enough. Either
  // one alone must leave the layout at its last size of 600 x 400.
  window.SetPlacement(QRect(10, 20, 239, 300));
  EXPECT_EQ(window.picField()->geometry(), QRect(0, 0, 600, 400));
  window.SetPlacement(QRect(10, 20, 300, 159));
  EXPECT_EQ(window.picField()->geometry(), QRect(0, 0, 600, 400));
}

// Needs the real library, since the test compares star positions between neighbouring frames.
TEST_F(CreditsWindowTest, TheLibraryMovesAndDrawsTheStarsEveryFrame) {
  const RuvoLibraryFunctions* library = RuvoLibrary();
  ASSERT_NE(library, nullptr) << "libRuvoM6.so not found on LD_LIBRARY_PATH";
  library->InitRandomArray();
  CreditsWindow window;
  std::vector<std::vector<CreditStar>> stars;
  std::vector<float> hues;
  std::vector<int32_t> trailLevels;
  bool lit = false;
  Run(window, 1200, 0.005f, 1.0f, [&](int frame) {
    // Stores a copy for each frame. The window's own list is empty once it has closed, so it could
    // not be read after Run.
    stars.push_back(window.Stars());
    hues.push_back(window.HuePosition());
    trailLevels.push_back(FireworksProps().FireBlendMult);
    const std::vector<uint32_t>& buffer = Surface().FrameBuf;
    // Stays true once set, so a single non-zero pixel in one of the frames is enough.
    lit = lit || std::any_of(buffer.begin(), buffer.end(), [](uint32_t p) { return p != 0; });
    if (frame == 2) Press(window.picField(), QEvent::MouseButtonPress, Qt::RightButton);
    if (frame == 5) window.cmdDismiss()->click();
  });

  ASSERT_EQ(stars.size(), 5u);
  for (size_t k = 1; k < stars.size(); ++k) {
    ASSERT_EQ(stars[k].size(), 1200u);
    EXPECT_FLOAT_EQ(hues[k] - hues[k - 1], 16.0f);
    // Every star comes nearer by the speed, but the few born again.
    int nearer = 0;
    for (size_t i = 0; i < stars[k].size(); ++i) {
      // A star counts if its z fell by the speed of 0.005 within 1e-5. One that is born again gets
      // a new depth and drops out; more than 1150 of 1200 leaves room for at most 49 of those per
      // frame.
      nearer += std::fabs(stars[k - 1][i].z - stars[k][i].z - 0.005f) < 1e-5f;
    }
    EXPECT_GT(nearer, 1150) << "frame " << k + 1;
  }
  EXPECT_TRUE(lit);
  // The trails start at level 96; the right button lengthened them.
  EXPECT_EQ(trailLevels.front(), 96);
  EXPECT_EQ(trailLevels.back(), 97);
  // OK ended the animation through the stop flag and closed the window.
  EXPECT_TRUE(StopFlag());
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.Stars().empty());
}

// The three cases lie inside, below and above the limits, which gives the ranges 10 to 2000 stars,
// 0.0025 to 0.25 for the speed and 0.5 to 10 for the scroll step.
TEST_F(CreditsWindowTest, StarsAreSeededAndTheValuesBoundedWhenTheAnimationStarts) {
  struct Case {
    int32_t stars;
    float speed, scrollStep;
    int32_t boundedStars;
    float boundedSpeed, boundedStep;
  };
  const Case cases[] = {
      {1200, 0.005f, 1.0f, 1200, 0.005f, 1.0f},
      {5, 0.0f, 0.1f, 10, 0.0025f, 0.5f},
      {5000, 1.0f, 20.0f, 2000, 0.25f, 10.0f},
  };
  FakeRuvoLibrary& fake = FakeRuvoLibrary::Instance();
  fake.Install();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    // The fake is shared by the cases, so its record is emptied to make the call counts below
    // belong to one window.
    fake.calls.clear();
    StopFlag() = false;
    CreditsWindow window;
    std::vector<float> rollTops;
    std::vector<CreditStar> seeded;
    std::vector<int32_t> colours;
    float hue = 0, angle = 0;
    Run(window, c.stars, c.speed, c.scrollStep, [&](int frame) {
      rollTops.push_back(window.RollTop());
      // The seeded values are read at the first frame, since the star list is gone after closing.
      if (frame == 1) {
        seeded = window.Stars();
        colours = window.StarColours();
        hue = window.HuePosition();
        angle = window.DriftAngle();
      }
      if (frame == 3) window.cmdDismiss()->click();
    });

    ASSERT_EQ(seeded.size(), static_cast<size_t>(c.boundedStars));
    for (const CreditStar& star : seeded) {
      // The ranges are half open: -1 and 0.1 may occur, while 1 may not.
      EXPECT_TRUE(star.x >= -1 && star.x < 1 && star.y >= -1 && star.y < 1);
      EXPECT_TRUE(star.z >= 0.1f && star.z < 1.0f);
      EXPECT_EQ(star.dx, 0.0f);
      EXPECT_EQ(star.dy, 0.005f);
    }
    // The colours are whole numbers, so the hue of 43253.76 appears as 43254.
    EXPECT_TRUE(std::all_of(colours.begin(), colours.end(), [](int32_t v) { return v == 43254; }));
    EXPECT_EQ(hue, 43253.76f);
    EXPECT_EQ(angle, 1.5707964f);
    ASSERT_EQ(rollTops.size(), 3u);
    // The roll moves upwards, so its top falls by one step between frames 2 and 3. The bounded
    // step counts: 0.1 was passed in the second case, but 0.5 is expected.
    EXPECT_FLOAT_EQ(rollTops[1] - rollTops[2], c.boundedStep);

    // The colour table is built once, then one star frame per presented frame.
    const auto tables = fake.CallsOf("CalcHueConeBrightness");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].Whole(3), 1);
    EXPECT_EQ(tables[0].Whole(4), 100);
    EXPECT_EQ(tables[0].Whole(5), 0);
    EXPECT_EQ(tables[0].Whole(6), 100);
    EXPECT_EQ(tables[0].Whole(7), 90);
    const auto frames = fake.CallsOf("DisplayCreditsVelnor");
    ASSERT_EQ(frames.size(), 3u);
    const RenderSurface& surface = Surface();
    // The library gets the middle of the field as the centre of the star field, together with the
    // measures of the surface.
    EXPECT_EQ(frames[0].Whole(1), window.picField()->width() / 2);
    EXPECT_EQ(frames[0].Whole(2), window.picField()->height() / 2);
    EXPECT_EQ(frames[0].Whole(3), surface.RenderWidth);
    EXPECT_EQ(frames[0].Whole(4), surface.RowPitch);
    EXPECT_EQ(frames[0].Whole(5), surface.DrawMaxY);
    // Compares the address itself: the library must draw straight into the frame buffer and not
    // into a copy.
    EXPECT_EQ(frames[0].Address(6), surface.FrameBuf.data());
    EXPECT_EQ(frames[0].Whole(8), c.boundedStars);
    EXPECT_FLOAT_EQ(static_cast<float>(frames[0].Real(11)), c.boundedSpeed);
  }
}

// At 10 pixels a frame, 200 frames move the roll by up to 2000 pixels, enough for it to leave the
// panel and start again. The last argument turns the pacing off.
TEST_F(CreditsWindowTest, TheRollStartsAgainAtTheBottomOnceItHasLeftThePanel) {
  FakeRuvoLibrary::Instance().Install();
  CreditsWindow window;
  std::vector<float> tops;
  Run(
      window, 100, 0.005f, 10.0f,
      [&](int frame) {
        tops.push_back(window.RollTop());
        if (frame == 200) window.cmdDismiss()->click();
      },
      false);
  const float rollHeight = static_cast<float>(window.picCredits()->height());
  const float restart = static_cast<float>(window.picFrame()->height() - 10);
  EXPECT_EQ(tops.front(), restart);
  // Looks for the first frame whose top is not above the one before, which is where the roll
  // started again.
  size_t wrap = 1;
  while (wrap < tops.size() && tops[wrap] < tops[wrap - 1]) ++wrap;
  // If the roll never started again, wrap equals the number of frames and tops[wrap] would lie
  // past the end.
  ASSERT_LT(wrap, tops.size());
  EXPECT_EQ(tops[wrap], restart);
  // Only the frame after the roll's lower edge passed the panel's top.
  EXPECT_LT(tops[wrap - 1], -rollHeight);
  // A top of exactly minus the roll's height does not yet restart it. With a roll 400 high, -400
  // is still followed by -410, and only then comes the restart.
  EXPECT_GE(tops[wrap - 2], -rollHeight);
}

// Left lowers the level and right raises it, within 0 to 100. The middle button and a double-click
// event change nothing. No loop runs, since the press handler works on the shared level directly.
TEST_F(CreditsWindowTest, TheMouseButtonsStepTheTrailLevelWithinItsRange) {
  struct Case {
    int32_t level;
    QEvent::Type type;
    Qt::MouseButton button;
    int32_t expected;
  };
  const Case cases[] = {
      {96, QEvent::MouseButtonPress, Qt::LeftButton, 95},
      {0, QEvent::MouseButtonPress, Qt::LeftButton, 0},
      {96, QEvent::MouseButtonPress, Qt::RightButton, 97},
      {100, QEvent::MouseButtonPress, Qt::RightButton, 100},
      {50, QEvent::MouseButtonPress, Qt::MiddleButton, 50},
      {50, QEvent::MouseButtonDblClick, Qt::LeftButton, 50},
  };
  CreditsWindow window;
  for (const Case& c : cases) {
    FireworksProps().FireBlendMult = c.level;
    Press(window.picField(), c.type, c.button);
    EXPECT_EQ(FireworksProps().FireBlendMult, c.expected) << c.level << " " << c.button;
  }
}

// The window is closed from inside its second frame, and the last frame number seen must stay 2,
// so the animation stops without presenting another frame.
TEST_F(CreditsWindowTest, EveryWayOfClosingSetsTheStopFlag) {
  struct Case {
    const char* name;
    std::function<void(CreditsWindow&)> close;
  };
  const Case cases[] = {
      {"OK", [](CreditsWindow& w) { w.cmdDismiss()->click(); }},
      {"Esc",
       [](CreditsWindow& w) {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QCoreApplication::sendEvent(&w, &key);
       }},
      {"Enter",
       [](CreditsWindow& w) {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
         QCoreApplication::sendEvent(&w, &key);
       }},
      {"close", [](CreditsWindow& w) { w.close(); }},
  };
  FakeRuvoLibrary::Instance().Install();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, because the one before left it set and would make the check after Run
    // meaningless.
    StopFlag() = false;
    CreditsWindow window;
    int lastFrame = 0;
    Run(window, 100, 0.005f, 1.0f, [&](int frame) {
      lastFrame = frame;
      if (frame == 2) c.close(window);
    });
    EXPECT_EQ(lastFrame, 2);
    EXPECT_TRUE(StopFlag());
    EXPECT_FALSE(window.isVisible());
  }
}

}  // namespace
}  // namespace ruvo
