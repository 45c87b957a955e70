// The hue-wheel colour model: wheel layout, wheel colours, palettes, the
// brightness bubble, the colour cone values and the per-frame colour step.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/HueWheel.h"
#include "engine/ThemeTable.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"

namespace ruvo {
namespace {

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

HueWheelValues Wheel(int32_t b0, int32_t b1, int32_t b2, int32_t b3, int32_t b4) {
  return {b0, b1, b2, b3, b4, 0, 0, 0, 0};
}

TEST(HueWheel, DegreesBecomeWheelUnitsRoundedToEven) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},     {90, 256},  {100, 284}, {150, 427},
                                               {180, 512}, {255, 725}, {315, 896}, {360, 1024}};
  for (auto [degrees, units] : cases) EXPECT_EQ(DegreesToWheel(degrees), units) << degrees;
}

TEST(HueWheel, DefaultLayoutFromAnEmptyStore) {
  test::TempConfigHome home;
  LoadHueWheel();
  const HueWheelLayout& wheel = HueWheel();
  EXPECT_EQ(wheel.WheelBound, (std::array<int32_t, 5>{284, 427, 512, 725, 896}));
  EXPECT_EQ(wheel.WheelSegLen, (std::array<int32_t, 6>{284, 143, 85, 213, 171, 128}));
  EXPECT_FALSE(wheel.BubbleOn());
  const std::pair<int32_t, uint32_t> colours[] = {
      {0, Rgb(255, 55, 55)},    {142, Rgb(255, 155, 55)}, {284, Rgb(255, 255, 55)},
      {427, Rgb(55, 255, 55)},  {512, Rgb(55, 255, 255)}, {725, Rgb(55, 55, 255)},
      {896, Rgb(255, 55, 255)}, {1023, Rgb(255, 55, 56)}, {1024 + 142, Rgb(255, 155, 55)},
      {-1, Rgb(255, 55, 56)}};
  for (auto [index, colour] : colours) EXPECT_EQ(HueWheelColor(index), colour) << index;
}

TEST(HueWheel, StoredBoundariesNeverDecrease) {
  test::TempConfigHome home;
  WriteSetting("Advanced", "Adv_HueWheel1", 200);
  WriteSetting("Advanced", "Adv_HueWheel2", 120);
  WriteSetting("Advanced", "Adv_HueWheel4", 400);
  LoadHueWheel();
  EXPECT_EQ(HueWheel().WheelBound, (std::array<int32_t, 5>{284, 569, 569, 725, 1024}));
  EXPECT_EQ(HueWheel().WheelSegLen[2], 0);
  EXPECT_EQ(HueWheel().WheelSegLen[5], 0);
}

TEST(HueWheel, OneSegmentCanCoverTheWholeWheel) {
  LoadHueWheel(Wheel(360, 360, 360, 360, 360));
  EXPECT_EQ(HueWheelColor(0), Rgb(255, 55, 55));
  EXPECT_EQ(HueWheelColor(512), Rgb(255, 155, 55));
  LoadHueWheel(Wheel(0, 0, 0, 0, 0));
  EXPECT_EQ(HueWheelColor(0), Rgb(255, 55, 255));
  EXPECT_EQ(HueWheelColor(512), Rgb(255, 55, 155));
}

TEST(HueWheel, PaletteHoldsFramePixelsOfTheWheel) {
  LoadHueWheel(Wheel(100, 150, 180, 255, 315));
  BuildHuePalette(true, true);
  EXPECT_EQ(HueBasePalette()[142], 0x00FF9B37u);
  EXPECT_EQ(HueBasePalette()[725], 0x003737FFu);
  EXPECT_EQ(HuePalette(), HueBasePalette());
  // A falling segment 20 units long (100 to 107 degrees): at a fifth of it
  // the fraction 0.2 held as a 32-bit float gives red 214, where 0.2 in
  // double precision would give 215.
  LoadHueWheel(Wheel(100, 107, 180, 255, 315));
  EXPECT_EQ(HueWheel().WheelSegLen[1], 20);
  EXPECT_EQ(HueWheelColor(288), Rgb(214, 255, 55));
  BuildHuePalette(true, false);
  EXPECT_EQ(HuePalette()[288], 0x00D6FF37u);
  // Segment 2 now runs from 304 to 512.
  EXPECT_EQ(HueWheelColor(304), Rgb(55, 255, 55));
  EXPECT_EQ(HueWheelColor(408), Rgb(55, 255, 155));
}

TEST(HueColorDegrees, SixEvenSegments) {
  const std::pair<int32_t, uint32_t> cases[] = {
      {0, Rgb(255, 55, 55)},    {59, Rgb(255, 251, 55)},  {60, Rgb(255, 255, 55)},
      {66, Rgb(234, 255, 55)},  {90, Rgb(155, 255, 55)},  {119, Rgb(58, 255, 55)},
      {120, Rgb(55, 255, 55)},  {180, Rgb(55, 255, 255)}, {240, Rgb(55, 55, 255)},
      {300, Rgb(255, 55, 255)}, {359, Rgb(255, 55, 58)},  {360, Rgb(255, 55, 55)},
      {-30, Rgb(255, 55, 155)}, {-390, Rgb(255, 55, 155)}};
  for (auto [degrees, colour] : cases) EXPECT_EQ(HueColorDegrees(degrees), colour) << degrees;
  EXPECT_EQ(HueColorDegrees(-30), HueColorDegrees(330));
}

TEST(HueColors, DisplayOrderAndBrightening) {
  EXPECT_EQ(ToDisplayColor(0x00112233u), 0x00332211u);
  EXPECT_EQ(ToDisplayColor(ToDisplayColor(0x00ABCDEFu)), 0x00ABCDEFu);
  for (uint32_t c : {0x00000000u, 0x0037FF37u, 0x00123456u}) {
    EXPECT_EQ(BrightenColor(c, 0), c);
    EXPECT_EQ(BrightenColor(c, 1), 0x00FFFFFFu);
  }
  // A quarter of 255: the upper bytes gain the whole part 63, the lowest
  // byte the rounded 63.75.
  EXPECT_EQ(BrightenColor(0, 0.25f), 0x003F3F40u);
  EXPECT_EQ(BrightenColor(0x0037FF37u, 0.5f), 0x009BFF9Bu);
}

TEST(HueBubble, BrightensABandAroundItsPosition) {
  // Level 50 %, span 100 / 10000 of a turn (10.24 units), at 90 degrees.
  LoadHueWheel({100, 150, 180, 255, 315, 90, 50, 100, 0});
  const HueWheelLayout& wheel = HueWheel();
  ASSERT_TRUE(wheel.BubbleOn());
  EXPECT_FLOAT_EQ(wheel.BubbleStart, 256.0f);
  EXPECT_FLOAT_EQ(wheel.BubbleSpan, 10.24f);
  BuildHuePalette(true, false);
  HuePaletteArray live{};
  ApplyHueBubble(live, HueBasePalette(), true, true);
  const HuePaletteArray& base = HueBasePalette();
  EXPECT_EQ(live[256], BrightenColor(base[256], 0.5f));
  const float step = static_cast<float>(std::numbers::pi / 10.24f);
  const auto w1 = static_cast<float>(0.5f * (std::cos(static_cast<double>(step)) * 0.5 + 0.5));
  EXPECT_EQ(live[257], BrightenColor(base[257], w1));
  EXPECT_EQ(live[255], BrightenColor(base[255], w1));
  for (int k = 11; k < 1024 - 11; ++k) {
    EXPECT_EQ(live[(256 + k) & 1023], base[(256 + k) & 1023]) << k;
  }
  // Speed 0: without force a second application changes nothing.
  live[256] = 0;
  ApplyHueBubble(live, base, false, true);
  EXPECT_EQ(live[256], 0u);
  ApplyHueBubble(live, base, true, true);
  EXPECT_EQ(live[256], BrightenColor(base[256], 0.5f));
}

TEST(HueBubble, TheFadeTakesTheCosineOfTheAngleInDoublePrecision) {
  // Level 100 %, span 1912 (195.7888 units) at position 0, over a grey wheel.
  // At k = 138 the angle has summed to 2.2143... and w = cos(angle) x 0.5 +
  // 0.5 = 0.19999022 (a cosine in 32 bits would give 0.19999024); green then
  // gains round(w x 200 x 256) = round(10239.4997) = 10239, cut to 0x2700,
  // and red 55 + 39.998 rounds to 95.
  LoadHueWheel({100, 150, 180, 255, 315, 0, 100, 1912, 0});
  HuePaletteArray base;
  base.fill(0x00373737u);
  HuePaletteArray live{};
  ApplyHueBubble(live, base, true, false);
  EXPECT_EQ(live[138], 0x005E5E5Fu);
  EXPECT_EQ(live[1024 - 138], 0x005E5E5Fu);
}

TEST(HueBubble, MovesAndWrapsAroundTheWheel) {
  // Start at 359 degrees (1021.16 units), speed 9.999 units per step.
  LoadHueWheel({100, 150, 180, 255, 315, 359, 100, 10, 9999});
  BuildHuePalette(true, false);
  HuePaletteArray live = HueBasePalette();
  ApplyHueBubble(live, HueBasePalette(), false, true);
  EXPECT_NEAR(HueWheel().BubbleStart, 1021.1556f + 9.999f - 1024, 1e-3);
  EXPECT_EQ(live[7], 0x00FFFFFFu);  // level 100 % whitens the centre
  EXPECT_EQ(live[1021], HueBasePalette()[1021]);
}

TEST(HueBubble, WideBubblesCoverTheWholeWheel) {
  // Span 5000 (512 units) fades to nothing at the opposite side.
  LoadHueWheel({100, 150, 180, 255, 315, 0, 80, 5000, 0});
  BuildHuePalette(true, false);
  HuePaletteArray live{};
  ApplyHueBubble(live, HueBasePalette(), true, false);
  EXPECT_EQ(live[512], HueBasePalette()[512]);
  EXPECT_NE(live[256], HueBasePalette()[256]);
  // Span 9999 (1023.9 units): the floor is almost the full level.
  LoadHueWheel({100, 150, 180, 255, 315, 0, 80, 9999, 0});
  ApplyHueBubble(live, HueBasePalette(), true, false);
  const uint32_t centre = live[0];
  const uint32_t opposite = live[512];
  EXPECT_EQ(centre, BrightenColor(HueBasePalette()[0], 0.8f));
  // Opposite side: brightened twice by nearly the full level.
  const uint32_t once = BrightenColor(HueBasePalette()[512], 0.79f);
  EXPECT_GE(opposite & 0xFF, once & 0xFF);
}

TEST(ColorCone, DefaultsBoundsAndWheelUnits) {
  test::TempConfigHome home;
  LoadColorCone();
  const ColorConeProps& cone = ColorCone();
  EXPECT_EQ(cone.HWC_ConeBright, 100);
  EXPECT_EQ(cone.HWC_ConeBlack, 15);
  EXPECT_EQ(cone.HWC_ConeBBias, 120);
  EXPECT_EQ(cone.HWC_ConeTwist, 30);
  EXPECT_EQ(cone.HWC_WedgeMin, 256);
  EXPECT_EQ(cone.HWC_WedgeMax, 427);
  EXPECT_EQ(cone.HWC_WedgeFra, 1500);
  EXPECT_EQ(cone.HWC_StartFra, 5000.0f);
  EXPECT_EQ(cone.HWC_StartAng, 0);
  EXPECT_EQ(ConeBlackLevel(), 10);  // 15 % of 64 = 9.6

  WriteSetting("GenColor", "HWC_ConeTwist", -5000);
  WriteSetting("GenColor", "HWC_WedgeMax", 400);
  WriteSetting("GenColor", "HWC_StartFra", "0.25");
  WriteSetting("GenColor", "HWC_StartAng", "100");
  WriteSetting("GenColor", "HWC_WedgeFra", "abc");
  LoadColorCone();
  EXPECT_EQ(cone.HWC_ConeTwist, -999);
  EXPECT_EQ(cone.HWC_WedgeMax, 1024);
  EXPECT_EQ(cone.HWC_StartFra, 1.0f);
  EXPECT_EQ(cone.HWC_StartAng, 284);
  EXPECT_EQ(cone.HWC_WedgeFra, 1500);
}

TEST(ColorCone, FromThemeRowsAndDialogTexts) {
  LoadColorCone(GetThemeString(17), kThemeColorField);
  const ColorConeProps& cone = ColorCone();
  EXPECT_EQ(cone.HWC_ConeBlack, 20);
  EXPECT_EQ(cone.HWC_ConeBBias, 150);
  EXPECT_EQ(cone.HWC_WedgeMin, 0);
  EXPECT_EQ(cone.HWC_WedgeMax, 14);
  EXPECT_EQ(cone.HWC_WedgeFra, 360);
  EXPECT_EQ(cone.HWC_StartFra, 2.9995f);
  EXPECT_EQ(cone.HWC_StartAng, 57);
  // A row without the fields reads zeros, lifted to the lower bounds.
  LoadColorCone("", kThemeColorField);
  EXPECT_EQ(cone.HWC_ConeBright, 0);
  EXPECT_EQ(cone.HWC_WedgeFra, 1);
  EXPECT_EQ(cone.HWC_StartFra, 1.0f);

  LoadColorConeFromTexts({"100", "15.5", "120", "30", "20000", "150", "1500", "2.5x", "360"});
  EXPECT_EQ(cone.HWC_ConeBlack, 16);
  EXPECT_EQ(cone.HWC_WedgeMin, 1024);
  EXPECT_EQ(cone.HWC_StartFra, 2.5f);
  EXPECT_EQ(cone.HWC_StartAng, 1024);
}

struct CalcCall {
  int calls = 0;
  int32_t force = -1, bright = 0, black = 0, bias = 0, twist = 0;
  const uint32_t* palette = nullptr;
  uint32_t* table = nullptr;
};
CalcCall gCalc;

void FakeCalc(const uint32_t* palette, uint32_t* table, int32_t force, int32_t brightness,
              int32_t black, int32_t bias, int32_t twist, float, float, float) {
  gCalc = {gCalc.calls + 1, force, brightness, black, bias, twist, palette, table};
}

TEST(AnimateHueCone, TurnsTheHueAndBreathesTheWedge) {
  test::TempConfigHome home;
  LoadHueWheel();
  BuildHuePalette(true, true);
  LoadColorCone();
  double hue = ColorCone().HWC_StartAng;
  double phase = 0;
  int32_t wedge = 0;
  int redraws = 0;
  const HueWheelRedraw redraw = [&](bool, float, float) { ++redraws; };
  AnimateHueCone(hue, phase, wedge, false, true, &FakeCalc, redraw);
  EXPECT_NEAR(hue, 0.2048, 1e-12);
  EXPECT_EQ(phase, 6.28318530717958);
  EXPECT_EQ(wedge, static_cast<int32_t>(std::nearbyint(341.5 + 85.5 * std::sin(phase / 1500))));
  EXPECT_EQ(gCalc.calls, 1);
  EXPECT_EQ(gCalc.force, 1);
  EXPECT_EQ(gCalc.bright, 100);
  EXPECT_EQ(gCalc.black, 15);
  EXPECT_EQ(gCalc.bias, 120);
  EXPECT_EQ(gCalc.twist, 30);
  EXPECT_EQ(gCalc.palette, HuePalette().data());
  EXPECT_EQ(gCalc.table, HueConeTable().data());
  EXPECT_EQ(redraws, 0);

  // Over one breath the wedge stays between the two widths and reaches both.
  int32_t lowest = 2000, highest = 0;
  for (int frame = 1; frame < 1500; ++frame) {
    AnimateHueCone(hue, phase, wedge, true, false, &FakeCalc, redraw);
    lowest = std::min(lowest, wedge);
    highest = std::max(highest, wedge);
  }
  EXPECT_EQ(lowest, 256);
  EXPECT_EQ(highest, 427);
  EXPECT_EQ(gCalc.force, 0);
  EXPECT_EQ(redraws, 1499);
  EXPECT_NEAR(hue, 1500 * 0.2048, 1e-9);

  // One turn per frame leaves the hue where it is; no library is no call.
  WriteSetting("GenColor", "HWC_StartFra", 1);
  LoadColorCone();
  hue = 100;
  AnimateHueCone(hue, phase, wedge, false, false, nullptr);
  EXPECT_EQ(hue, 100);
  EXPECT_EQ(gCalc.calls, 1500);
}

}  // namespace
}  // namespace ruvo
