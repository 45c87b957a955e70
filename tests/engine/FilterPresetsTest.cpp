/*
 * Checks which mode and colour mask a filter index gives, and how the mask changes with its
 * source: the preset, the dialog's boxes or the stored settings. SelectFilterEffect returns the
 * preset's name and leaves the rest in the shared FilterEffect() record, which the tests read
 * right after a call. The boxes are kept in memory, and the settings test works on a temporary
 * store.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/FilterPresets.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"

namespace ruvo {
namespace {

// The dialog's three mask boxes, as texts.
class FakeMaskBoxes : public FilterMaskBoxes {
 public:
  std::array<std::string, 3> texts;
  std::string MaskText(int box) const override { return texts[box]; }
  void SetMaskText(int box, const std::string& text) override { texts[box] = text; }
};

TEST(FilterPresetsTest, EveryPresetGivesItsNameModeAndMask) {
  struct Case {
    int32_t index;
    const char* name;
    int32_t mode;
    int32_t mask;
  };
  // The last two cases lie outside the table, one at either end, and must fall back to preset 0.
  const Case cases[] = {
      {0, "Normal (Default)", kFilterNone, 0},
      {1, "Fire Red", kFilterAnd, 0xFF0000},
      {6, "Contours / Few Shades", kFilterAnd, 0xE0E0E0},
      {8, "Film Negative", kFilterXor, 0xFFFFFF},
      {14, "High Contrast Shells", kFilterXor, 0x1F0F07},
      {15, "Green Sea Paint", kFilterXor, 0x0F3F03},
      {16, "Normal (Default)", kFilterNone, 0},
      {-1, "Normal (Default)", kFilterNone, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectFilterEffect(c.index, kFilterFromPreset), c.name) << c.index;
    EXPECT_EQ(FilterEffect().mode, c.mode) << c.index;
    EXPECT_EQ(FilterEffect().mask, c.mask) << c.index;
  }
  int ands = 0;
  int xors = 0;
  for (const FilterPreset& preset : kFilterPresets) {
    ands += preset.mode == kFilterAnd;
    xors += preset.mode == kFilterXor;
  }
  // The totals catch a changed mode in a preset that is not among the cases above.
  EXPECT_EQ(ands, 7);
  EXPECT_EQ(xors, 8);
}

TEST(FilterPresetsTest, PresetSourceWritesTheMaskIntoTheBoxes) {
  FakeMaskBoxes boxes;
  SelectFilterEffect(14, kFilterFromPreset, &boxes);
  // The mask 0x1F0F07 is split from the high byte down: 1F is 31, 0F is 15 and 07 is 7.
  EXPECT_EQ(boxes.texts, (std::array<std::string, 3>{"31", "15", "7"}));
  SelectFilterEffect(6, kFilterFromPreset, &boxes);
  EXPECT_EQ(boxes.texts, (std::array<std::string, 3>{"224", "224", "224"}));
  SelectFilterEffect(16, kFilterFromPreset, &boxes);
  EXPECT_EQ(boxes.texts, (std::array<std::string, 3>{"0", "0", "0"}));
}

TEST(FilterPresetsTest, BoxSourceReadsRoundsAndClampsTheBoxes) {
  FakeMaskBoxes boxes;
  // 300 is cut to 255 (FF), abc counts as 0 and 12.5 rounds to the even 12 (0C). The mode still
  // comes from the preset.
  boxes.texts = {"300", "abc", "12.5"};
  SelectFilterEffect(1, kFilterFromBoxes, &boxes);
  EXPECT_EQ(FilterEffect().mode, kFilterAnd);
  EXPECT_EQ(FilterEffect().mask, 0xFF000C);
  // -4 is raised to 0, 13.5 rounds to the even 14 (0E), and 1e30, far beyond a 32-bit integer,
  // still ends at 255.
  boxes.texts = {"-4", " 13.5", "1e30"};
  SelectFilterEffect(9, kFilterFromBoxes, &boxes);
  EXPECT_EQ(FilterEffect().mode, kFilterXor);
  EXPECT_EQ(FilterEffect().mask, 0x000EFF);
}

TEST(FilterPresetsTest, SettingsSourceTakesStoredMasksAndDesktopValues) {
  test::TempConfigHome home;
  WriteSetting("DirectX", "DX_FilterMaskR", 0);
  WriteSetting("DirectX", "DX_FilterMaskG", 255);
  WriteSetting("DirectX", "DX_FilterMaskB", 0);
  WriteSetting("DirectX", "DX_DesktopPercent", 150);
  WriteSetting("DirectX", "DX_DesktopFrames", 30);
  // The stored 0, 255, 0 replaces the preset's own mask 0xFFFFFF, while name and mode remain the
  // preset's.
  EXPECT_EQ(SelectFilterEffect(8, kFilterFromSettings), "Film Negative");
  EXPECT_EQ(FilterEffect().mode, kFilterXor);
  EXPECT_EQ(FilterEffect().mask, 0x00FF00);
  // The desktop values are used as stored, without clamping.
  EXPECT_EQ(FilterEffect().desktopPercent, 150);
  EXPECT_EQ(FilterEffect().desktopFrames, 30);

  WriteSetting("DirectX", "DX_FilterMaskR", -5);
  WriteSetting("DirectX", "DX_FilterMaskB", 999);
  SelectFilterEffect(0, kFilterFromSettings);
  EXPECT_EQ(FilterEffect().mode, kFilterNone);
  // -5 is raised to 00 and 999 cut to FF; the green 255 is still stored from above. The mask is
  // taken over even though this preset has no filter mode.
  EXPECT_EQ(FilterEffect().mask, 0x00FFFF);
}

}  // namespace
}  // namespace ruvo
