#include <gtest/gtest.h>

#include <vector>

#include "library/HueCone.h"
#include "library/RuvoM6.h"

namespace ruvo {
namespace {

constexpr uint32_t kUntouched = 0xDEADBEEF;

// A palette whose entries tell their hue: low 10 bits the hue, a fixed
// red byte and a top byte that ScaleColor clears and WhitenColor keeps.
std::vector<uint32_t> NumberedPalette() {
  std::vector<uint32_t> palette(kHueRows);
  for (int32_t i = 0; i < kHueRows; ++i) palette[i] = 0x5A400000u | static_cast<uint32_t>(i);
  return palette;
}

struct Cone {
  std::vector<uint32_t> palette = NumberedPalette();
  std::vector<uint32_t> table = std::vector<uint32_t>(kHueRows * kConeLevels, kUntouched);
  void Build(int32_t brightness, int32_t black, int32_t bias, int32_t twist) {
    CalcHueConeBrightness(palette.data(), table.data(), 1, brightness, black, bias, twist, 0.0f,
                          0.0f, 0.0f);
  }
  uint32_t At(int32_t row, int32_t level) const { return table[row * kConeLevels + level]; }
  bool Untouched() const {
    for (uint32_t v : table)
      if (v != kUntouched) return false;
    return true;
  }
};

TEST(HueConeColours, ScaleAndWhitenWorkPerByte) {
  EXPECT_EQ(ScaleColor(0x00FF8040, 128), 0x007F4020u);
  EXPECT_EQ(WhitenColor(0x00FF8040, 128), 0x00FFBF9Fu);
  // ScaleColor clears the top byte, WhitenColor keeps it.
  EXPECT_EQ(ScaleColor(0xAB102030, 255), 0x000F1F2Fu);
  EXPECT_EQ(WhitenColor(0xAB102030, 0), 0xAB102030u);
  EXPECT_EQ(WhitenColor(0xAB000000, 255), 0xABFEFEFEu);
  EXPECT_EQ(ScaleColor(0x00FFFFFF, 0), 0u);
}

TEST(HueConeTable, DarkRampAndWhiteningCurveOfTheWorkedExample) {
  // Black 15 gives 9 dark levels, brightness 100 whitens up to 255 / 256, and
  // bias 120 bends the curve (exponent 100 / 120).
  Cone cone;
  cone.Build(100, 15, 120, 0);
  const int32_t dark[] = {25, 51, 76, 102, 127, 153, 178, 204, 229};
  const uint32_t c = cone.palette[7];
  for (int32_t j = 0; j < 9; ++j) EXPECT_EQ(cone.At(7, j), ScaleColor(c, dark[j])) << j;
  EXPECT_EQ(cone.At(7, 9), c);  // the pure colour of the hue
  const int32_t upper[] = {9, 16, 22, 28};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(cone.At(7, 10 + i), WhitenColor(c, upper[i])) << i;
  EXPECT_EQ(cone.At(7, 63), WhitenColor(c, 251));
  // Worked out in full for 0x5A400007: level 0 scales by 25 (red 64 * 25 >> 8
  // = 6, blue 7 * 25 >> 8 = 0); level 10 whitens by 9 (red 64 + (191 * 9 >> 8)
  // = 70, green 0 + (255 * 9 >> 8) = 8, blue 7 + (248 * 9 >> 8) = 15).
  EXPECT_EQ(cone.At(7, 0), 0x00060000u);
  EXPECT_EQ(cone.At(7, 10), 0x5A46080Fu);
}

TEST(HueConeTable, DarkCountTakesTheDoubleProductOfThe32BitFactor) {
  // 0.64 as a 32-bit real is 0.63999999: black 50 gives 31 dark levels and
  // black 100 gives 63 (a float product would round both up).
  struct Case {
    int32_t black, darkCount;
  } cases[] = {{50, 31}, {100, 63}, {1, 0}, {2, 1}};
  for (const Case& k : cases) {
    Cone cone;
    cone.Build(100, k.black, 100, 0);
    const uint32_t c = cone.palette[300];
    EXPECT_EQ(cone.At(300, k.darkCount), c) << k.black;
    if (k.darkCount > 0) {
      const int32_t last = k.darkCount * 255 / (k.darkCount + 1);
      EXPECT_EQ(cone.At(300, k.darkCount - 1), ScaleColor(c, last)) << k.black;
    }
  }
}

TEST(HueConeTable, BlackZeroStartsWithThePureColourAndBrightnessZeroStaysPure) {
  Cone cone;
  cone.Build(100, 0, 100, 0);
  EXPECT_EQ(cone.At(0, 0), cone.palette[0]);
  EXPECT_EQ(cone.At(0, 63), WhitenColor(cone.palette[0], 63 * 255 / 64));  // bias 100 is linear
  cone.Build(0, 30, 100, 0);
  for (int32_t j = 19; j < kConeLevels; ++j) EXPECT_EQ(cone.At(512, j), cone.palette[512]) << j;
  EXPECT_NE(cone.At(512, 18), cone.palette[512]);
}

TEST(HueConeTable, BrightnessAmplitudeIsStoredAsA32BitReal) {
  // Black 74 leaves 17 upper levels; with brightness 100 stored as exactly
  // 255.0 and bias 100 every upper level i whitens by 15 * i exactly.
  Cone cone;
  cone.Build(100, 74, 100, 0);
  for (int32_t i = 0; i < 17; ++i)
    EXPECT_EQ(cone.At(1, 47 + i), WhitenColor(cone.palette[1], 15 * i)) << i;
}

TEST(HueConeTable, BiasZeroGivesAnInfiniteExponentAndNoWhitening) {
  Cone cone;
  cone.Build(100, 0, 0, 0);
  for (int32_t j = 0; j < kConeLevels; ++j) EXPECT_EQ(cone.At(9, j), cone.palette[9]) << j;
}

TEST(HueConeTable, TwistDriftsTheHueAlongARow) {
  // Brightness 0 and black 0 make every entry a pure palette colour, so the
  // low bits of an entry tell which hue it read.
  struct Case {
    int32_t twist, row, level, hue;
  } cases[] = {
      {0, 77, 63, 77},     // no twist: the row's own hue everywhere
      {30, 0, 37, 48},     // step 339: 37 * 339 >> 8 = 48 (a step of 340 would give 49)
      {30, 0, 63, 83},     //
      {30, 1023, 1, 0},    // wraps past the end of the wheel
      {-30, 0, 1, 1022},   // -339 >> 8 is -2 (arithmetic shift), & 1023
      {90, 0, 1, 3},       // step 1019
      {90, 0, 63, 250},    // 63 * 1019 >> 8
      {-999, 5, 63, 290},  // step -11322: (1280 - 713286) >> 8 = -2782, & 1023
  };
  for (const Case& k : cases) {
    Cone cone;
    cone.Build(0, 0, 100, k.twist);
    EXPECT_EQ(cone.At(k.row, k.level) & 1023u, static_cast<uint32_t>(k.hue))
        << "twist " << k.twist << " row " << k.row << " level " << k.level;
  }
}

TEST(HueConeBubble, WithoutForceOnlyAMovedBubbleRebuilds) {
  // A fresh process: the kept position is 0.
  Cone cone;
  auto call = [&](int32_t force, float level, float span, float position) {
    cone.table.assign(cone.table.size(), kUntouched);
    CalcHueConeBrightness(cone.palette.data(), cone.table.data(), force, 100, 15, 120, 30, level,
                          span, position);
    return !cone.Untouched();
  };
  EXPECT_FALSE(call(0, 0.0f, 5.0f, 40.0f));  // bubble off
  EXPECT_FALSE(call(0, 1.0f, 0.0f, 40.0f));  // no span
  EXPECT_FALSE(call(0, 1.0f, 5.0f, 0.7f));   // trunc 0 is the position kept at load
  EXPECT_FALSE(call(0, 1.0f, 5.0f, -0.7f));  // truncated toward zero
  EXPECT_TRUE(call(0, 1.0f, 5.0f, 12.7f));
  EXPECT_FALSE(call(0, 1.0f, 5.0f, 12.7f));
  EXPECT_FALSE(call(0, 1.0f, 5.0f, 12.1f));
  EXPECT_FALSE(call(2, 1.0f, 5.0f, 12.1f));  // only 1 forces
  EXPECT_TRUE(call(0, 1.0f, 5.0f, 13.0f));
  // A forced build also keeps its position, whatever the bubble.
  EXPECT_TRUE(call(1, 0.0f, 0.0f, 40.2f));
  EXPECT_FALSE(call(0, 1.0f, 5.0f, 40.9f));
  EXPECT_TRUE(call(0, 1.0f, 5.0f, 39.9f));
}

TEST(HueConeLookup, HueWrapsToItsLow10Bits) {
  std::vector<uint32_t> table(kHueRows * kConeLevels);
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint32_t>(i);
  gPlot.colourTable = table.data();
  EXPECT_EQ(ConeColor(1030, 5), 6u * 64 + 5);
  EXPECT_EQ(ConeColor(-1, 63), 1023u * 64 + 63);
  EXPECT_EQ(ConeColor(1023, 0), 1023u * 64);
  gPlot.colourTable = nullptr;
}

}  // namespace
}  // namespace ruvo
