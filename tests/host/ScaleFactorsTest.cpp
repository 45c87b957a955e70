// The scale factors of the environment that the program lets Qt use.
#include <gtest/gtest.h>

#include "host/ScaleFactors.h"

namespace ruvo {
namespace {

TEST(ScaleFactorsTest, OnlyNumbersFromATenthToTenAreLeftToQt) {
  struct Case {
    const char* name;
    const char* value;
    bool used;
  };
  // A list is judged entry by entry and refused whole for one bad entry: HDMI-1=0 spoils the good
  // DP-1=2 before it, and 1e-9 spoils the 1 after it. Screen names and a closing semicolon are
  // accepted.
  const Case cases[] = {
      {"QT_SCALE_FACTOR", "2", true},
      {"QT_SCALE_FACTOR", "1.5", true},
      {"QT_SCALE_FACTOR", " 0.1 ", true},
      {"QT_SCALE_FACTOR", "10", true},
      {"QT_SCALE_FACTOR", "", true},  // Qt ignores it
      {"QT_SCALE_FACTOR", "0", false},
      {"QT_SCALE_FACTOR", "nan", false},
      {"QT_SCALE_FACTOR", "inf", false},
      {"QT_SCALE_FACTOR", "-1", false},
      {"QT_SCALE_FACTOR", "1e-9", false},
      {"QT_SCALE_FACTOR", "1e9", false},
      {"QT_SCALE_FACTOR", "two", false},
      {"QT_SCREEN_SCALE_FACTORS", "1;2", true},
      {"QT_SCREEN_SCALE_FACTORS", "DP-1=2;HDMI-1=1.25;", true},
      {"QT_SCREEN_SCALE_FACTORS", "DP-1=2;HDMI-1=0", false},
      {"QT_SCREEN_SCALE_FACTORS", "1e-9;1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    // An empty result leaves the value to Qt. Otherwise the string is the complete message, which
    // quotes the variable's name and its value as given, so the text is compared in full and not
    // just its presence.
    const std::optional<std::string> refusal = RefusedScaleFactors(c.name, c.value);
    EXPECT_EQ(!refusal.has_value(), c.used);
    if (refusal) {
      EXPECT_EQ(*refusal, "zarurovev: " + std::string(c.name) + "=\"" + c.value +
                              "\" is not used: a scale factor is a number from 0.1 to 10.");
    }
  }
}

}  // namespace
}  // namespace ruvo
