// Applying a template to the settings store, in full (the command line) and
// not in full (the theme cycles).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ApplyTemplate.h"
#include "platform/UserRegistry.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "templates/TemplateFile.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"

namespace ruvo {
namespace {

using test::TempConfigHome;
using test::TempFolder;
using test::WriteWhole;

constexpr const char* kTemplate =
    "\r\n[Admin]\r\nProduct=Ruvo Zarurovev\r\n"
    "\r\n[General]\r\nAnimationType=1\r\n"
    "\r\n[Advanced]\r\nAdv_RaduCycle=0\r\nLockMessage=From the template\r\n"
    "Adv_CycleProduct=1\r\n"
    "\r\n[DirectX]\r\nDX_WinWidth=800\r\nDX_WinHeight=600\r\nDX_FilterIndex=3\r\n"
    "DX_FilterMaskR=12\r\nDX_VertOffset=4\r\n"
    "\r\n[GenColor]\r\nHWC_ConeBright=55\r\n"
    "\r\n[SoundFX]\r\nSoundFX_ON=1\r\n"
    "\r\n[Zarurovev]\r\nFireWorks=  33  \r\nFireBlendMult=70\r\n"
    "\r\n[CycleProps]\r\nPropCycle_00_Min=20\r\n";

class ApplyTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenMetrics().ScreenWidthPx = 1920;
    ScreenMetrics().ScreenHeightPx = 1080;
    path_ = (folder_.path() / "show.fwx").string();
    WriteWhole(path_, kTemplate);
    // What the user had stored before.
    WriteSetting("DirectX", "DX_WinWidth", "1280");
    WriteSetting("DirectX", "DX_VertOffset", "-5");
    WriteSetting("Advanced", "Adv_RaduCycle", "1");
    WriteSetting("Advanced", "LockMessage", "Mine");
    WriteSetting("Zarurovev", "FireSparks", "777");
  }
  std::string Stored(const char* section, const char* key) {
    return ReadSettingString(section, key, "<missing>");
  }

  TempConfigHome config_;
  TempFolder folder_;
  std::string path_;
};

TEST_F(ApplyTemplate, NotFullCopiesOnlyTheShowSettings) {
  SetCurrentTemplatePath("/the/dialogs/own.fwx");
  ASSERT_TRUE(ApplyTemplateFile(path_, false));
  // Taken from the template, or its defaults where it has no entry.
  EXPECT_EQ(Stored("GenColor", "HWC_ConeBright"), "55");
  EXPECT_EQ(Stored("GenColor", "HWC_ConeBlack"), "15");
  EXPECT_EQ(Stored("SoundFX", "SoundFX_ON"), "1");
  EXPECT_EQ(Stored("SoundFX", "DX_SoundFreqMult"), "1000");
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "33");  // blanks trimmed by the store
  EXPECT_EQ(Stored("Zarurovev", "FireSparks"), "5000");
  EXPECT_EQ(Stored("Zarurovev", "FireBlendMult"), "70");
  EXPECT_EQ(Stored("CycleProps", "PropCycle_00_Min"), "20");
  EXPECT_EQ(Stored("CycleProps", "PropCycle_02_Max"), "2.0");
  // Left as they were.
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "1280");
  EXPECT_EQ(Stored("DirectX", "DX_VertOffset"), "-5");
  EXPECT_EQ(Stored("DirectX", "DX_FilterIndex"), "<missing>");
  EXPECT_EQ(Stored("DirectX", "DX_FilterMaskR"), "<missing>");
  EXPECT_EQ(Stored("General", "AnimationType"), "<missing>");
  EXPECT_EQ(Stored("Advanced", "Adv_RaduCycle"), "1");
  EXPECT_EQ(Stored("Advanced", "LockMessage"), "Mine");
  // The dialog's own template stays its own.
  EXPECT_EQ(CurrentTemplatePath(), "/the/dialogs/own.fwx");
}

TEST_F(ApplyTemplate, FullAlsoCopiesDisplayAndAdvancedSettings) {
  ASSERT_TRUE(ApplyTemplateFile(path_, true));
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "800");
  EXPECT_EQ(Stored("DirectX", "DX_WinHeight"), "600");
  EXPECT_EQ(Stored("DirectX", "DX_VertOffset"), "4");
  EXPECT_EQ(Stored("DirectX", "DX_FilterIndex"), "3");
  // The masks go with the filter, the template's or "0" where it has none;
  // the desktop blend stays the user's.
  EXPECT_EQ(Stored("DirectX", "DX_FilterMaskR"), "12");
  EXPECT_EQ(Stored("DirectX", "DX_FilterMaskG"), "0");
  EXPECT_EQ(Stored("DirectX", "DX_FilterMaskB"), "0");
  EXPECT_EQ(Stored("DirectX", "DX_DesktopPercent"), "<missing>");
  EXPECT_EQ(Stored("General", "AnimationType"), "1");
  EXPECT_EQ(Stored("Advanced", "Adv_RaduCycle"), "0");
  EXPECT_EQ(Stored("Advanced", "LockMessage"), "From the template");
  EXPECT_EQ(Stored("Advanced", "Adv_ThemeFlags"), "16169981");
  EXPECT_EQ(
      ReadSettingString("Advanced", "Adv_CycleProduct", "?", kRootCurrentUser, kSharedProductName),
      "1");
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "33");
  EXPECT_EQ(CurrentTemplatePath(), path_);
}

TEST_F(ApplyTemplate, FullWithoutDisplaySectionStoresTheScreenSize) {
  WriteWhole(path_, "\r\n[Zarurovev]\r\nFireWorks=9\r\n");
  ASSERT_TRUE(ApplyTemplateFile(path_, true));
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "1920");
  EXPECT_EQ(Stored("DirectX", "DX_WinHeight"), "1080");
  EXPECT_EQ(Stored("DirectX", "DX_VertOffset"), "-2");
  EXPECT_EQ(Stored("DirectX", "DX_FilterIndex"), "0");
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "9");
}

TEST_F(ApplyTemplate, AnUnreadableTemplateOrOneWithoutATemplateSectionChangesNothing) {
  const std::pair<const char*, std::string> noTemplates[] = {
      {"empty.fwx", ""},
      {"binary.fwx", std::string("\x7f"
                                 "ELF\x02\x01\0\0\n\xff\xfe\n[\0]\n",
                                 15)},
      {"text.fwx", "Dear diary,\r\ntoday [I] wrote FireWorks=99\r\n"},
      {"other.fwx", "\r\n[Settings]\r\nFireWorks=99\r\n\r\n[zarurovev]\r\nFireWorks=98\r\n"}};
  std::vector<std::string> bad{(folder_.path() / "missing.fwx").string(), folder_.path().string()};
  for (const auto& [name, text] : noTemplates) {
    WriteWhole(folder_.path() / name, text);
    bad.push_back((folder_.path() / name).string());
  }
  // A FIFO is never waited on; a file larger than any template (8 GB, sparse:
  // no disk is used) is never read.
  const std::string fifo = (folder_.path() / "fifo.fwx").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  bad.push_back(fifo);
  const std::filesystem::path huge = folder_.path() / "huge.fwx";
  WriteWhole(huge, kTemplate);
  std::filesystem::resize_file(huge, std::uintmax_t{8} << 30);
  bad.push_back(huge.string());
  for (const std::string& path : bad) {
    for (bool full : {false, true}) {
      EXPECT_FALSE(ApplyTemplateFile(path, full)) << path;
      EXPECT_EQ(Stored("Zarurovev", "FireSparks"), "777");
      EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "<missing>");
      EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "1280");
      EXPECT_EQ(Stored("Advanced", "LockMessage"), "Mine");
    }
  }
}

TEST_F(ApplyTemplate, OneTemplateSectionMakesAFileATemplate) {
  WriteWhole(path_, "\r\n[Admin]\r\nProduct=Ruvo Zarurovev\r\n");
  EXPECT_TRUE(ApplyTemplateFile(path_, false));
  EXPECT_EQ(Stored("Zarurovev", "FireSparks"), "5000");  // the default
}

TEST_F(ApplyTemplate, AStoreThatTakesNoWriteIsReported) {
  // The store's lock cannot be taken, so no value can be stored.
  const std::string lock = UserRegistryFilePath() + ".lock";
  std::filesystem::remove(lock);
  std::filesystem::create_directory(lock);
  for (bool full : {false, true}) {
    EXPECT_FALSE(ApplyTemplateFile(path_, full)) << full;
    EXPECT_EQ(Stored("Zarurovev", "FireSparks"), "777");
    EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "<missing>");
  }
}

// The store never writes a file that its reader would refuse: a template
// that would make the settings file larger changes nothing.
TEST_F(ApplyTemplate, ATemplateThatWouldOutgrowTheSettingsFileChangesNothing) {
  {
    // Another program's line that the store keeps, filling the file to
    // just below what is read.
    const std::string settings = test::ReadWhole(UserRegistryFilePath());
    std::ofstream(UserRegistryFilePath(), std::ios::app)
        << ";" << std::string(kLargestUserRegistryFile - settings.size() - 1024, 'c') << "\n";
  }
  const std::string before = test::ReadWhole(UserRegistryFilePath());
  WriteWhole(path_,
             "\r\n[Zarurovev]\r\nFireWorks=33\r\nFireLength=" + std::string(4096, '7') + "\r\n");
  EXPECT_FALSE(ApplyTemplateFile(path_, false));
  EXPECT_EQ(LastUserRegistryWriteFailure().cause, RegistryWriteFailure::Cause::TooLarge);
  EXPECT_EQ(test::ReadWhole(UserRegistryFilePath()), before);
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "<missing>");
}

TEST_F(ApplyTemplate, EachApplyReadsItsFileAfresh) {
  ASSERT_TRUE(ApplyTemplateFile(path_, false));
  WriteWhole(path_, "\r\n[Zarurovev]\r\nFireWorks=44\r\n");
  ASSERT_TRUE(ApplyTemplateFile(path_, false));
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "44");
}

}  // namespace
}  // namespace ruvo
