/*
 * Checks how the countdown wording is put together and how a text is rasterised into a shared list
 * of points. RenderMessagePoints fills that list from its arguments, and UpdateScreenMessage fills
 * it from the message settings. The tests write the frame size straight into the shared surface
 * instead of running a full set-up. Frame size and top offset must be set before a text is
 * rendered, since they decide which points are kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ScreenMessage.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

class ScreenMessageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }
  void SetUp() override {
    // Tests change only the fields they need. The font defaults matter too, as one test compares
    // the result with an explicit Arial 12 rendering.
    MessageSettings() = ScreenMessageSettings{};
    SetFrame(200, 60);
    DisplayMode() = kDisplayModeFullScreen;
  }
  static void SetFrame(int32_t width, int32_t height) {
    // Pitch and width are kept equal, so rows have no padding. The frame buffers are not resized
    // here.
    Surface().RenderWidth = Surface().RowPitch = width;
    Surface().RenderHeight = height;
  }
  // Returns a copy, so that a test can hold one result while the next rendering refills the shared
  // list. PointCount, not the length of the arrays, says how many entries count.
  static std::vector<std::pair<int32_t, int32_t>> Points() {
    const MessagePointList& list = MessagePoints();
    std::vector<std::pair<int32_t, int32_t>> points;
    for (int32_t i = 0; i < list.PointCount; ++i)
      points.emplace_back(list.PointX[i], list.PointY[i]);
    return points;
  }
};

TEST_F(ScreenMessageTest, TheCountdownReplacesTheFirstTokenOrFollowsTheMessage) {
  struct Case {
    const char* message;
    const char* token;
    int32_t minutes;
    const char* text;
  };
  // Only the first token found gives way to the countdown; without a match the countdown follows
  // after a blank. "Back  in" does contain the two-blank token, so searching for it would give
  // "Back3 minutesin".
  const Case cases[] = {
      {"Back in", "", 1, "Back in 1 minute"},
      {"Back in", "", 2, "Back in 2 minutes"},
      {"Back in ## (## left)", "##", 5, "Back in 5 minutes (## left)"},
      {"Back in", "##", 5, "Back in 5 minutes"},
      {"Back  in", "  ", 3, "Back  in 3 minutes"},  // a token of blanks counts as absent
      {"Time: T", "t", 12, "Time: T 12 minutes"},   // exact, case-sensitive search
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountdownText(c.message, c.token, c.minutes), c.text) << c.message;
  }
}

TEST_F(ScreenMessageTest, ThePointsAreTheLitPixelsRowByRowCentredAtTheTopOffset) {
  MessageSettings().Adv_FontTOff = 4;
  RenderMessagePoints("Hello", "Arial", 12, kWhite);
  const std::vector<std::pair<int32_t, int32_t>> points = Points();
  // Stops the test here on a nearly empty list, which would pass the order check and leave no
  // element for the minimum and maximum below.
  ASSERT_GT(points.size(), 20u);
  EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  }));
  const auto [left, right] = std::minmax_element(
      points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Centred on the render width, within a few pixels of side bearing.
  EXPECT_NEAR((left->first + right->first) / 2.0, 100, 4);
  // Rendering an empty text empties the list, whereas an empty LockMessage in UpdateScreenMessage
  // leaves it alone.
  RenderMessagePoints("", "Arial", 12, kWhite);
  EXPECT_EQ(MessagePoints().PointCount, 0);
}

TEST_F(ScreenMessageTest, PointsOutsideTheFrameAreDropped) {
  // Far wider than the 100-pixel frame, so the centred text is cut at both sides.
  const std::string wide(60, 'W');
  struct Case {
    int32_t top;
    int32_t height;
  };
  // The glyphs' first lit rows depend on the font that stands in for Arial
  // (row 10 of the message with the URW fonts): top 40 cuts the message at
  // the frame's bottom whichever font it is.
  for (const Case c : {Case{2, 60}, Case{40, 60}, Case{-6, 60}}) {
    // With -6 the message starts above the frame, so only points of its row 6 and below may stay.
    MessageSettings().Adv_FontTOff = c.top;
    SetFrame(100, c.height);
    RenderMessagePoints(wide, "Arial", 20, kWhite);
    ASSERT_GT(MessagePoints().PointCount, 0) << c.top;
    for (const auto& [x, y] : Points()) {
      ASSERT_GE(x, 0);
      ASSERT_LT(x, 100);
      // Stored y values count from the top of the message and need the offset added, while x
      // values are already frame columns.
      ASSERT_GE(c.top + y, 0) << c.top;
      ASSERT_LT(c.top + y, c.height) << c.top;
    }
  }
}

TEST_F(ScreenMessageTest, AnOffsetAtTheEndOfTheNumbersKeepsNoPointAndNoSumOverflows) {
  // Adding even 1 to this offset overflows a 32-bit int.
  MessageSettings().Adv_FontTOff = 2147483647;
  RenderMessagePoints("Good night", "Arial", 60, kWhite);
  EXPECT_EQ(MessagePoints().PointCount, 0);
}

TEST_F(ScreenMessageTest, AtMost20000PointsAreKept) {
  // Large enough for the text to light more than 20000 pixels, so the cap and not the frame edge
  // sets the count.
  SetFrame(4000, 400);
  RenderMessagePoints(std::string(100, 'M'), "Arial", 60, kWhite);
  EXPECT_EQ(MessagePoints().PointCount, 20000);
}

TEST_F(ScreenMessageTest, TheDueTextIsRasterisedOnlyInTheFullScreenRun) {
  MessageSettings().LockMessage = "Back in";
  MessageSettings().Adv_CMinutes = 1;
  DisplayMode() = kDisplayModeDialog;
  UpdateScreenMessage();
  EXPECT_EQ(MessagePoints().PointCount, 0);
  DisplayMode() = kDisplayModeFullScreen;
  UpdateScreenMessage();
  // Kept as a copy, because the next call renders into the same list.
  const auto shown = Points();
  RenderMessagePoints("Back in 1 minute", "Arial", 12, kWhite);
  EXPECT_EQ(shown, Points());
  // An empty message leaves the points as they are.
  MessageSettings().LockMessage.clear();
  UpdateScreenMessage();
  EXPECT_EQ(shown, Points());
}

TEST_F(ScreenMessageTest, ANewRenderSurfaceGetsItsPointsAgain) {
  MessageSettings().LockMessage = "Hi";
  UpdateScreenMessage();
  const auto first = Points();
  SetFrame(100, 60);
  // The text is unchanged, so only the new width can call for a new rendering.
  UpdateScreenMessage();
  const auto second = Points();
  ASSERT_EQ(first.size(), second.size());
  // The centre moves from 100 to 50. The equal counts above make sure that the first points
  // correspond.
  EXPECT_EQ(first[0].first - second[0].first, 50);
}

}  // namespace
}  // namespace ruvo
