#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/RegionalSettings.h"
#include "platform/UserRegistry.h"
#include "services/SettingsStore.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempConfigHome.h"

namespace ruvo {
namespace {

const NumberLocale kEnglish{".", ","};
const NumberLocale kGerman{",", "."};
const NumberLocale kSwiss{".", "'"};
const NumberLocale kNoGrouping{".", ""};

constexpr const char* kReadOnlyText =
    "The Registry is read-only.\r\n\r\nThe Property settings cannot be saved.\r\n"
    "You must change your Windows User Privileges so that programs \r\n"
    "can write to the Registry.  See your System Administrator for assistance.";

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override { OverrideRegionalNumberLocale(kEnglish); }
  void TearDown() override { OverrideRegionalNumberLocale(std::nullopt); }

  // Stores the text exactly as given (WriteSetting would trim it).
  void StoreRaw(std::string_view name, std::string_view text) {
    std::string line = "\"" + std::string(name) + "\"=\"" + std::string(text) + "\"\n";
    std::filesystem::create_directories(home_.path() + "/Ruvo");
    std::ofstream(UserRegistryFilePath(), std::ios::app)
        << "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\Test]\n"
        << line;
  }

  test::TempConfigHome home_;
};

TEST_F(SettingsStore, MissingValuesGiveTheDefault) {
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", 42), 42);
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", -7), -7);
  EXPECT_EQ(ReadSettingString("DirectX", "DX_Name", "abc"), "abc");
  EXPECT_EQ(ReadSettingRaw("DirectX", "DX_Name", "abc"), "abc");
  EXPECT_EQ(ReadSettingSingle("DirectX", "DX_Mult", 0.97f), 0.97f);
  EXPECT_FALSE(std::filesystem::exists(UserRegistryFilePath()));
}

TEST_F(SettingsStore, OnlyTheCurrentUsersRootHoldsSettings) {
  ASSERT_TRUE(WriteSetting("General", "Value", 5));
  EXPECT_EQ(ReadSettingLong("General", "Value", 0, kRootCurrentUser), 5);
  for (int32_t root : {kRootLocalMachine, kRootClassesRoot, kRootUsers, 9}) {
    EXPECT_EQ(ReadSettingLong("General", "Value", 0, root), 0) << root;
    EXPECT_FALSE(WriteSetting("General", "Value", 6, root)) << root;
  }
  EXPECT_EQ(ReadSettingLong("General", "Value", 0), 5);
}

TEST_F(SettingsStore, LongReaderTable) {
  const struct {
    const char* stored;
    const NumberLocale* locale;
    int32_t expected;
  } cases[] = {
      {"12", &kEnglish, 12},
      {"  12  ", &kEnglish, 12},
      {"2.5", &kEnglish, 2},
      {"3.5", &kEnglish, 4},
      {"-2.5", &kEnglish, -2},
      {"+7", &kEnglish, 7},
      {"1e3", &kEnglish, 1000},
      {"1,234", &kEnglish, 1234},
      {"abc", &kEnglish, 99},
      {"12abc", &kEnglish, 99},
      {"", &kEnglish, 99},
      {"1 2", &kEnglish, 99},
      {"3000000000", &kEnglish, 0},
      {"-3000000000", &kEnglish, 0},
      {"1e999", &kEnglish, 0},
      {"2147483647", &kEnglish, INT32_MAX},
      {"2147483647.5", &kEnglish, 0},
      {"-2147483648", &kEnglish, INT32_MIN},
      {"2,5", &kGerman, 2},
      {"1.234", &kGerman, 1234},
      {"1,234", &kSwiss, 99},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "Value" + std::to_string(n++);
    StoreRaw(name, c.stored);
    OverrideRegionalNumberLocale(*c.locale);
    EXPECT_EQ(ReadSettingLong("Test", name, 99), c.expected) << '"' << c.stored << '"';
  }
}

TEST_F(SettingsStore, SingleReaderTable) {
  const struct {
    const char* stored;
    const NumberLocale* locale;
    float expected;
  } cases[] = {
      {"0.97", &kEnglish, 0.97f},
      {"0.97", &kGerman, 0.97f},
      {"0,97", &kGerman, 0.97f},
      {" 0.97 ", &kGerman, 0.97f},
      {"0.97", &kSwiss, 0.97f},
      {"0.97", &kNoGrouping, 0.97f},
      {"-1.5e2", &kGerman, -150.0f},
      {"12", &kEnglish, 12.0f},
      // A point but no leading number, under a locale that takes "0,5": 0.
      {"x.5", &kEnglish, 0.0f},
      {"x.5", &kGerman, 0.0f},
      // ... and under one that does not: not numeric, so the default.
      {"x.5", &kSwiss, 2.5f},
      {"x.5", &kNoGrouping, 2.5f},
      {"abc", &kEnglish, 2.5f},
      {"", &kGerman, 2.5f},
      {"1,5", &kEnglish, 15.0f},
      {"1e39", &kEnglish, 0.0f},
      {"-1e39", &kGerman, 0.0f},
      {"1e999", &kGerman, 0.0f},
      {"1e999", &kSwiss, 0.0f},
      {"3.4028235e38", &kEnglish, FLT_MAX},
      {"1e-50", &kEnglish, 0.0f},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "Value" + std::to_string(n++);
    StoreRaw(name, c.stored);
    OverrideRegionalNumberLocale(*c.locale);
    EXPECT_EQ(ReadSettingSingle("Test", name, 2.5f), c.expected)
        << '"' << c.stored << "\" decimal " << c.locale->decimalSeparator;
  }
}

TEST_F(SettingsStore, StoredEmptyTextIsATextButNoNumber) {
  StoreRaw("Empty", "");
  EXPECT_EQ(ReadSettingString("Test", "Empty", "default"), "");
  EXPECT_EQ(ReadSettingLong("Test", "Empty", 31), 31);
  EXPECT_EQ(ReadSettingSingle("Test", "Empty", 0.25f), 0.25f);
}

TEST_F(SettingsStore, TextsOfUpTo254CharactersReadBack) {
  const std::string longest(254, 'a');
  ASSERT_TRUE(WriteSetting("General", "Fits", longest));
  ASSERT_TRUE(WriteSetting("General", "TooLong", std::string(255, 'b')));
  ASSERT_TRUE(WriteSetting("General", "FarTooLong", std::string(4000, 'c')));
  EXPECT_EQ(ReadSettingString("General", "Fits", "missing"), longest);
  EXPECT_EQ(ReadSettingString("General", "TooLong", "missing"), "missing");
  EXPECT_EQ(ReadSettingString("General", "FarTooLong", "missing"), "missing");
  // Characters, not bytes: 254 two-byte characters still fit.
  std::string accented;
  for (int i = 0; i < 254; ++i) accented += "\xc3\xa9";
  ASSERT_TRUE(WriteSetting("General", "Accented", accented));
  EXPECT_EQ(ReadSettingString("General", "Accented", "missing"), accented);
  ASSERT_TRUE(WriteSetting("General", "Accented", accented + "\xc3\xa9"));
  EXPECT_EQ(ReadSettingString("General", "Accented", "missing"), "missing");
}

TEST_F(SettingsStore, WritesStoreTrimmedTextAndDecimalDigits) {
  ASSERT_TRUE(WriteSetting("Advanced", "Adv_Message", "  Happy New Year  "));
  ASSERT_TRUE(WriteSetting("Advanced", "Adv_Seven", 7));
  ASSERT_TRUE(WriteSetting("Advanced", "Adv_MinusTwo", -2));
  ASSERT_TRUE(WriteSetting("Advanced", "Adv_Flag", "1"));
  ASSERT_TRUE(
      WriteSetting("Advanced", "Adv_CycleProduct", 1, kRootCurrentUser, kSharedProductName));
  EXPECT_EQ(ReadSettingString("Advanced", "Adv_Message", ""), "Happy New Year");
  EXPECT_EQ(ReadSettingString("Advanced", "Adv_Seven", ""), "7");
  EXPECT_EQ(ReadSettingString("Advanced", "Adv_MinusTwo", ""), "-2");
  EXPECT_EQ(ReadSettingLong("Advanced", "Adv_CycleProduct", 0), 0);
  EXPECT_EQ(
      ReadSettingLong("Advanced", "Adv_CycleProduct", 0, kRootCurrentUser, kSharedProductName), 1);
  const std::string text = FileText(UserRegistryFilePath());
  EXPECT_THAT(text,
              ::testing::HasSubstr("[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\Advanced]\n"
                                   "\"Adv_Message\"=\"Happy New Year\"\n"
                                   "\"Adv_Seven\"=\"7\"\n"
                                   "\"Adv_MinusTwo\"=\"-2\"\n"));
  EXPECT_THAT(text, ::testing::HasSubstr("[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Ruvo_ALL\\Advanced]\n"
                                         "\"Adv_CycleProduct\"=\"1\"\n"));
}

TEST_F(SettingsStore, NamesAreCaseInsensitiveAndKeepTheirFirstSpelling) {
  ASSERT_TRUE(WriteSetting("DirectX", "DX_WinWidth", 1024));
  EXPECT_EQ(ReadSettingLong("DIRECTX", "dx_winwidth", 0), 1024);
  ASSERT_TRUE(WriteSetting("directx", "DX_WINWIDTH", 800));
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", 0), 800);
  const std::string text = FileText(UserRegistryFilePath());
  EXPECT_THAT(text, ::testing::HasSubstr("\\DirectX]\n\"DX_WinWidth\"=\"800\"\n"));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("DX_WINWIDTH")));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("\\directx]")));
}

TEST_F(SettingsStore, SectionsWithABackslashAreSubkeys) {
  ASSERT_TRUE(WriteSetting("General", "Left", 1));
  ASSERT_TRUE(WriteSetting("General\\Main", "Left", 2));
  ASSERT_TRUE(WriteSetting("General\\SystemDiag", "Left", 3));
  EXPECT_EQ(ReadSettingLong("General", "Left", 0), 1);
  EXPECT_EQ(ReadSettingLong("General\\Main", "Left", 0), 2);
  EXPECT_EQ(ReadSettingLong("general\\systemdiag", "left", 0), 3);
  EXPECT_THAT(FileText(UserRegistryFilePath()),
              ::testing::HasSubstr("[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\General\\Main]\n"
                                   "\"Left\"=\"2\"\n"));
}

TEST_F(SettingsStore, ValuesWithQuotesBackslashesAndLineBreaksRoundTrip) {
  const std::string tricky = "C:\\Sounds\\\"Boom\".wav\nsecond line";
  ASSERT_TRUE(WriteSetting("SoundFX", "SoundFX_File", tricky));
  EXPECT_EQ(ReadSettingString("SoundFX", "SoundFX_File", ""), tricky);
  EXPECT_THAT(FileText(UserRegistryFilePath()),
              ::testing::HasSubstr(
                  "\"SoundFX_File\"=\"C:\\\\Sounds\\\\\\\"Boom\\\".wav\\nsecond line\"\n"));
}

TEST_F(SettingsStore, WritableStorePassesItsTestSilently) {
  test::FakeMessageBox box;
  EXPECT_TRUE(TestSettingsWritable());
  EXPECT_TRUE(box.shown.empty());
  EXPECT_EQ(ReadSettingString("General", "TestRegWrite", ""), "1");
}

// The value of an earlier test still reads back, but this write does not
// reach the file (its lock cannot be taken): the store is not writable.
TEST_F(SettingsStore, AStoreThatTakesNoWriteFailsItsTestThoughAnOldValueReadsBack) {
  ASSERT_TRUE(WriteSetting("General", "TestRegWrite", 1));
  const std::string lock = UserRegistryFilePath() + ".lock";
  std::filesystem::remove(lock);
  std::filesystem::create_directory(lock);
  ASSERT_FALSE(WriteSetting("General", "Other", 2));
  ASSERT_EQ(ReadSettingLong("General", "TestRegWrite", 0), 1);
  test::FakeMessageBox box;
  EXPECT_FALSE(TestSettingsWritable());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].text, kReadOnlyText);
}

// A store whose folder cannot exist: XDG_CONFIG_HOME lies under a regular
// file, which stops every process, root included, from creating it.
TEST_F(SettingsStore, StoreThatCannotBeCreatedGivesDefaultsAndTellsTheUser) {
  const std::string blocker = home_.path() + "/not-a-folder";
  std::ofstream(blocker) << "x";
  setenv("XDG_CONFIG_HOME", (blocker + "/config").c_str(), 1);
  test::FakeMessageBox box;
  EXPECT_FALSE(WriteSetting("DirectX", "DX_WinWidth", 640));
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", 3), 3);
  EXPECT_FALSE(TestSettingsWritable());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].title, "Ruvo Zarurovev");
  EXPECT_EQ(box.shown[0].text, kReadOnlyText);
  EXPECT_EQ(box.shown[0].icon, MessageIcon::Warning);
  EXPECT_EQ(box.shown[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(FileText(blocker), "x");
}

// Runs check as a user without rights to the store. Root passes every
// permission check, so as root the check runs in a child process that has
// given up root for the "nobody" user; the store is made readable to it.
void RunWithoutWriteRights(const std::string& home, const std::function<bool()>& check) {
  const std::string folder = home + "/Ruvo";
  if (geteuid() != 0) {
    chmod(UserRegistryFilePath().c_str(), 0444);
    chmod(folder.c_str(), 0555);
    const bool ok = check();
    chmod(folder.c_str(), 0700);
    EXPECT_TRUE(ok);
    return;
  }
  chmod(home.c_str(), 0755);
  chmod(folder.c_str(), 0755);
  chmod(UserRegistryFilePath().c_str(), 0644);
  EXPECT_EXIT(
      {
        const gid_t nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) {
          std::fprintf(stderr, "cannot give up root\n");
          std::_Exit(2);
        }
        std::_Exit(check() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SettingsStore, StoreWithoutWriteRightsGivesDefaultsAndWritesNothing) {
  ASSERT_TRUE(WriteSetting("DirectX", "DX_WinWidth", 640));
  ASSERT_TRUE(WriteSetting("General", "Note", "kept"));
  const std::string before = FileText(UserRegistryFilePath());
  RunWithoutWriteRights(home_.path(), [] {
    test::FakeMessageBox box;
    bool ok = true;
    auto expect = [&ok](bool condition, const char* what) {
      if (!condition) std::fprintf(stderr, "failed: %s\n", what), ok = false;
    };
    // The file is readable, so a read-only open sees the value ...
    expect(ReadRegString(RegistryRoot::CurrentUser, "SOFTWARE\\Ruvo\\Zarurovev\\General", "Note") ==
               "kept",
           "read-only open reads the value");
    // ... but the settings readers open for writing, and get their defaults.
    expect(ReadSettingLong("DirectX", "DX_WinWidth", 3) == 3, "long default");
    expect(ReadSettingString("General", "Note", "none") == "none", "string default");
    expect(ReadSettingSingle("DirectX", "DX_WinWidth", 0.5f) == 0.5f, "single default");
    expect(!WriteSetting("General", "Note", "changed"), "write refused");
    expect(!TestSettingsWritable(), "test fails");
    expect(box.shown.size() == 1 && box.shown[0].text == kReadOnlyText, "message shown");
    return ok;
  });
  EXPECT_EQ(FileText(UserRegistryFilePath()), before);
}

TEST_F(SettingsStore, RegStringGivesDwordsAsThreeDigitsAndMissingAsEmpty) {
  std::filesystem::create_directories(home_.path() + "/Ruvo");
  std::ofstream(UserRegistryFilePath()) << "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
                                           "\"ScreenSaveUsePassword\"=dword:00000001\n"
                                           "\"Zero\"=dword:00000000\n"
                                           "\"Big\"=dword:000004d2\n"
                                           "\"Top\"=dword:ffffffff\n"
                                           "\"Wallpaper\"=\"/home/me/sky.bmp\"\n"
                                           "\"Long\"=\"" +
                                               std::string(255, 'x') + "\"\n";
  const char* desktop = "Control Panel\\Desktop";
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, desktop, "ScreenSaveUsePassword"), "001");
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, desktop, "screensaveusepassword"), "001");
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, desktop, "Zero"), "000");
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, desktop, "Big"), "1234");
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, desktop, "Top"), "4294967295");
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, desktop, "Wallpaper"), "/home/me/sky.bmp");
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, desktop, "Long"), "");
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, desktop, "Missing"), "");
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, "Control Panel\\Nothing", "X"), "");
  EXPECT_EQ(ReadRegString(RegistryRoot::ClassesRoot, desktop, "Wallpaper"), "");
  EXPECT_EQ(ReadRegString(RegistryRoot::Users, desktop, "Wallpaper"), "");
  // A DWORD among the settings reads as its number.
  std::ofstream(UserRegistryFilePath(), std::ios::app)
      << "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\General]\n\"Count\"=dword:0000002a\n";
  EXPECT_EQ(ReadSettingLong("General", "Count", 0), 42);
  EXPECT_EQ(ReadSettingString("General", "Count", ""), "42");
}

TEST_F(SettingsStore, UserRegStringWritesOutsideTheSettingsTree) {
  ASSERT_TRUE(WriteUserRegString("Control Panel\\Desktop", "SCRNSAVE.EXE", " /opt/ruvo/next "));
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "SCRNSAVE.EXE"),
            "/opt/ruvo/next");
  EXPECT_THAT(FileText(UserRegistryFilePath()),
              ::testing::HasSubstr("[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
                                   "\"SCRNSAVE.EXE\"=\"/opt/ruvo/next\"\n"));
}

TEST_F(SettingsStore, MachineValuesComeFromTheSystem) {
  const char* version = "Software\\Microsoft\\Windows NT\\CurrentVersion";
  const char* processor = "Hardware\\Description\\System\\CentralProcessor\\0";
  EXPECT_NE(ReadRegString(RegistryRoot::LocalMachine, version, "ProductName"), "");
  EXPECT_THAT(ReadRegString(RegistryRoot::LocalMachine, version, "CurrentVersion"),
              ::testing::MatchesRegex("[0-9]+\\.[0-9]+"));
  EXPECT_NE(ReadRegString(RegistryRoot::LocalMachine, processor, "ProcessorNameString"), "");
  EXPECT_NE(ReadRegString(RegistryRoot::LocalMachine, processor, "Identifier"), "");
  EXPECT_EQ(ReadRegString(RegistryRoot::LocalMachine, processor, "NoSuchValue"), "");
  EXPECT_EQ(ReadRegString(RegistryRoot::LocalMachine, "Software\\Nothing", "ProductName"), "");
}

TEST_F(SettingsStore, LocaleValueFollowsTheEnvironmentUnlessStored) {
  const char* international = "Control Panel\\International";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, international, "Locale"), "00000407");
  setenv("LC_ALL", "en_US.UTF-8", 1);
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, international, "Locale"), "00000409");
  ASSERT_TRUE(WriteUserRegString(international, "Locale", "0000040C"));
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, international, "Locale"), "0000040C");
  unsetenv("LC_ALL");
}

}  // namespace
}  // namespace ruvo
