// Display settings: the resolution list for a screen, and the nine display
// values between the settings store, template files, the factory values and
// the texts of the dialog's display controls.
#include <gtest/gtest.h>

#include "engine/DisplaySettings.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "templates/TemplateFile.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"

namespace ruvo {
namespace {

// BuildResolutionList works from the metrics, so they have to be set first. Metrics and list are
// shared by the whole program, which is why the DisplayValues tests set their own screen and do
// not rely on what an earlier test left.
void SetScreen(int32_t width, int32_t height) {
  ScreenMetrics().ScreenWidthPx = width;
  ScreenMetrics().ScreenHeightPx = height;
  BuildResolutionList();
}

TEST(ResolutionList, StandardSizesTheScreenHoldsThenTheScreen) {
  using List = std::vector<Resolution>;
  struct Case {
    int32_t width, height;
    List expected;
  };
  // A standard size is listed when both its sides fit: 1280x720 drops 1024x768 because 768 is more
  // than 720. 640x480 stays even on a smaller screen. The screen's own size comes last unless it
  // is listed already; 320x240 is not added, while 700x400 is, although only its width exceeds
  // that of 640x480.
  const Case cases[] = {
      {1024, 768, {{640, 480}, {800, 600}, {1024, 768}}},
      {1280, 800, {{640, 480}, {800, 600}, {1024, 768}, {1280, 800}}},
      {1280, 720, {{640, 480}, {800, 600}, {1280, 720}}},
      {1920, 1200, {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}, {1920, 1200}}},
      {320, 240, {{640, 480}}},
      {640, 480, {{640, 480}}},
      {700, 400, {{640, 480}, {700, 400}}},
      {1600, 1200, {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolutionsForScreen(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
  // Set to another depth first, so the check below proves that building the list puts 32 back.
  ColorDepth() = 16;
  SetScreen(1280, 720);
  EXPECT_EQ(ColorDepth(), 32);
  EXPECT_EQ(ResList().size(), 3u);
  EXPECT_EQ(ResolutionItemText(ResList()[2]), "1280 * 720");
  // Item n stands for the offset n - 9, so item 7 is the default -2 and item 18 the largest, 9.
  EXPECT_EQ(VertOffsetItemText(0), "-9");
  EXPECT_EQ(VertOffsetItemText(7), "-2");
  EXPECT_EQ(VertOffsetItemText(18), "9");
}

TEST(DisplayValues, FromTheStoreWithTheirDefaults) {
  test::TempConfigHome home;
  SetScreen(1280, 800);
  // Nothing is stored yet: the size falls back to the screen's, the other values to fixed
  // defaults.
  DisplayValues v = StoredDisplayValues();
  EXPECT_EQ(v.DX_WinWidth, 1280);
  EXPECT_EQ(v.DX_WinHeight, 800);
  EXPECT_EQ(v.DX_FilterIndex, 0);
  EXPECT_EQ(v.DX_DesktopFrames, 0);
  EXPECT_EQ(v.DX_VertOffset, -2);
  WriteSetting("DirectX", "DX_WinWidth", "1024");
  WriteSetting("DirectX", "DX_WinHeight", "768");
  WriteSetting("DirectX", "DX_FilterMaskB", "300");
  // A text without a number reads as the default -2, not as 0.
  WriteSetting("DirectX", "DX_VertOffset", "abc");
  v = StoredDisplayValues();
  EXPECT_EQ(v.DX_WinWidth, 1024);
  EXPECT_EQ(v.DX_WinHeight, 768);
  EXPECT_EQ(v.DX_FilterMaskB, 300);  // moved as stored; the filter reader bounds it
  EXPECT_EQ(v.DX_VertOffset, -2);
  EXPECT_EQ(ResolutionItemFor(v, -1), 2);
  // A size from another screen selects the screen size.
  WriteSetting("DirectX", "DX_WinWidth", "1920");
  WriteSetting("DirectX", "DX_WinHeight", "1080");
  // 1920x1080 is not in this screen's list, so the answer is item 3, the 1280x800 of the screen
  // itself.
  EXPECT_EQ(ResolutionItemFor(StoredDisplayValues(), -1), 3);
  // ... unless an item was selected already, which then stays.
  EXPECT_EQ(ResolutionItemFor(StoredDisplayValues(), 1), 1);
}

TEST(DisplayValues, NoItemOnAScreenSmallerThanTheList) {
  SetScreen(320, 240);
  DisplayValues v = FactoryDisplayValues();
  // The list holds only 640x480 while the factory size is 320x240. Neither the wanted size nor the
  // screen size is listed, so nothing can be selected and -1 comes back.
  EXPECT_EQ(ResolutionItemFor(v, -1), -1);
  v.DX_WinWidth = 640;
  v.DX_WinHeight = 480;
  EXPECT_EQ(ResolutionItemFor(v, -1), 0);
}

TEST(DisplayValues, FactoryStoresOnlyTheSizeAndTheFilter) {
  test::TempConfigHome home;
  SetScreen(1024, 768);
  WriteSetting("DirectX", "DX_FilterIndex", "5");
  WriteSetting("DirectX", "DX_FilterMaskR", "9");
  WriteSetting("DirectX", "DX_VertOffset", "3");
  // Writes width, height and filter index only. The stored mask 9 and offset 3 survive, although
  // FactoryDisplayValues() reports 0 and -2 for them, so the two functions cannot replace each
  // other.
  StoreFactoryDisplayValues();
  EXPECT_EQ(ReadSettingString("DirectX", "DX_WinWidth", "?"), "1024");
  EXPECT_EQ(ReadSettingString("DirectX", "DX_WinHeight", "?"), "768");
  EXPECT_EQ(ReadSettingString("DirectX", "DX_FilterIndex", "?"), "0");
  EXPECT_EQ(ReadSettingString("DirectX", "DX_FilterMaskR", "?"), "9");
  EXPECT_EQ(ReadSettingString("DirectX", "DX_VertOffset", "?"), "3");
  const DisplayValues f = FactoryDisplayValues();
  EXPECT_EQ(f.DX_WinWidth, 1024);
  EXPECT_EQ(f.DX_FilterMaskR, 0);
  EXPECT_EQ(f.DX_VertOffset, -2);
}

TEST(DisplayValues, ControlTextsIntoTheStore) {
  test::TempConfigHome home;
  SetScreen(1280, 1024);
  DisplayControlTexts controls{"1024 * 768", 8, {"0", "255", "0"}, {"25", "300"}, "-9"};
  const auto entries = DisplayEntries(controls);
  ASSERT_EQ(entries.size(), 9u);
  // Entries follow kDisplayKeys index for index only while a resolution is selected. Without one
  // the width entry drops out and the rest move up a place, as the second half of this test shows.
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].first, kDisplayKeys[i]);
  EXPECT_EQ(entries[0].second, "1024");
  EXPECT_EQ(entries[1].second, "768");
  StoreDisplayTexts(controls);
  const DisplayValues v = StoredDisplayValues();
  EXPECT_EQ(v.DX_WinWidth, 1024);
  EXPECT_EQ(v.DX_WinHeight, 768);
  EXPECT_EQ(v.DX_FilterIndex, 8);
  EXPECT_EQ(v.DX_FilterMaskG, 255);
  EXPECT_EQ(v.DX_DesktopPercent, 25);
  EXPECT_EQ(v.DX_DesktopFrames, 300);
  EXPECT_EQ(v.DX_VertOffset, -9);
  // No resolution selected: no width, and the empty text as the height,
  // which reads back as its default.
  controls.resolutionItem = "";
  controls.filterIndex = -1;
  const auto noSize = DisplayEntries(controls);
  ASSERT_EQ(noSize.size(), 8u);
  EXPECT_EQ(noSize[0].first, "DX_WinHeight");
  EXPECT_EQ(noSize[0].second, "");
  StoreDisplayTexts(controls);
  // The two 1024s have different sources: the width is the one stored earlier, which no entry
  // overwrote, and the height is the screen's, because the stored text is empty.
  EXPECT_EQ(StoredDisplayValues().DX_WinWidth, 1024);
  EXPECT_EQ(StoredDisplayValues().DX_WinHeight, 1024);
  EXPECT_EQ(StoredDisplayValues().DX_FilterIndex, -1);
}

TEST(DisplayValues, TemplateWriteAndRead) {
  test::TempConfigHome home;
  SetScreen(1280, 1024);
  const std::string path = home.path() + "/Display.fwx";
  // The writer takes no path and writes to the current template, so the path must be set before it
  // is called.
  SetCurrentTemplatePath(path);
  WriteTemplateDisplayTexts({"800 * 600", 3, {"1", "2", "3"}, {"4", "5"}, "6"});
  ASSERT_TRUE(CloseTemplateOutputFile());
  EXPECT_EQ(test::ReadWhole(path),
            "\r\n[DirectX]\r\nDX_WinWidth=800\r\nDX_WinHeight=600\r\nDX_FilterIndex=3\r\n"
            "DX_FilterMaskR=1\r\nDX_FilterMaskG=2\r\nDX_FilterMaskB=3\r\n"
            "DX_DesktopPercent=4\r\nDX_DesktopFrames=5\r\nDX_VertOffset=6\r\n");
  // Template reads go through a text cache. It is cleared before each read so that the values come
  // from the file as it is now, and again afterwards so that no later test sees this text.
  ClearTemplateTextCache();
  DisplayValues v = TemplateDisplayValues();
  EXPECT_EQ(v.DX_WinWidth, 800);
  EXPECT_EQ(v.DX_FilterMaskB, 3);
  EXPECT_EQ(v.DX_VertOffset, 6);

  // Leading numbers rounded halves to even; missing keys their defaults.
  test::WriteWhole(path,
                   "\r\n[DirectX]\r\nDX_FilterIndex=2.5\r\nDX_FilterMaskR= 3.5x\r\n"
                   "DX_DesktopPercent=abc\r\n");
  ClearTemplateTextCache();
  v = TemplateDisplayValues();
  ClearTemplateTextCache();
  EXPECT_EQ(v.DX_WinWidth, 1280);
  EXPECT_EQ(v.DX_WinHeight, 1024);
  // 2.5 goes to the even 2 and 3.5 to the even 4. The blank before 3.5 and the x after it do no
  // harm, while abc has no leading number and gives 0.
  EXPECT_EQ(v.DX_FilterIndex, 2);
  EXPECT_EQ(v.DX_FilterMaskR, 4);
  EXPECT_EQ(v.DX_DesktopPercent, 0);
  EXPECT_EQ(v.DX_VertOffset, -2);
}

}  // namespace
}  // namespace ruvo
