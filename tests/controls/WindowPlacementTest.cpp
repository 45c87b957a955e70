// Window placement in section "General\<word>".
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "controls/WindowPlacement.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

constexpr std::string_view kSection = "General\\Advanced";

class WindowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApplication();
    // Sets 15 twips to the pixel and a screen of 800 x 600. The positions and stored digits
    // expected below are worked out from these values, not from the real screen, and TearDown
    // resets them because they are shared by all tests.
    ScreenMetrics() = {15, 15, 800 * 15, 600 * 15, 800, 600};
  }
  void TearDown() override { ScreenMetrics() = {}; }

  // The "-" stands for a value that is not stored, so it can't be mistaken for an empty one.
  static std::string Stored(std::string_view name) { return ReadSettingRaw(kSection, name, "-"); }

  test::TempConfigHome config;
};

TEST_F(WindowPlacementTest, NothingStoredCentresOnThePrimaryScreen) {
  QWidget window;
  window.setFixedSize(300, 200);
  RestoreFormPlacement(window, kSection);
  // (800 - 300) / 2 = 250 and (600 - 200) / 2 = 200.
  EXPECT_EQ(window.pos(), QPoint(250, 200));
}

TEST_F(WindowPlacementTest, CentringUsesTheRecordedScreenSize) {
  ScreenMetrics() = {12, 12, 1000 * 12, 700 * 12, 1000, 700};
  QWidget window;
  window.setFixedSize(301, 200);
  CenterForm(window);
  // (12000 - 3612) / 2 = 4194 twips: 349.5 pixels, halves to even.
  EXPECT_EQ(window.pos(), QPoint(350, 250));
}

TEST_F(WindowPlacementTest, SaveWritesStateAndTwentyDigits) {
  QWidget window;
  window.setFixedSize(550, 400);
  window.move(100, 20);
  SaveFormPlacement(window, kSection);
  EXPECT_EQ(Stored("WindowState"), "0");
  // Four fields of five digits in twips: left 100 * 15 = 01500, top 20 * 15 = 00300, width 550 *
  // 15 = 08250, height 400 * 15 = 06000.
  EXPECT_EQ(Stored("WindowSize"), "01500003000825006000");
}

TEST_F(WindowPlacementTest, OffScreenAndOversizedFieldsKeepTheFormat) {
  QWidget window;
  window.resize(7000, 100);
  window.move(-40, -1);
  SaveFormPlacement(window, kSection);
  // The negative left and top become 00000. The width of 7000 * 15 = 105000 does not fit five
  // digits and becomes 99999.
  EXPECT_EQ(Stored("WindowSize"), "00000000009999901500");
}

// Fields that read beyond what five digits hold, from a hand-edited or
// hostile file, are taken at the format's ends; a window placed beyond the
// 32-bit twips range is saved at the largest field.
TEST_F(WindowPlacementTest, FieldsBeyondTheFormatAreTakenAtItsEnds) {
  struct Case {
    const char* stored;
    QRect restored;
    const char* saved;
  };
  // The first text splits into 1e308, 1e308, 08500 and 08520. The width of 8500 / 15 = 566.7
  // pixels rounds to 567, which saves as 08505. In the second text the negative position and
  // height read as zero.
  const Case cases[] = {
      // 99999 twips are 6666.6 pixels; 6667 pixels save as 100005, beyond the field.
      {"1e3081e3080850008520", QRect(6667, 6667, 567, 568), "99999999990850508520"},
      {"-9999-1e3001500-1e99", QRect(0, 0, 100, 10), "00000000000150000150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    WriteSetting(kSection, "WindowState", "0");
    WriteSetting(kSection, "WindowSize", c.stored);
    QWidget window;
    // Keeps the window sizable and gives the height that reads as zero a floor of 10 pixels, saved
    // as 00150.
    window.setMinimumSize(10, 10);
    RestoreFormPlacement(window, kSection);
    EXPECT_EQ(window.geometry(), c.restored);
    SaveFormPlacement(window, kSection);
    EXPECT_EQ(Stored("WindowSize"), c.saved);
  }
  QWidget far;
  far.setFixedSize(200, 100);
  far.move(2147400000, -2147400000);
  SaveFormPlacement(far, kSection);
  EXPECT_EQ(Stored("WindowSize"), "99999000000300001500");
}

TEST_F(WindowPlacementTest, MinimisedKeepsTheEarlierSizeAndReopensNormal) {
  WriteSetting(kSection, "WindowSize", "01500003000825006000");
  QWidget window;
  window.setFixedSize(550, 400);
  window.setWindowState(Qt::WindowMinimized);
  // This position must not reach the store: the placement saved earlier has to survive a save
  // while minimised.
  window.move(300, 300);
  SaveFormPlacement(window, kSection);
  EXPECT_EQ(Stored("WindowState"), "0");
  EXPECT_EQ(Stored("WindowSize"), "01500003000825006000");
  QWidget next;
  next.setFixedSize(550, 400);
  RestoreFormPlacement(next, kSection);
  EXPECT_EQ(next.windowState(), Qt::WindowNoState);
  EXPECT_EQ(next.pos(), QPoint(100, 20));
}

TEST_F(WindowPlacementTest, MaximisedIsRestoredWithoutThePosition) {
  QWidget window;
  window.resize(400, 300);
  window.move(40, 40);
  window.setWindowState(Qt::WindowMaximized);
  SaveFormPlacement(window, kSection);
  EXPECT_EQ(Stored("WindowState"), "2");
  QWidget next;
  next.move(7, 9);
  RestoreFormPlacement(next, kSection);
  EXPECT_TRUE(next.isMaximized());
  // Neither the saved 40, 40 nor another position is applied. The window stays where it was before
  // the restore.
  EXPECT_EQ(next.pos(), QPoint(7, 9));
}

TEST_F(WindowPlacementTest, OnlyASizableWindowTakesTheStoredSize) {
  WriteSetting(kSection, "WindowState", "0");
  WriteSetting(kSection, "WindowSize", "01500003000825006000");
  QWidget fixed;
  fixed.setFixedSize(200, 100);
  RestoreFormPlacement(fixed, kSection);
  // The position is taken from the store, but the fixed size of 200 x 100 wins over the stored 550
  // x 400.
  EXPECT_EQ(fixed.geometry(), QRect(100, 20, 200, 100));
  QWidget sizable;
  sizable.resize(200, 100);
  RestoreFormPlacement(sizable, kSection);
  EXPECT_EQ(sizable.geometry(), QRect(100, 20, 550, 400));
}

TEST_F(WindowPlacementTest, ShortOrBadStoredTextsReadAsZeroFields) {
  WriteSetting(kSection, "WindowState", "0");
  // Only the left and top fields are there. The missing width and height read as zero, so the
  // minimum size of 10 x 10 decides.
  WriteSetting(kSection, "WindowSize", "0150000300");
  QWidget sizable;
  sizable.setMinimumSize(10, 10);
  RestoreFormPlacement(sizable, kSection);
  EXPECT_EQ(sizable.pos(), QPoint(100, 20));
  EXPECT_EQ(sizable.size(), QSize(10, 10));
  // A state that is not a number counts as nothing stored: the window is centred, although
  // WindowSize still holds a position.
  WriteSetting(kSection, "WindowState", "maximised");
  QWidget centred;
  centred.setFixedSize(300, 200);
  RestoreFormPlacement(centred, kSection);
  EXPECT_EQ(centred.pos(), QPoint(250, 200));
}

// A window of 720 x 600 (at least 646 wide) in a frame of 2 + 21 pixels
// opens beside the window that asked for it, within the screen's room.
TEST(PlaceBesideTest, BesideTheAskerWhereThereIsRoomAndAlwaysWithinTheScreen) {
  const QSize wanted(720, 600);
  const int least = 646;
  const QSize frame(2, 21);
  struct Case {
    const char* what;
    QRect room, asker, placed;
  };
  // With the frame the window wants 722 x 621 and needs at least 648 in width. In the third case
  // 1920 - 1264 = 656 pixels are free on the right, so the width shrinks to 656. In the fourth the
  // sides have 380 and 372, both too few, so it goes to the left edge with 648 and covers part of
  // the asker. The low asker's window moves up to 1080 - 621 = 459.
  const Case cases[] = {
      {"room on the right", {0, 0, 1920, 1080}, {0, 100, 614, 589}, {614, 100, 722, 621}},
      {"room on the left only", {0, 0, 1920, 1080}, {1306, 100, 614, 589}, {584, 100, 722, 621}},
      {"room beside for less than the wanted width",
       {0, 0, 1920, 1080},
       {650, 245, 614, 589},
       {1264, 245, 656, 621}},
      {"no room beside: the side with more room",
       {0, 0, 1366, 768},
       {380, 89, 614, 589},
       {0, 89, 648, 621}},
      {"a small screen: no larger than it", {0, 0, 800, 600}, {94, 7, 614, 589}, {0, 0, 648, 600}},
      {"a low asker: the top moves up",
       {0, 0, 1920, 1080},
       {0, 900, 614, 180},
       {614, 459, 722, 621}},
      {"a panel at the top and a second screen",
       {1920, 30, 1280, 994},
       {1920, 30, 300, 200},
       {2220, 30, 722, 621}},
      {"no asker: centred", {0, 0, 1920, 1080}, {}, {599, 229, 722, 621}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceBeside(c.room, c.asker, wanted, least, frame), c.placed) << c.what;
  }
}

}  // namespace
}  // namespace ruvo
