// Sound settings: the switch, the nine names with their defaults, the one
// resolver of sound files, and the factory values.
#include <gtest/gtest.h>

#include "engine/SoundSettings.h"
#include "platform/ProgramPaths.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"

namespace ruvo {
namespace {

// Follows the sound settings from the store to the path of the file to play. Loading fills a
// switch and one name per sound code, and SoundFileForCode turns a code into a full path or an
// empty string. Storing the factory values writes the same keys that loading reads, so the last
// test closes the circle. Each test, and each case of the switch test, sets up its own temporary
// configuration home before it touches a setting.
TEST(LoadSoundSettings, NothingStoredMeansOffWithTheDefaultFiles) {
  test::TempConfigHome home;
  SoundSettings settings;
  // Starting from true shows that loading really writes the switch instead of leaving it as it
  // was.
  settings.soundsOn = true;
  LoadSoundSettings(settings);
  EXPECT_FALSE(settings.soundsOn);
  const std::string folder = ProgramDataFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(settings.names[0], folder + "/RuvoFireworksLaunch8.wav");
  // Code 6 has no file of its own by default and shares the standard burst.
  EXPECT_EQ(settings.names[6], folder + "/RuvoFireworksStandardBurst8.wav");
  EXPECT_EQ(settings.names[8], folder + "/RuvoFireworksDecayStars8.wav");
  // The default names are full paths already and are played as they are.
  for (int code = 0; code < kSoundCodeCount; ++code) {
    EXPECT_EQ(SoundFileForCode(settings, code), settings.names[code]);
  }
  // Valid codes run from 0 to 8. The codes just outside either end give an empty path rather than
  // an access beyond the names.
  EXPECT_EQ(SoundFileForCode(settings, -1), "");
  EXPECT_EQ(SoundFileForCode(settings, 9), "");
}

TEST(LoadSoundSettings, OnlyTheTextOneSwitchesSoundsOn) {
  // The text is compared, not converted: "2", "-1" and "true" would count as true in other
  // readings but leave the sounds off.
  const std::pair<const char*, bool> cases[] = {{"1", true},   {"0", false}, {"true", false},
                                                {"-1", false}, {"2", false}, {"", false}};
  for (auto [text, on] : cases) {
    test::TempConfigHome home;
    WriteSetting("SoundFX", "SoundFX_ON", text);
    // Beginning with the opposite of the expected value makes a load that skips the switch fail in
    // every case.
    bool soundOn = !on;
    std::array<std::string, kSoundCodeCount> names;
    LoadSoundSettings(soundOn, names);
    EXPECT_EQ(soundOn, on) << "'" << text << "'";
  }
}

TEST(LoadSoundSettings, StoredNamesAndWhereTheirFilesAre) {
  test::TempConfigHome home;
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  // The three names cover the three ways to resolve: a bare name is looked for in the program's
  // data folder, an absolute path is kept, and blanks give no file.
  WriteSetting("SoundFX", "Fire_Standard", "MyBoom.wav");
  WriteSetting("SoundFX", "Fire_RingDisk", "/home/user/sounds/ring.wav");
  WriteSetting("SoundFX", "Fire_Twister", "  ");
  LoadSoundSettings(EngineSoundSettings());
  const SoundSettings& settings = EngineSoundSettings();
  EXPECT_TRUE(settings.soundsOn);
  EXPECT_EQ(SoundFileForCode(settings, 1), ProgramDataFolder() + "/MyBoom.wav");
  EXPECT_EQ(SoundFileForCode(settings, 6), "/home/user/sounds/ring.wav");
  // A blank name has no file to play.
  EXPECT_EQ(SoundFileForCode(settings, 7), "");
  EXPECT_EQ(ResolveSoundPath("RuvoFireworksLaunch8.wav"),
            ProgramDataFolder() + "/RuvoFireworksLaunch8.wav");
  EXPECT_EQ(ResolveSoundPath(""), "");
}

TEST(StoreFactorySoundSettings, BareNamesSwitchOffAndMultipliers) {
  test::TempConfigHome home;
  // The switch is stored as on first, so the "0" read below must have been written by the factory
  // call.
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  StoreFactorySoundSettings();
  EXPECT_EQ(ReadSettingString("SoundFX", "SoundFX_ON", "?"), "0");
  EXPECT_EQ(ReadSettingString("SoundFX", "DX_SoundFreqMult", "?"), "1000");
  EXPECT_EQ(ReadSettingString("SoundFX", "DX_SoundSterMult", "?"), "1600");
  // The store holds bare names, listed here in the order of the sound codes. The folder is added
  // only when a name is loaded or resolved, as the last check shows for code 2.
  const std::pair<const char*, const char*> names[] = {
      {"Fire_Launch", "RuvoFireworksLaunch8.wav"},
      {"Fire_Standard", "RuvoFireworksStandardBurst8.wav"},
      {"Fire_MultiBurst", "RuvoFireworksMultiBurst8.wav"},
      {"Fire_JetBurst", "RuvoFireworksJetBurst8.wav"},
      {"Fire_Scintil", "RuvoFireworksScintilators8.wav"},
      {"Fire_Sparkle", "RuvoFireworksSparkler8.wav"},
      {"Fire_RingDisk", "RuvoFireworksStandardBurst8.wav"},
      {"Fire_Twister", "RuvoFireworksTwisters8.wav"},
      {"Fire_DecayStar", "RuvoFireworksDecayStars8.wav"}};
  for (auto [key, file] : names) EXPECT_EQ(ReadSettingString("SoundFX", key, "?"), file) << key;
  SoundSettings settings;
  LoadSoundSettings(settings);
  EXPECT_EQ(SoundFileForCode(settings, 2), ProgramDataFolder() + "/RuvoFireworksMultiBurst8.wav");
}

}  // namespace
}  // namespace ruvo
