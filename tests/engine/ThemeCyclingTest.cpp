// Theme cycling: the cycle list, its order, resumed and random styles, the
// first full-screen run, templates in the cycle and the on-screen name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/PropertySet.h"
#include "engine/ThemeCycling.h"
#include "engine/ThemeNames.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"

namespace ruvo {
namespace {

using test::TempConfigHome;
using test::TempFolder;
using test::WriteWhole;

// Checks how the list of themes and templates is built and walked. BuildThemeCycleCodes turns a
// bit mask and a template count into codes; CycleToNextTheme builds that list at its first cycling
// step, keeps it in ThemeCycleState and moves on by the stored style. The fixture empties that
// state, which stands for a new process, so a test has to write its flags and style before the
// first call of Next. Bit n of the mask is code n and theme n + 1, and template codes follow from
// 24.
TEST(ThemeCycleCodes, BuildingRules) {
  struct Case {
    int32_t flags, templates;
    std::vector<int32_t> codes;
  };
  // In the fourth case bits 1 and 3 give codes 1 and 3, and two templates add 24 and 25. Code 0 is
  // the fallback only when the list would otherwise be empty: three templates with no theme flag
  // give just 24, 25 and 26.
  const Case cases[] = {
      {0, 0, {0}},
      {16169981, 0, {0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 17, 18, 20, 21, 22, 23}},
      {-1, 0, {0}},
      {0b1010, 2, {1, 3, 24, 25}},
      {0, -5, {0}},
      {0, 3, {24, 25, 26}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildThemeCycleCodes(c.flags, c.templates), c.codes) << c.flags << " " << c.templates;
  }
  // A mask beyond 24 bits selects every theme; a huge count is bounded.
  EXPECT_EQ(BuildThemeCycleCodes(16777216, 0).size(), 24u);
  const std::vector<int32_t> many = BuildThemeCycleCodes(0, 2000000000);
  EXPECT_EQ(many.size(), static_cast<size_t>(kMaxCycleTemplates));
  // The bound cuts the list at its end, so the codes still run on without a gap from the first
  // template code.
  EXPECT_EQ(many.back(), kFirstTemplateCode + kMaxCycleTemplates - 1);
}

TEST(ThemeCycleCodes, TemplateKeysAndPaths) {
  EXPECT_EQ(TemplateFileKey(0), "Adv_TempFile0000");
  EXPECT_EQ(TemplateFileKey(37), "Adv_TempFile0037");
  // A slash is put in only where the folder does not already end with one, which is why an empty
  // folder yields a path at the root.
  EXPECT_EQ(TemplateCyclePath("/shows", "Calm.fwx"), "/shows/Calm.fwx");
  EXPECT_EQ(TemplateCyclePath("/shows/", "Calm.fwx"), "/shows/Calm.fwx");
  EXPECT_EQ(TemplateCyclePath("", "Calm.fwx"), "/Calm.fwx");
}

class ThemeCycling : public ::testing::Test {
 protected:
  void SetUp() override {
    ThemeCycleState() = ThemeCycleList{};
    // The rule for the first full-screen run would keep the list from being built, so the tests
    // work in preview mode unless they are about that rule.
    DisplayMode() = kDisplayModeHostPreview;
    PerfMult() = 1.0f;
    WriteSetting("Advanced", "Adv_DispTempName", 1);
  }
  // Runs one call and returns the name the on-screen message then shows.
  std::string Next() {
    // The marker tells a call that left the message alone from one that wrote a name.
    MessageSettings().LockMessage = "<untouched>";
    CycleToNextTheme();
    return MessageSettings().LockMessage;
  }
  std::vector<std::string> Names(std::vector<int32_t> themes) {
    std::vector<std::string> names;
    for (int32_t n : themes) names.emplace_back(ThemeDisplayName(n));
    return names;
  }
  TempConfigHome config_;
};

// Themes 2, 4, 6, 8 and 10 in the cycle.
constexpr int32_t kFiveThemes = 0b1010101010;

TEST_F(ThemeCycling, InOrderFromTheFirstEntryInEveryProcess) {
  WriteSetting("Advanced", "Adv_ThemeFlags", 0b111);
  WriteSetting("Advanced", "Adv_CycleStyle", 0);
  std::vector<std::string> shown;
  // Five steps over three entries pass the end once and start again at theme 1.
  for (int i = 0; i < 5; ++i) shown.push_back(Next());
  EXPECT_EQ(shown, Names({1, 2, 3, 1, 2}));
  // This style keeps no position in the store, so every process begins at the first entry.
  EXPECT_EQ(ReadSettingString("Advanced", "Adv_CycleStyleIndex", "<none>"), "<none>");
}

TEST_F(ThemeCycling, ResumedFromTheStoredPosition) {
  WriteSetting("Advanced", "Adv_ThemeFlags", kFiveThemes);
  WriteSetting("Advanced", "Adv_CycleStyle", 1);
  // Seven lies past the five entries and wraps to 7 mod 5 = 2, the third entry, which is theme 6.
  WriteSetting("Advanced", "Adv_CycleStyleIndex", 7);
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) shown.push_back(Next());
  EXPECT_EQ(shown, Names({6, 8, 10, 2, 4}));  // entries 2, 3, 4, 0, 1
  // Written once, when the list was built: one past where this process began.
  EXPECT_EQ(ReadSettingLong("Advanced", "Adv_CycleStyleIndex", -1), 3);
}

TEST_F(ThemeCycling, AStoredPositionBelowZeroIsBroughtIntoTheList) {
  WriteSetting("Advanced", "Adv_ThemeFlags", kFiveThemes);
  WriteSetting("Advanced", "Adv_CycleStyle", 1);
  // A plain remainder in C++ would leave -3 negative. Brought into the list it becomes -3 + 5 = 2,
  // and the position stored for the next process is 3.
  WriteSetting("Advanced", "Adv_CycleStyleIndex", -3);
  EXPECT_EQ(Next(), ThemeDisplayName(6));  // entry 2
  EXPECT_EQ(ReadSettingLong("Advanced", "Adv_CycleStyleIndex", -1), 3);
}

// A seeded table read from its first entry.
void SeedTable(uint64_t seed) {
  InitRandomTableSeeded(seed);
  // The cursor is put back as well as the seed, so two calls with one seed lead to the same
  // sequence of draws.
  gProgramRandomTable.cursor = 0;
}

TEST_F(ThemeCycling, AtRandomFromTheProgramsTable) {
  WriteSetting("Advanced", "Adv_ThemeFlags", kFiveThemes);
  WriteSetting("Advanced", "Adv_CycleStyle", 2);
  SeedTable(1234);
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    // The draw is scaled to the five entries and cut to a whole number: 0.5 gives 2.5, entry 2 and
    // theme 2 + 2 * 2 = 6.
    const int32_t entry = static_cast<int32_t>(TableRandom() * 5);
    expected.emplace_back(ThemeDisplayName(2 + 2 * entry));
  }
  // Rewinding the table lets the cycle use the draws just predicted. One extra draw anywhere in a
  // step would shift the sequence and break the match.
  SeedTable(1234);
  std::vector<std::string> shown;
  for (int i = 0; i < 20; ++i) shown.push_back(Next());
  EXPECT_EQ(shown, expected);
  // Guards against a table of near constant values, with which the comparison above would pass
  // without showing any variety.
  EXPECT_GE(std::set<std::string>(shown.begin(), shown.end()).size(), 3u);
}

TEST_F(ThemeCycling, AnUnknownStyleStaysOnTheFirstEntry) {
  WriteSetting("Advanced", "Adv_ThemeFlags", kFiveThemes);
  WriteSetting("Advanced", "Adv_CycleStyle", 5);
  EXPECT_EQ(Next(), ThemeDisplayName(2));
  EXPECT_EQ(Next(), ThemeDisplayName(2));
}

TEST_F(ThemeCycling, TheListIsBuiltOncePerProcess) {
  WriteSetting("Advanced", "Adv_ThemeFlags", 0b11);
  WriteSetting("Advanced", "Adv_CycleStyle", 0);
  EXPECT_EQ(Next(), ThemeDisplayName(1));
  // The new mask stands for themes 3 and 4, yet the next steps still show 2 and 1, because the
  // list made by the first call is kept.
  WriteSetting("Advanced", "Adv_ThemeFlags", 0b1100);
  EXPECT_EQ(Next(), ThemeDisplayName(2));
  EXPECT_EQ(Next(), ThemeDisplayName(1));
}

TEST_F(ThemeCycling, TheFirstFullScreenRunShowsThemeOne) {
  DisplayMode() = kDisplayModeFullScreen;
  WriteSetting("General", "UseCountSaver", 1);
  WriteSetting("Advanced", "Adv_ThemeFlags", kFiveThemes);
  // The first full-screen run goes past the cycle and writes no name, although the name switch is
  // on.
  EXPECT_EQ(Next(), "<untouched>");
  const int32_t firstRunSparks = FireworksProps().FireSparks;
  // Loading theme 1 directly gives the value to compare with, since the mask in the store does not
  // contain that theme.
  LoadFireworksProps(1, 1.0f, 1.0f);
  EXPECT_EQ(FireworksProps().FireSparks, firstRunSparks);
  // The list must stay unbuilt here, or the next run could not start the cycle at its first entry,
  // theme 2.
  EXPECT_FALSE(ThemeCycleState().built);
  EXPECT_EQ(ReadSettingString("Advanced", "Adv_CycleStyleIndex", "<none>"), "<none>");

  // From the second full-screen run on, the cycle takes over.
  WriteSetting("General", "UseCountSaver", 2);
  EXPECT_EQ(Next(), ThemeDisplayName(2));
  EXPECT_TRUE(ThemeCycleState().built);
}

TEST_F(ThemeCycling, WithCyclingOffTheStoredSettingsAreShown) {
  WriteSetting("Advanced", "Adv_RaduCycle", 0);
  // With cycling off the stored number is used as it is, and neither a list nor a message results.
  WriteSetting("Zarurovev", "FireWorks", 21);
  EXPECT_EQ(Next(), "<untouched>");
  EXPECT_EQ(FireworksProps().FireWorks, 21);
  EXPECT_FALSE(ThemeCycleState().built);
}

TEST_F(ThemeCycling, TemplatesAreAppliedToTheStoreAndNamed) {
  TempFolder folder;
  WriteWhole(folder.path() / "Calm.fwx", "\r\n[Zarurovev]\r\nFireWorks=23\r\n");
  // One theme flag and one template make a list of two entries, so the second step reaches the
  // template file.
  WriteSetting("Advanced", "Adv_ThemeFlags", 0b1);
  WriteSetting("Advanced", "Adv_TempDirectory", folder.path().string());
  WriteSetting("Advanced", "Adv_TempFileCount", 1);
  WriteSetting("Advanced", "Adv_TempFile0000", "Calm.fwx");
  WriteSetting("Advanced", "Adv_CycleStyle", 0);
  EXPECT_EQ(Next(), ThemeDisplayName(1));
  EXPECT_EQ(Next(), "Calm.fwx");
  EXPECT_EQ(ReadSettingLong("Zarurovev", "FireWorks", 0), 23);  // it stays stored
  EXPECT_EQ(FireworksProps().FireWorks, 23);
}

TEST_F(ThemeCycling, WithoutTheNameSwitchTheMessageIsLeftAlone) {
  WriteSetting("Advanced", "Adv_DispTempName", 0);
  // Bit 8 alone selects theme 9, so both steps land on the same theme and only the name switch
  // differs. Unlike the mask, that switch takes effect after the list is built.
  WriteSetting("Advanced", "Adv_ThemeFlags", 1 << 8);
  EXPECT_EQ(Next(), "<untouched>");
  WriteSetting("Advanced", "Adv_DispTempName", 1);
  EXPECT_EQ(Next(), "Stratosphere:  View High in the Sky");
}

}  // namespace
}  // namespace ruvo
