// The saver's pure rules: the mouse-move rule, the sibling saver of product
// cycling and the performance log block.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/SaverMouseRule.h"
#include "host/SaverPerfLog.h"
#include "host/SaverProductCycling.h"

namespace ruvo {
namespace {

// One pointer position and its time. The ten-second cases below put 10000 ticks between 1000 and
// 11000, so a tick is a millisecond. The type is unsigned 32-bit so that a difference stays right
// when the counter wraps: from 0xFFFFFF00 to 100 is 356 ticks.
struct Move {
  float x, y;
  uint32_t tick;
};

struct MouseCase {
  const char* what;
  std::vector<Move> moves;
  int endsAt;  // index of the move that ends the saver, -1 for none
  // Handed to the rule's constructor. With true, even four far moves return false, as the "ignored
  // moves" row shows.
  bool ignore = false;
};

// A move counts when it lies more than 75 pixels from the last counted position, which starts at
// 0,0. In the row with short moves, 100 counts, 150 is only 50 away, 176 is 76 away and counts,
// 252 is again 76 away, and 400 is the fourth. Time runs from the first counted move, not the
// previous one: with 1000, 2000 and 12000 the third is 11000 ms late and restarts the series.
TEST(SaverMouseRule, MoveSequences) {
  const MouseCase cases[] = {
      {"four far moves in quick succession",
       {{100, 0, 1000}, {200, 0, 1100}, {300, 0, 1200}, {400, 0, 1300}},
       3},
      {"the first move is measured from the top-left corner",
       {{76, 0, 1000}, {152, 0, 1100}, {228, 0, 1200}, {304, 0, 1300}},
       3},
      {"exactly 75 pixels never counts",
       {{75, 0, 1000}, {150, 0, 1100}, {225, 0, 1200}, {300, 0, 1300}, {375, 0, 1400}},
       -1},
      {"many short moves never count",
       {{10, 10, 1}, {20, 20, 2}, {30, 30, 3}, {40, 40, 4}, {50, 50, 5}, {60, 60, 6}},
       -1},
      {"short moves between far ones do not move the last position",
       {{100, 0, 1000},
        {150, 0, 1050},
        {176, 0, 1100},
        {200, 0, 1150},
        {252, 0, 1200},
        {400, 0, 1300}},
       5},
      {"diagonal distance",  // 60,60 is 84.9 pixels away
       {{60, 60, 1000}, {120, 120, 1100}, {180, 180, 1200}, {240, 240, 1300}},
       3},
      {"the second move after ten seconds restarts the series",
       {{100, 0, 1000},
        {200, 0, 11001},
        {300, 0, 11100},
        {400, 0, 11200},
        {500, 0, 11300},
        {600, 0, 11400}},
       5},
      {"exactly ten seconds still counts",
       {{100, 0, 1000}, {200, 0, 11000}, {300, 0, 11000}, {400, 0, 99999}},
       3},
      {"the fourth move itself is not timed",
       {{100, 0, 1000}, {200, 0, 1100}, {300, 0, 1200}, {400, 0, 500000}},
       3},
      {"the third move late restarts the series",
       {{100, 0, 1000},
        {200, 0, 2000},
        {300, 0, 12000},
        {400, 0, 12100},
        {500, 0, 12200},
        {600, 0, 12300},
        {700, 0, 12400}},
       6},
      {"ignored moves", {{100, 0, 1}, {200, 0, 2}, {300, 0, 3}, {400, 0, 4}}, -1, true},
      {"a tick counter that wraps",
       {{100, 0, 0xFFFFFF00u}, {200, 0, 0xFFFFFFF0u}, {300, 0, 100}, {400, 0, 200}},
       3},
  };
  for (const MouseCase& c : cases) {
    // Each row gets a new rule, because the count and the last position live in the object and
    // would carry over into the next row.
    SaverMouseRule rule(c.ignore);
    int endedAt = -1;
    // Stops at the first move that returns true, so endedAt holds the earliest ending index and
    // stays -1 when none ends the saver.
    for (size_t i = 0; i < c.moves.size() && endedAt < 0; ++i) {
      if (rule.CheckMouseMove(c.moves[i].x, c.moves[i].y, c.moves[i].tick)) {
        endedAt = static_cast<int>(i);
      }
    }
    EXPECT_EQ(endedAt, c.endsAt) << c.what;
  }
}

// The rule returns true on the fourth counted move alone, not on later ones. A caller that misses
// that answer gets no second one until a pause of more than ten seconds resets the count.
TEST(SaverMouseRule, AfterTheFourthMoveTheSeriesMustStartAgain) {
  SaverMouseRule rule;
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(rule.CheckMouseMove(100.0f * i, 0, 1000 + i));
  EXPECT_TRUE(rule.CheckMouseMove(400, 0, 1004));
  // Had the run gone on, a fifth far move within ten seconds does not end it...
  EXPECT_FALSE(rule.CheckMouseMove(600, 0, 2000));
  // The count runs on past four, which is why the fifth far move returns false.
  EXPECT_EQ(rule.MoveCount(), 5);
  // ...until a move after ten seconds opens a new series of four.
  EXPECT_FALSE(rule.CheckMouseMove(800, 0, 20000));
  // The late move resets the count to 0 and is not counted itself, so four more far moves are
  // needed after it.
  EXPECT_EQ(rule.MoveCount(), 0);
}

TEST(SaverProductCycling, SiblingOrderAndShortNames) {
  struct Case {
    const char* what;
    const char* product;
    // Full paths that the exists callback reports as present; the test touches no disk.
    std::set<std::string> files;
    const char* expected;  // nullptr: nothing written
  };
  // The search starts after the product's own entry, wraps round, and tries its own file last.
  // With both QUELLAN and MORVANE present, MORVANE wins because it comes first in that order. The
  // answer is a short name: the blank is dropped, six characters are kept and "~1" follows, so
  // "Ruvo MORVANE.SCR" gives "RuvoMO~1.SCR".
  const Case cases[] = {
      {"this program's own file, the last candidate",
       "Ruvo Zarurovev",
       {"/opt/ruvo/Ruvo FIREWORKS.SCR"},
       "/opt/ruvo/RuvoFI~1.SCR"},
      {"no candidate file, not even its own", "Ruvo Zarurovev", {}, nullptr},
      {"the next sibling after the fireworks word",
       "Ruvo Zarurovev",
       {"/opt/ruvo/Ruvo QUELLAN.SCR", "/opt/ruvo/Ruvo MORVANE.SCR"},
       "/opt/ruvo/RuvoMO~1.SCR"},
      {"the search wraps round the list",
       "Ruvo Zarurovev",
       {"/opt/ruvo/Ruvo BREVOND.SCR"},
       "/opt/ruvo/RuvoBR~1.SCR"},
      {"VELNORS comes first",
       "Ruvo Zarurovev",
       {"/opt/ruvo/Ruvo VELNORS.SCR"},
       "/opt/ruvo/RuvoVE~1.SCR"},
      {"a sibling product with underscores",
       "Ruvo_Quellan",
       {"/opt/ruvo/Ruvo BREVOND.SCR"},
       "/opt/ruvo/RuvoBR~1.SCR"},
      {"the Talvex name form",
       "Ruvo Talvex Calipse",
       {"/opt/ruvo/Ruvo QUELLAN.SCR"},
       "/opt/ruvo/RuvoQU~1.SCR"},
      {"a sibling finds only its own file",
       "Ruvo Velnors",
       {"/opt/ruvo/Ruvo VELNORS.SCR"},
       "/opt/ruvo/RuvoVE~1.SCR"},
      {"a sibling without its own file", "Ruvo Velnors", {}, nullptr},
      {"a product outside the family", "Other Saver", {"/opt/ruvo/Ruvo VELNORS.SCR"}, nullptr},
  };
  for (const Case& c : cases) {
    const auto exists = [&](const std::string& path) { return c.files.count(path) > 0; };
    const auto next = NextSiblingSaver(c.product, "/opt/ruvo", exists);
    if (c.expected) {
      // An ASSERT, because the next line dereferences the optional.
      ASSERT_TRUE(next) << c.what;
      EXPECT_EQ(*next, c.expected) << c.what;
    } else {
      EXPECT_FALSE(next) << c.what;
    }
  }
}

// Base figures that the tests copy and alter. The three times add up to 120400 ms, which the block
// shows as 120 whole seconds.
PerfLogFigures SampleFigures() {
  PerfLogFigures f;
  f.programVersion = "3.2.1000";
  f.colorDepth = 32;
  f.renderWidth = 1280;
  f.renderHeight = 1024;
  f.rowPitch = 1280;
  f.blendMult = 85;
  f.frameDelayMs = 10;
  f.particleCount = 90000;
  f.programName = "zarurovev";
  f.statsLine = "fps: 60.00  F: 7200  T: 00:00:02:00  01/02/2024 10:20";
  f.mathMs = 95400;
  f.blendMs = 20000;
  f.bltMs = 5000;
  return f;
}

// Shares are taken of the total in whole seconds, not of the exact sum: 95400 of 120000 ms gives
// 79.50, where 120400 would give 79.24. The three shares therefore add up to slightly more than
// 100.
TEST(SaverPerfLog, BlockLineByLine) {
  const std::string expected = std::string(120, '-') +
                               "\r\n"
                               "Ruvo Zarurovev 3.2  3.2.1000  32-bpp   Screen: 1280*1024   Pitch: "
                               "1280   Blend: 85   Delay: 10   Pixels: 90000\r\n"
                               "zarurovev\r\n"
                               "fps: 60.00  F: 7200  T: 00:00:02:00  01/02/2024 10:20\r\n"
                               "   Math     :       95    79.50 %\r\n"
                               "   Blending :       20    16.67 %\r\n"
                               "   Blt/Flip :        5     4.17 %\r\n"
                               "   Total    :      120   100.00 %\r\n";
  EXPECT_EQ(FormatPerfLogBlock(SampleFigures()), expected);
}

TEST(SaverPerfLog, SmallSharesLongFieldsAndAZeroTotal) {
  PerfLogFigures f = SampleFigures();
  // 600 ms prints as 0, so seconds are cut off and not rounded. With a total of 0 the shares print
  // as ".00", without a leading zero, while the total line still reads 100.00.
  f.mathMs = 600;
  f.blendMs = 300;
  f.bltMs = 99;  // 999 ms: a total of 0 whole seconds
  std::string block = FormatPerfLogBlock(f);
  EXPECT_NE(block.find("   Math     :        0      .00 %\r\n"), std::string::npos) << block;
  EXPECT_NE(block.find("   Total    :        0   100.00 %\r\n"), std::string::npos) << block;

  // The sum is 4000001000 ms, above the signed 32-bit limit of 2147483647, so it has to be formed
  // in a wider type. The 1000 ms share is far below 0.01 percent and prints as ".00".
  f.mathMs = 2000000000;  // longer than the field and beyond a 32-bit sum
  f.blendMs = 2000000000;
  f.bltMs = 1000;
  block = FormatPerfLogBlock(f);
  EXPECT_NE(block.find("   Math     :  2000000    50.00 %\r\n"), std::string::npos) << block;
  EXPECT_NE(block.find("   Blt/Flip :        1      .00 %\r\n"), std::string::npos) << block;
  EXPECT_NE(block.find("   Total    :  4000001   100.00 %\r\n"), std::string::npos) << block;
}

}  // namespace
}  // namespace ruvo
