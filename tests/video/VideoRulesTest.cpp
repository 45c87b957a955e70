// The rules of a recording that need no window: the frame count of a
// quantity, the frame budget of a recorded show, the per-theme file names,
// the progress line, the remembered compression options, the theme pass
// and the file dialog's filter lists.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/PropertySet.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"
#include "video/FileDialog.h"
#include "video/VideoFrameWriter.h"
#include "video/VideoRecording.h"
#include "video/VideoWindow.h"

namespace ruvo {
namespace {

// Each case goes through the whole rule: convert by unit, round to a whole frame count, then hold
// the result between 1 and 108000.
TEST(VideoRulesTest, TotalFramesConvertTheQuantityByItsUnitAndRate) {
  struct Case {
    int32_t unit;
    double quantity, rate;
    int32_t frames;
  };
  // Unit 0 counts frames, 1 seconds and 2 minutes, so 30 seconds at 24 give 720 and 100 minutes at
  // 30 give 180000, cut to 108000. Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4,
  // and half a second at 25 is 12.5, which becomes 12. A zero quantity, a zero rate and the unit
  // -1 of an empty selection all end at the lower bound of 1.
  const Case cases[] = {
      {0, 360, 24, 360}, {1, 30, 24, 720}, {2, 100, 30, 108000},   {2, 1, 24, 1440},
      {0, 0, 24, 1},     {1, 30, 0, 1},    {-1, 360, 24, 1},       {0, 2.5, 24, 2},
      {0, 3.5, 24, 4},   {1, 0.5, 25, 12}, {0, 999999, 1, 108000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TotalFramesFor(c.unit, c.quantity, c.rate), c.frames)
        << c.unit << " " << c.quantity << " " << c.rate;
  }
}

TEST(VideoRulesTest, TheFrameBudgetIsTheTotalLess300ButAtLeast300) {
  // The two branches meet at 600, where 600 - 300 is just the floor of 300; 601 is the first total
  // to give more. A total of 1 still gets 300, so the budget can exceed the show's own length.
  const std::pair<int32_t, int32_t> cases[] = {{360, 300}, {720, 420}, {600, 300},
                                               {601, 301}, {1, 300},   {108000, 107700}};
  for (const auto& [frames, budget] : cases) EXPECT_EQ(RecordingFrameBudget(frames), budget);
}

TEST(VideoRulesTest, PerThemeFilesAreNamedFromSizeFramesAndTheme) {
  // The colon is dropped and each space turns into an underscore, so the two spaces after
  // "Popular:" leave two underscores.
  EXPECT_EQ(PerThemeFileName("320", "240", 360, "Popular:  Fantastic Experience"),
            "Ruvo_Zarurovev_w320_h240_f360_Popular__Fantastic_Experience.AVI");
  // The dot of a template's own extension stays in the name, and .AVI is appended after it.
  EXPECT_EQ(PerThemeFileName("64", "48", 50, "My Show.fwx"),
            "Ruvo_Zarurovev_w64_h48_f50_My_Show.fwx.AVI");
}

TEST(VideoRulesTest, TheProgressLineGivesPlayingTimeAndTheEstimateLeft) {
  // 1500 frames at 24 per second play 1 minute 2 seconds; 100 s for 1500
  // of 3000 frames leave 100 s.
  EXPECT_EQ(FrameStatusText(1500, 24, 3000, 100000),
            "Frame: 1500  Time (min:sec): 1 : 02\nEst. Time Left: 00:01:40");
  // One frame at 24 per second is a fraction of a second and shows as 0 : 00; with no time elapsed
  // the estimate is zero too.
  EXPECT_EQ(FrameStatusText(1, 24, 360, 0),
            "Frame: 1  Time (min:sec): 0 : 00\nEst. Time Left: 00:00:00");
  // Hours wrap at a day: 2699975 s left show as 05:59:35.
  EXPECT_EQ(FrameStatusText(1, 1, 108000, 25000),
            "Frame: 1  Time (min:sec): 0 : 01\nEst. Time Left: 05:59:35");
  // Without a rate there is no playing time, so dashes take its place. The estimate does not
  // depend on the rate: 1000 ms for 10 of 20 frames leave one more second.
  EXPECT_EQ(FrameStatusText(10, 0, 20, 1000),
            "Frame: 10  Time (min:sec): -- : --\nEst. Time Left: 00:00:01");
}

TEST(VideoRulesTest, CompressionOptionsAreRememberedWithoutTheirBlocks) {
  test::TempConfigHome home;
  // Leftover values are planted under a pointer key and a size key, so the zeros read back below
  // must have been written by the store call.
  WriteSetting("Video", "DefaultParms_lpFormat", 123456);
  WriteSetting("Video", "DefaultParms_cbParms", 77);
  VideoCompressionOptions options;
  options.fccType = FourCC("vids");
  options.fccHandler = FourCC("MJPG");
  options.dwKeyFrameEvery = 15;
  options.dwQuality = 8500;
  options.dwBytesPerSecond = 307200;
  options.dwFlags = kCompressDataRate;
  options.dwInterleaveEvery = 3;
  StoreCompressionOptions(options);
  EXPECT_EQ(ReadSettingString("Video", "DefaultParms_lpFormat", "x"), "0");
  EXPECT_EQ(ReadSettingString("Video", "DefaultParms_cbParms", "x"), "0");
  // The four-character code is stored as the decimal text of its number, not as its letters.
  EXPECT_EQ(ReadSettingString("Video", "DefaultParms_fccHandler", ""),
            std::to_string(FourCC("MJPG")));
  const VideoCompressionOptions loaded = LoadCompressionOptions();
  EXPECT_EQ(loaded.fccType, options.fccType);
  EXPECT_EQ(loaded.fccHandler, options.fccHandler);
  EXPECT_EQ(loaded.dwKeyFrameEvery, 15);
  EXPECT_EQ(loaded.dwQuality, 8500);
  EXPECT_EQ(loaded.dwBytesPerSecond, 307200);
  EXPECT_EQ(loaded.dwFlags, kCompressDataRate);
  EXPECT_EQ(loaded.dwInterleaveEvery, 3);

  // Clearing writes zeros instead of removing the keys; a key that was absent would read back as
  // the fallback "missing".
  ClearCompressionOptions();
  for (const char* key :
       {"DefaultParms_cbFormat", "DefaultParms_cbParms", "DefaultParms_dwBytesPerSecond",
        "DefaultParms_dwFlags", "DefaultParms_dwInterleaveEvery", "DefaultParms_dwKeyFrameEvery",
        "DefaultParms_dwQuality", "DefaultParms_fccHandler", "DefaultParms_fccType",
        "DefaultParms_lpFormat", "DefaultParms_lpParms"}) {
    EXPECT_EQ(ReadSettingString("Video", key, "missing"), "0") << key;
  }
}

TEST(VideoRulesTest, TheThemePassTakesSelectedThemesThenTemplatesOnceInOrder) {
  test::TempConfigHome home;
  const std::filesystem::path folder = std::filesystem::path(home.path()) / "templates";
  std::filesystem::create_directories(folder);
  // A template is a settings text: loading it puts FireWorks=7 into the property set, which is how
  // the test sees that the pass applied the file and did not just return its name.
  std::ofstream(folder / "Mine.fwx") << "[Zarurovev]\nFireWorks=7\n";
  WriteSetting("Advanced", "Adv_ThemeFlags", 0b101);  // themes 1 and 3
  WriteSetting("Advanced", "Adv_TempDirectory", folder.string());
  // The list of templates is a count plus one key per file, numbered from zero with four digits.
  WriteSetting("Advanced", "Adv_TempFileCount", 1);
  WriteSetting("Advanced", "Adv_TempFile0000", "Mine.fwx");
  VideoThemeCycle cycle;
  EXPECT_EQ(cycle.Next(true), "Popular:  Fantastic Experience");
  // Bit 2 selects the third built-in theme; its name is left open here, as long as the pass has
  // not ended.
  EXPECT_NE(cycle.Next(false), "");
  EXPECT_EQ(cycle.Next(false), "Mine.fwx");
  EXPECT_EQ(FireworksProps().FireWorks, 7);
  EXPECT_EQ(ReadSettingLong("Zarurovev", "FireWorks", 0), 7);  // the template stays stored
  // An empty name marks the end of the pass, and asking again must not wrap round to the first
  // theme.
  EXPECT_EQ(cycle.Next(false), "");
  EXPECT_EQ(cycle.Next(false), "");
  // Started again from the first theme.
  EXPECT_EQ(cycle.Next(true), "Popular:  Fantastic Experience");
}

TEST(VideoRulesTest, WithNothingSelectedThePassRecordsBuiltInThemeOne) {
  test::TempConfigHome home;
  // No template count is stored either, so both sources are empty and the pass falls back to a
  // single built-in theme instead of ending at once.
  WriteSetting("Advanced", "Adv_ThemeFlags", 0);
  VideoThemeCycle cycle;
  EXPECT_EQ(cycle.Next(true), "Popular:  Fantastic Experience");
  EXPECT_EQ(cycle.Next(false), "");
}

TEST(VideoRulesTest, FilterListsArePaddedWithNulsAndReadByPair) {
  using namespace std::string_literals;
  // The s suffix matters in these checks: it keeps the text after an embedded NUL, where a plain
  // literal would end at the first one.
  EXPECT_EQ(clsFileIO::GetPadFilter("AVI Files|*.avi"), "AVI Files\0*.avi"s);
  EXPECT_EQ(clsFileIO::GetPadFilter("AVI Files:*.avi"), "AVI Files\0*.avi"s);
  const std::string list = "AVI Files\0*.avi\0All Files\0*.*\0\0"s;
  // Pairs are numbered from 1, and the NUL between label and pattern stays in the result. Position
  // 0 and a list without text give an empty string, while a last pair without closing NULs is
  // still read whole.
  EXPECT_EQ(clsFileIO::GetFilterItem(list, 1), "AVI Files\0*.avi"s);
  EXPECT_EQ(clsFileIO::GetFilterItem(list, 2), "All Files\0*.*"s);
  EXPECT_EQ(clsFileIO::GetFilterItem(list, 0), "");
  EXPECT_EQ(clsFileIO::GetFilterItem("\0"s, 1), "");
  EXPECT_EQ(clsFileIO::GetFilterItem("AVI Files\0*.avi"s, 1), "AVI Files\0*.avi"s);
}

}  // namespace
}  // namespace ruvo
