/*
 * Exercises the settings store end to end: values are written through its functions or put into
 * its text file by hand, then read back through the typed readers or compared with the file's
 * exact text. The file lies in a temporary configuration folder of the test's own, and the number
 * locale is pinned, so results do not depend on the machine's settings. Failing writes are
 * provoked through file types, permissions, locks and mounts, some of them in child processes, and
 * judged by the message box they lead to.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
#include "tests/support/WithoutWriteRights.h"

namespace ruvo {
namespace {

// The decimal separator comes first, the grouping character second. The Swiss pair matters because
// a comma is neither of the two there, so a text with a comma is no number.
const NumberLocale kEnglish{".", ","};
const NumberLocale kGerman{",", "."};
const NumberLocale kSwiss{".", "'"};
// With no grouping character at all, no locale-specific reading can rescue a text such as "x.5".
const NumberLocale kNoGrouping{".", ""};

// How the message of a failed write begins; the file, the reason and the
// advice follow.
constexpr const char* kNotSavedText =
    "The Registry is read-only.\r\n\r\nThe Property settings cannot be saved.\r\n\r\nFile:  ";

// The message of a failed write for the store's file.
std::string NotSavedText(const std::string& reason, const std::string& advice) {
  // The whole message is rebuilt, line ends included, so that tests compare it exactly. The reason
  // has to bring its own full stop.
  return kNotSavedText + UserRegistryFilePath() + "\r\nReason:  " + reason + "\r\n\r\n" + advice;
}

// Gives an empty text when the file cannot be opened, so a missing file and an empty one look the
// same to the caller.
std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// googletest builds a new fixture for each test, so every test begins with a new home_ and no
// settings of an earlier one.
class SettingsStore : public ::testing::Test {
 protected:
  // Tests may switch to another locale as they go; the override lives outside the fixture, so
  // TearDown has to lift it.
  void SetUp() override { OverrideRegionalNumberLocale(kEnglish); }
  void TearDown() override { OverrideRegionalNumberLocale(std::nullopt); }

  // Stores the text exactly as given (WriteSetting would trim it).
  void StoreRaw(std::string_view name, std::string_view text) {
    // Nothing is escaped here: a text with a quote or a backslash would not be stored as given.
    std::string line = "\"" + std::string(name) + "\"=\"" + std::string(text) + "\"\n";
    // An output stream creates a missing file but not a missing folder.
    std::filesystem::create_directories(home_.path() + "/Ruvo");
    std::ofstream(UserRegistryFilePath(), std::ios::app)
        << "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\Test]\n"
        << line;
  }

  // As a member it exists before SetUp and until after TearDown, so the folder is there for the
  // whole test.
  test::TempConfigHome home_;
};

TEST_F(SettingsStore, MissingValuesGiveTheDefault) {
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", 42), 42);
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", -7), -7);
  EXPECT_EQ(ReadSettingString("DirectX", "DX_Name", "abc"), "abc");
  EXPECT_EQ(ReadSettingRaw("DirectX", "DX_Name", "abc"), "abc");
  EXPECT_EQ(ReadSettingSingle("DirectX", "DX_Mult", 0.97f), 0.97f);
  // Reading must not leave a file behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(UserRegistryFilePath()));
}

TEST_F(SettingsStore, OnlyTheCurrentUsersRootHoldsSettings) {
  ASSERT_TRUE(WriteSetting("General", "Value", 5));
  EXPECT_EQ(ReadSettingLong("General", "Value", 0, kRootCurrentUser), 5);
  // The 9 is passed as a root besides the named ones and must be treated like the others that hold
  // no settings: reads give the default and writes are refused.
  for (int32_t root : {kRootLocalMachine, kRootClassesRoot, kRootUsers, 9}) {
    EXPECT_EQ(ReadSettingLong("General", "Value", 0, root), 0) << root;
    EXPECT_FALSE(WriteSetting("General", "Value", 6, root)) << root;
  }
  // The refused writes of 6 must not have landed under the current user either.
  EXPECT_EQ(ReadSettingLong("General", "Value", 0), 5);
}

// Three outcomes are told apart. A number is rounded to the nearest integer, halves to the even
// one: 2.5 gives 2, 3.5 gives 4. A text that is no number gives the default 99. A number outside
// the 32-bit range gives 0, not the default; 2147483647.5 belongs there, because rounding takes it
// to 2147483648. The grouping character is dropped, so "1.234" is 1234 in German.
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
    // A name of its own for each row, since StoreRaw appends to the file and a reused name would
    // leave two values for one entry. The key's header is repeated with each row, so this also
    // relies on the reader joining sections of the same key.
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

// The text reader must tell a stored empty value from a missing one, while the number readers fall
// back to the default in both cases.
TEST_F(SettingsStore, StoredEmptyTextIsATextButNoNumber) {
  StoreRaw("Empty", "");
  EXPECT_EQ(ReadSettingString("Test", "Empty", "default"), "");
  EXPECT_EQ(ReadSettingLong("Test", "Empty", 31), 31);
  EXPECT_EQ(ReadSettingSingle("Test", "Empty", 0.25f), 0.25f);
}

// The limit works on reading, not on writing: a longer text is stored and reported as written, yet
// reads as if it were missing.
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
  // Each of these characters takes two bytes in UTF-8, so the text is 508 bytes long, and a limit
  // counted in bytes would refuse it.
  for (int i = 0; i < 254; ++i) accented += "\xc3\xa9";
  ASSERT_TRUE(WriteSetting("General", "Accented", accented));
  EXPECT_EQ(ReadSettingString("General", "Accented", "missing"), accented);
  // One more character makes 255. The longer text replaces the one that fitted, and the reader
  // gives the default, not the earlier value or a shortened one.
  ASSERT_TRUE(WriteSetting("General", "Accented", accented + "\xc3\xa9"));
  EXPECT_EQ(ReadSettingString("General", "Accented", "missing"), "missing");
}

// Numbers are stored as text in quotes, not as DWORDs, which is why the text reader can give them
// back. Spaces are trimmed from the ends only, not between words.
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
  // The value was written under the shared product name, so the program's own key must not show
  // it.
  EXPECT_EQ(ReadSettingLong("Advanced", "Adv_CycleProduct", 0), 0);
  EXPECT_EQ(
      ReadSettingLong("Advanced", "Adv_CycleProduct", 0, kRootCurrentUser, kSharedProductName), 1);
  const std::string text = FileText(UserRegistryFilePath());
  // One unbroken piece of text is matched, so the values must follow their header directly and in
  // the order they were written.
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
  // The second write spells section and name differently. It has to update the existing entry: a
  // second entry or a second key would be caught by the two checks for absent spellings below.
  ASSERT_TRUE(WriteSetting("directx", "DX_WINWIDTH", 800));
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", 0), 800);
  const std::string text = FileText(UserRegistryFilePath());
  // The new value stands under the old spelling.
  EXPECT_THAT(text, ::testing::HasSubstr("\\DirectX]\n\"DX_WinWidth\"=\"800\"\n"));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("DX_WINWIDTH")));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("\\directx]")));
}

// The same value name is used in a key and in two of its subkeys, so a store that ignored the part
// after the backslash would mix up 1, 2 and 3.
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

// In the file a backslash is doubled, a quote gets a backslash before it, and a line break becomes
// a backslash and an n. That keeps the value on one line of the file, which the line-based format
// needs.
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
  // The test works by a real write, and the value it stored stays in the store afterwards.
  EXPECT_EQ(ReadSettingString("General", "TestRegWrite", ""), "1");
}

// The value of an earlier test still reads back, but this write does not
// reach the file (its lock cannot be taken): the store is not writable.
TEST_F(SettingsStore, AStoreThatTakesNoWriteFailsItsTestThoughAnOldValueReadsBack) {
  ASSERT_TRUE(WriteSetting("General", "TestRegWrite", 1));
  const std::string lock = UserRegistryFilePath() + ".lock";
  std::filesystem::remove(lock);
  // A folder in place of the lock file cannot serve as one, whatever rights the process has, so
  // this also works as root.
  std::filesystem::create_directory(lock);
  // These two assertions establish the situation under test: writing fails while the old value
  // still reads as 1. A check that only read the value back would wrongly report a writable store.
  ASSERT_FALSE(WriteSetting("General", "Other", 2));
  ASSERT_EQ(ReadSettingLong("General", "TestRegWrite", 0), 1);
  test::FakeMessageBox box;
  EXPECT_FALSE(TestSettingsWritable());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].text,
            NotSavedText("The lock file " + lock + " is not a regular file.",
                         "Remove or rename that file (the settings then start afresh), then "
                         "try again."));
}

// A store whose folder cannot exist: XDG_CONFIG_HOME lies under a regular
// file, which stops every process, root included, from creating it.
TEST_F(SettingsStore, StoreThatCannotBeCreatedGivesDefaultsAndTellsTheUser) {
  const std::string blocker = home_.path() + "/not-a-folder";
  std::ofstream(blocker) << "x";
  // From here on the store's path leads through a regular file. The expected text further down
  // asks for that path again, after the change.
  setenv("XDG_CONFIG_HOME", (blocker + "/config").c_str(), 1);
  test::FakeMessageBox box;
  EXPECT_FALSE(WriteSetting("DirectX", "DX_WinWidth", 640));
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", 3), 3);
  EXPECT_FALSE(TestSettingsWritable());
  // Two operations have failed by now, but there is one box: the failed WriteSetting did not add
  // one of its own.
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].title, "Ruvo Zarurovev");
  EXPECT_EQ(
      box.shown[0].text,
      NotSavedText("Not a directory.", "Check the file, its folder and the disk, then try again."));
  EXPECT_EQ(box.shown[0].icon, MessageIcon::Warning);
  EXPECT_EQ(box.shown[0].buttons, MessageButtons::Ok);
  // The file in the way must be neither replaced nor changed.
  EXPECT_EQ(FileText(blocker), "x");
}

// A settings file that can be read but not written is how an administrator
// fixes the settings of a shared machine: every reader gets its values, and
// only writes fail, saying why.
TEST_F(SettingsStore, AStoreWithoutWriteRightsIsReadButNeverWritten) {
  ASSERT_TRUE(WriteSetting("DirectX", "DX_WinWidth", 640));
  ASSERT_TRUE(WriteSetting("General", "Note", "kept"));
  ASSERT_TRUE(WriteSetting("Zarurovev", "FirePersist", "0.5"));
  // Taken before rights are dropped and compared after they are back, which also catches a write
  // that fails but damages the file.
  const std::string before = FileText(UserRegistryFilePath());
  // The callback hands its verdict back as its return value, so the checks inside are collected in
  // an object of their own and not made with the usual expectations.
  test::RunWithoutWriteRights(home_.path(), [] {
    test::FakeMessageBox box;
    test::ChildChecks checks;
    checks.Expect(ReadSettingLong("DirectX", "DX_WinWidth", 3) == 640, "long read");
    checks.Expect(ReadSettingString("General", "Note", "none") == "kept", "string read");
    checks.Expect(ReadSettingSingle("Zarurovev", "FirePersist", 0.9f) == 0.5f, "single read");
    // This reader takes the full key path, so the value is looked up without the product's path
    // being added for it.
    checks.Expect(ReadRegString(RegistryRoot::CurrentUser, "SOFTWARE\\Ruvo\\Zarurovev\\General",
                                "Note") == "kept",
                  "read-only open reads the value");
    checks.Expect(!WriteSetting("General", "Note", "changed"), "write refused");
    checks.Expect(!TestSettingsWritable(), "test fails");
    const std::string expected = NotSavedText(
        "Permission denied.",
        "Check the permissions of the file and of its folder: you must be allowed to write "
        "both. Then try again.");
    // When no box was shown, the description falls back to an empty text, because reading the
    // first element would then be invalid.
    checks.Expect(box.shown.size() == 1 && box.shown[0].text == expected,
                  "message: " + (box.shown.empty() ? std::string() : box.shown[0].text));
    return checks.ok();
  });
  EXPECT_EQ(FileText(UserRegistryFilePath()), before);
}

// What a failed write tells the user, for the reasons a store fails with.
// Each case runs in a child process, which may take a mount namespace of its
// own for a read-only or a full file system; where the machine gives none
// (no root), those cases are skipped and said so.
TEST_F(SettingsStore, AFailedWriteSaysWhichFileWhyAndWhatCanBeDone) {
  // An exit status apart from 0 for passed and 1 for failed, so that the parent can tell a case
  // that could not be set up.
  constexpr int kCannotRun = 77;
  struct Case {
    const char* what;
    // Makes the store fail its writes; false when this machine cannot.
    std::function<bool(const std::string& folder)> makeUnwritable;
    std::string reason;
    std::string advice;
  };
  // A mount namespace of the calling process's own, so that what it mounts
  // is seen by nobody else and goes with it.
  const auto ownMounts = [] {
    // A new namespace starts as a copy whose mounts may still be shared with the original. Making
    // everything under / private, recursively, keeps later mounts from spreading back.
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  };
  const std::string lock = UserRegistryFilePath() + ".lock";
  const Case cases[] = {
      {"a read-only file system",
       [&](const std::string& folder) {
         // The folder is first bound onto itself, which makes it a mount point. Only then can the
         // second call turn that one mount read-only and leave the rest of the file system as it
         // was.
         return ownMounts() &&
                mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                      nullptr) == 0;
       },
       "Read-only file system.",
       "The file lies on a file system that is mounted read-only: see your System "
       "Administrator, then try again."},
      {"a full disk",
       [&](const std::string& folder) {
         // The settings are read before the mount, because the new empty file system hides what
         // the folder held.
         const std::string settings = FileText(UserRegistryFilePath());
         if (!ownMounts() || mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0) {
           return false;
         }
         // The temporary stream is closed at the end of this statement, so the settings are in
         // place before the filler takes the remaining space.
         std::ofstream(UserRegistryFilePath()) << settings;
         std::ofstream filler(folder + "/filler");
         const std::string block(4096, 'f');
         // Flushing after each block makes a full disk show at once as a failed stream. At 256 KB
         // there is room for 64 blocks of 4096 bytes at most, so the loop ends soon.
         while (filler.write(block.data(), block.size()) && filler.flush()) {
         }
         return true;
       },
       "No space left on device.",
       "Free some space on that disk (or ask for a larger quota), then try again."},
      {"a lock another program holds",
       [&](const std::string&) {
         // The pipe tells this process when the lock is really held: the byte is sent only after
         // flock has succeeded, and read waits for it. Without that, the store's write could come
         // first and succeed.
         int held[2];
         if (pipe(held) != 0) return false;
         if (fork() == 0) {
           // Opened without O_CREAT, so the lock file must already be there; the write at the
           // start of each case leaves it behind.
           const int fd = open(lock.c_str(), O_RDWR);
           if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(held[1], "h", 1) != 1) _exit(1);
           // The lock lasts as long as this process keeps the file open, so it must stay alive
           // while the store is tested.
           pause();  // ends with the process group's test
           _exit(0);
         }
         char h;
         return read(held[0], &h, 1) == 1;
       },
       "Another program holds the lock of the file (" + lock + ").",
       "Wait until it has finished, or end it, then try again."},
      {"a file that would grow beyond what is read",
       [](const std::string&) {
         // A line of another program's that the store keeps, filling the file
         // to just below the limit; the test's value would add its key.
         std::ofstream(UserRegistryFilePath())
             << ";" << std::string(64 * 1024 * 1024 - 8, 'c') << "\n";
         // The file now has 1 + 67108856 + 1 = 67108858 bytes, 6 fewer than 64 MB, which is too
         // little for even the line of the new value.
         return true;
       },
       "The file would grow larger than 64 MB, more than the program reads.",
       "Remove the longest values from the file, then try again."},
      {"a settings file that is a FIFO",
       [](const std::string&) {
         // The path must be free first, since mkfifo fails on an existing name. An ordinary open
         // for reading would wait for a writer on a FIFO, so the store has to give its reason
         // without waiting.
         std::filesystem::remove(UserRegistryFilePath());
         return mkfifo(UserRegistryFilePath().c_str(), 0600) == 0;
       },
       "The file cannot be read: it is not a regular file.",
       "Remove or rename that file (the settings then start afresh), then try again."},
  };
  const std::string folder = home_.path() + "/Ruvo";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a store that works and already holds the tested value, so an old value
    // that still reads back must not hide the failure.
    ASSERT_TRUE(WriteSetting("General", "TestRegWrite", 1));
    const std::string before = FileText(UserRegistryFilePath());
    // Empties the output buffers before the fork, so the child does not inherit a copy of text the
    // parent has yet to print.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      // The child becomes the leader of a new process group, which a process it forks later joins.
      // It has to happen before makeUnwritable, where the lock holder is started.
      setpgid(0, 0);  // the lock holder goes with it
      if (!c.makeUnwritable(folder)) _exit(kCannotRun);
      test::FakeMessageBox box;
      const bool failed = !TestSettingsWritable();
      const std::string expected = NotSavedText(c.reason, c.advice);
      const bool said = box.shown.size() == 1 && box.shown[0].text == expected;
      if (!said)
        std::fprintf(stderr, "message: %s\n", box.shown.empty() ? "" : box.shown[0].text.c_str());
      // Leaves at once, without running destructors or the rest of the test a second time in the
      // child; the parent still needs the temporary folder.
      _exit(failed && said ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The negative number addresses the whole group, which can outlive its leader: this ends a
    // lock holder still waiting. It comes before the assertion, so a failed one cannot leave the
    // holder running. Where the group is already gone, the call fails without consequence.
    kill(-child, SIGKILL);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotRun) {
      std::printf("skipped \"%s\": no mount namespace of its own here (needs root)\n", c.what);
      continue;
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The FIFO is left out because reading it would wait for a writer, and the oversized file
    // because its case replaced the contents itself. For the cases with mounts, the parent sees
    // its own file, which the child's mounts never covered.
    if (std::filesystem::is_regular_file(UserRegistryFilePath()) &&
        std::string(c.what) != "a file that would grow beyond what is read") {
      EXPECT_EQ(FileText(UserRegistryFilePath()), before);
    }
    // Clears away the FIFO or the oversized file, so that the next case's first write can create a
    // new store.
    std::filesystem::remove(UserRegistryFilePath());
  }
}

// A DWORD comes back as an unsigned decimal number, padded with zeros to at least three digits: 1
// gives "001", hexadecimal 4d2 gives "1234", and the highest value does not turn negative. A text
// of 255 characters is over the limit and gives an empty text, just like a missing value, a
// missing key or another root.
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
  // Hexadecimal 2a is 42. The settings reader gives it without the padding that ReadRegString
  // would add.
  EXPECT_EQ(ReadSettingLong("General", "Count", 0), 42);
  EXPECT_EQ(ReadSettingString("General", "Count", ""), "42");
}

// The key is taken relative to the current user's root, without the product's path in front, and
// the text is trimmed as it is for settings.
TEST_F(SettingsStore, UserRegStringWritesOutsideTheSettingsTree) {
  ASSERT_TRUE(WriteUserRegString("Control Panel\\Desktop", "SCRNSAVE.EXE", " /opt/ruvo/next "));
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "SCRNSAVE.EXE"),
            "/opt/ruvo/next");
  EXPECT_THAT(FileText(UserRegistryFilePath()),
              ::testing::HasSubstr("[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
                                   "\"SCRNSAVE.EXE\"=\"/opt/ruvo/next\"\n"));
}

// Nothing is stored beforehand, so these values must come from somewhere other than the settings
// file. They differ between machines, hence the checks for a non-empty text or a pattern; unknown
// names and keys still give an empty text.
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

// The answer is a Windows locale identifier in eight hexadecimal digits, 0407 for German and 0409
// for US English, worked out anew after the environment changes.
TEST_F(SettingsStore, LocaleValueFollowsTheEnvironmentUnlessStored) {
  const char* international = "Control Panel\\International";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, international, "Locale"), "00000407");
  setenv("LC_ALL", "en_US.UTF-8", 1);
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, international, "Locale"), "00000409");
  ASSERT_TRUE(WriteUserRegString(international, "Locale", "0000040C"));
  // The stored value wins although LC_ALL still names the US locale.
  EXPECT_EQ(ReadRegString(RegistryRoot::CurrentUser, international, "Locale"), "0000040C");
  // The variable belongs to the whole process, so it would otherwise carry over into later tests.
  unsetenv("LC_ALL");
}

}  // namespace
}  // namespace ruvo
