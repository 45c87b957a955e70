// The program's template state and the four procedures through which all
// template code reads and writes: the current path, the text cache, the
// output file and the copies between templates and the settings store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "services/SettingsStore.h"
#include "templates/TemplateFile.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"

namespace ruvo {
namespace {

using test::ReadWhole;
using test::TempConfigHome;
using test::TempFolder;
using test::WriteWhole;

TEST(TemplateAccess, ReadsThroughTheCacheOfItsOwnFile) {
  TempFolder folder;
  const std::string a = (folder.path() / "a.fwx").string();
  const std::string b = (folder.path() / "b.fwx").string();
  WriteWhole(a, "\r\n[Zarurovev]\r\nFireWorks=11\r\n");
  WriteWhole(b, "\r\n[Zarurovev]\r\nFireWorks=22\r\n");

  SetCurrentTemplatePath(a);
  EXPECT_EQ(ReadTemplateValue("Zarurovev", "FireWorks", "18"), "11");
  // Until the cache is cleared, a changed file answers from the cache...
  WriteWhole(a, "\r\n[Zarurovev]\r\nFireWorks=33\r\n");
  EXPECT_EQ(ReadTemplateValue("Zarurovev", "FireWorks", "18"), "11");
  // ...but another file is never answered from the first one's text.
  EXPECT_EQ(ReadTemplateValue("Zarurovev", "FireWorks", "18", b), "22");
  ClearTemplateTextCache();
  EXPECT_EQ(ReadTemplateValue("Zarurovev", "FireWorks", "18", a), "33");
  ClearTemplateTextCache();
  SetCurrentTemplatePath("");
}

TEST(TemplateAccess, AMissingFileGivesDefaultsAndIsTriedAgain) {
  TempFolder folder;
  const std::string path = (folder.path() / "later.fwx").string();
  SetCurrentTemplatePath(path);
  EXPECT_EQ(ReadTemplateValue("Zarurovev", "FireWorks", "18"), "18");
  WriteWhole(path, "\r\n[Zarurovev]\r\nFireWorks=5\r\n");
  EXPECT_EQ(ReadTemplateValue("Zarurovev", "FireWorks", "18"), "5");
  ClearTemplateTextCache();
  SetCurrentTemplatePath("");
}

TEST(TemplateAccess, WritingReplacesTheFileOnlyWhenTheOutputCloses) {
  TempFolder folder;
  const auto path = folder.path() / "show.fwx";
  WriteWhole(path, "old contents\r\n");
  SetCurrentTemplatePath(path.string());

  for (int save = 0; save < 2; ++save) {
    const std::string before = ReadWhole(path);
    WriteTemplateEntry("Admin", "Product", "Ruvo Zarurovev");
    WriteTemplateEntry("General", "AnimationType", 0);
    EXPECT_TRUE(TemplateOutputFileOpen());
    EXPECT_EQ(ReadWhole(path), before);  // the old file stays until the output closes
    EXPECT_TRUE(CloseTemplateOutputFile());
    EXPECT_FALSE(TemplateOutputFileOpen());
    // Each save begins with an empty line and the Admin header.
    EXPECT_EQ(ReadWhole(path),
              "\r\n[Admin]\r\nProduct=Ruvo Zarurovev\r\n\r\n[General]\r\nAnimationType=0\r\n");
  }
  // Only the template remains: no temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
  SetCurrentTemplatePath("");
}

// A template kept as a link into a synced folder stays that link: the save
// goes to the synced file. A new template gets the permissions the umask
// gives, as any new file of the user's.
TEST(TemplateAccess, SavingATemplateKeptAsALinkWritesItsTargetAndANewOneTakesTheUmask) {
  TempFolder templates;
  TempFolder synced;
  const auto target = synced.path() / "night.fwx";
  WriteWhole(target, "old contents\r\n");
  const auto link = templates.path() / "night.fwx";
  std::filesystem::create_symlink(target, link);
  WriteTemplateEntry("Admin", "Product", "Ruvo Zarurovev", link.string());
  ASSERT_TRUE(CloseTemplateOutputFile());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadWhole(target), "\r\n[Admin]\r\nProduct=Ruvo Zarurovev\r\n");

  const mode_t before = ::umask(002);
  const auto shared = templates.path() / "shared.fwx";
  WriteTemplateEntry("Admin", "Product", "Ruvo Zarurovev", shared.string());
  const bool saved = CloseTemplateOutputFile();
  ::umask(before);
  ASSERT_TRUE(saved);
  EXPECT_EQ(std::filesystem::status(shared).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read | std::filesystem::perms::group_write |
                std::filesystem::perms::others_read);
}

TEST(TemplateAccess, AFailedWriteLeavesNothingBehind) {
  TempFolder folder;
  const auto missingFolder = folder.path() / "missing";
  WriteTemplateEntry("Admin", "Product", "Ruvo Zarurovev", (missingFolder / "x.fwx").string());
  EXPECT_FALSE(CloseTemplateOutputFile());
  EXPECT_FALSE(std::filesystem::exists(missingFolder));
  EXPECT_FALSE(CloseTemplateOutputFile());  // nothing open any more

  // A directory in the way of the target keeps its place and its contents.
  const auto blocked = folder.path() / "blocked.fwx";
  std::filesystem::create_directory(blocked);
  WriteWhole(blocked / "inside", "kept");
  WriteTemplateEntry("Admin", "Product", "Ruvo Zarurovev", blocked.string());
  EXPECT_FALSE(CloseTemplateOutputFile());
  EXPECT_EQ(ReadWhole(blocked / "inside"), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(TemplateAccess, CopiesBetweenTheStoreAndATemplate) {
  TempConfigHome config;
  TempFolder folder;
  const std::string path = (folder.path() / "copy.fwx").string();
  WriteSetting("Advanced", "LockMessage", "Happy New Year");
  WriteSetting("Advanced", "Adv_CycleProduct", "1", kRootCurrentUser, kSharedProductName);
  WriteSetting("Advanced", "Adv_CycleProduct", "0");  // the product's own key is not the switch

  WriteTemplateEntry("Advanced", "Dummy", "x", path);
  CopyRegistryToTemplate("Advanced", "LockMessage", "");
  CopyRegistryToTemplate("Advanced", "Adv_CycleProduct", "0");
  CopyRegistryToTemplate("Advanced", "Adv_FontName", "Arial");  // nothing stored: the default
  ASSERT_TRUE(CloseTemplateOutputFile());
  EXPECT_EQ(ReadWhole(path),
            "\r\n[Advanced]\r\nDummy=x\r\nLockMessage=Happy New Year\r\nAdv_CycleProduct=1\r\n"
            "Adv_FontName=Arial\r\n");

  WriteWhole(path,
             "\r\n[Advanced]\r\nLockMessage=  Fireworks!  \r\nAdv_CycleProduct=0\r\n"
             "Adv_FontName=\r\n");
  CopyTemplateToRegistry("Advanced", "LockMessage", "", path);
  CopyTemplateToRegistry("Advanced", "Adv_CycleProduct", "0", path);
  CopyTemplateToRegistry("Advanced", "Adv_FontName", "Arial", path);  // empty value stays empty
  CopyTemplateToRegistry("Advanced", "Adv_FontSize", "12", path);     // missing: the default
  ClearTemplateTextCache();
  EXPECT_EQ(ReadSettingString("Advanced", "LockMessage", "?"), "Fireworks!");  // blanks trimmed
  EXPECT_EQ(
      ReadSettingString("Advanced", "Adv_CycleProduct", "?", kRootCurrentUser, kSharedProductName),
      "0");
  EXPECT_EQ(ReadSettingString("Advanced", "Adv_FontName", "?"), "");
  EXPECT_EQ(ReadSettingString("Advanced", "Adv_FontSize", "?"), "12");
}

}  // namespace
}  // namespace ruvo
