/*
 * Checks how the texts and values of a properties dialog become the property set that the preview
 * show runs with. The fixture fills a fake dialog with defaults from the property table, a test
 * changes a few controls, and Read() turns the dialog into a set that DialogShowCopy then converts
 * for the show. Reading also fills the shared FilterEffect() and ColorCone() records, so the last
 * test looks there and not in the returned set.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/DialogPreviewShow.h"
#include "engine/FilterPresets.h"
#include "engine/HueWheel.h"
#include "engine/PropertySet.h"
#include "tests/engine/FakeDialogView.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

class DialogPreviewShowTest : public ::testing::Test {
 protected:
  // Qt needs an application object before a widget is built, and the fake dialog holds two
  // QLabels, so this runs ahead of the first fixture.
  static void SetUpTestSuite() { test::TestApplication(); }
  void SetUp() override {
    // Every box of the property table at its default, as the factory reset
    // leaves the dialog.
    for (const PropertyDescriptor& d : FireworksPropertyTable()) {
      // An index of 0 or more is a box of a control array, txtBlendMult is a single text box
      // without an index, and the remaining rows are lists and check boxes, which hold a number
      // instead of a text.
      if (d.controlIndex >= 0) {
        dialog_.SetText(d.control, d.controlIndex, FormatDefault(d));
      } else if (d.control == "txtBlendMult") {
        dialog_.SetText(d.control, -1, "85");
      } else {
        dialog_.values[std::string(d.control)] = static_cast<int32_t>(d.defaultValue);
      }
    }
    for (int i : {0, 1, 2, 3, 10, 11, 12, 13, 14}) dialog_.SetText("txtColorProps", i, "10");
    for (int i : {0, 1, 2}) dialog_.SetText("txtFilterRGB", i, "0");
    for (int i : {0, 1}) dialog_.SetText("txtDesktopBlend", i, "0");
    dialog_.values["cboFilterEffect"] = 0;
  }
  static std::string FormatDefault(const PropertyDescriptor& d) {
    std::ostringstream text;
    text << d.defaultValue;
    return text.str();
  }
  // Starts from the defaults, so a control the dialog lacks would go unnoticed here; the
  // missing-control test calls ReadDialogShowValues with its own set instead.
  FireworksPropertySet Read() {
    FireworksPropertySet set = DefaultFireworksProps();
    ReadDialogShowValues(dialog_, set);
    return set;
  }

  test::TempConfigHome home_;
  test::FakeDialogView dialog_;
};

TEST_F(DialogPreviewShowTest, TypedValuesReachTheShowAsTyped) {
  dialog_.SetText("txtFire", 52, "50");
  dialog_.SetText("txtFire", 92, "400.5");
  dialog_.SetText("txtFire", 12, "200");
  dialog_.SetText("txtFire", 33, "50.5");
  const FireworksPropertySet show = DialogShowCopy(Read());
  // The stored settings' show would lift the star size to 100 (0.1) and
  // round the decay size and the magnitude to whole numbers.
  EXPECT_FLOAT_EQ(show.FireScintMagnit, 0.05f);
  EXPECT_FLOAT_EQ(show.FireDecayMSize, 400.5f);
  EXPECT_FLOAT_EQ(show.FireMultiMagnit, static_cast<float>(50.5f * 0.001));
  // The 200 typed above is cut to 99.9 before it is scaled by 0.0025, which gives about 0.25.
  EXPECT_EQ(show.FireLaunchRadius, static_cast<float>(99.9f * static_cast<double>(0.0025f)));
}

TEST_F(DialogPreviewShowTest, ValuesAreBoundedAndConverted) {
  struct Case {
    const char* control;
    int index;
    const char* text;
    // The pointer to member names the field to compare, so one loop can cover boxes that feed
    // different fields.
    int32_t FireworksPropertySet::*member;
    int32_t expected;
  };
  const Case cases[] = {
      {"txtFire", 0, "", &FireworksPropertySet::FireWorks, 1},
      {"txtFire", 1, "abc", &FireworksPropertySet::FireSparks, 10},
      {"txtFire", 22, "", &FireworksPropertySet::FireSplineKnot, 4},
      {"txtFire", 9, "90", &FireworksPropertySet::FireBurstAng, 256},
      {"txtFire", 34, "100", &FireworksPropertySet::FireMultiBright, 63},
      {"txtFire", 13, "2.5", &FireworksPropertySet::FireLaunchSteps, 2},
      {"txtBlendMult", -1, "250", &FireworksPropertySet::FireBlendMult, 100},
  };
  for (const Case& c : cases) {
    // Puts back the box the previous case changed, so that each case differs from the defaults in
    // one control only.
    SetUp();
    dialog_.SetText(c.control, c.index, c.text);
    EXPECT_EQ(DialogShowCopy(Read()).*c.member, c.expected) << c.control << "(" << c.index << ")";
  }
}

TEST_F(DialogPreviewShowTest, ListsAndCheckBoxes) {
  // A list at -1 must read as pattern 0. The three check boxes at 2 differ by field: one becomes
  // 1, one keeps its 2, and the last is on only at exactly 1.
  dialog_.values["cboFirePattern"] = -1;
  dialog_.values["chkTwistOrb"] = 2;
  dialog_.values["chkMultiMom"] = 2;
  dialog_.values["chkCycleProps"] = 2;
  FireworksPropertySet set = Read();
  EXPECT_EQ(set.FireBurstPattern, 0);
  EXPECT_EQ(set.FireTwistOrbit, 1);
  EXPECT_EQ(set.FireMultiMoment, 2);  // passed on unchanged
  EXPECT_FALSE(set.FireCycleProps);   // greyed is not on
  dialog_.values["chkCycleProps"] = 1;
  EXPECT_TRUE(Read().FireCycleProps);
}

TEST_F(DialogPreviewShowTest, SparksAreCappedForTheShells) {
  dialog_.SetText("txtFire", 0, "99");
  dialog_.SetText("txtFire", 1, "9999");
  dialog_.SetText("txtFire", 11, "999");
  const FireworksPropertySet show = DialogShowCopy(Read());
  EXPECT_EQ(show.FireSparks, 2020);
  EXPECT_EQ(show.FireLaunchPixel, 999);
  // The launch box still asks for 999. That stood while there were 2020 sparks, but with 500
  // sparks it is cut to 500.
  dialog_.SetText("txtFire", 1, "500");
  EXPECT_EQ(DialogShowCopy(Read()).FireLaunchPixel, 500);
}

TEST_F(DialogPreviewShowTest, AControlThatIsMissingKeepsTheValueItHad) {
  dialog_.texts.erase("txtFire(7)");
  dialog_.values.erase("chkJetBurst");
  FireworksPropertySet set = DefaultFireworksProps();
  // Values set beforehand, so that a reader writing a default for a missing control would show up.
  set.FireSizeDev = 42;
  set.FireBurstShell = 0;
  ReadDialogShowValues(dialog_, set);
  EXPECT_EQ(set.FireSizeDev, 42);
  EXPECT_EQ(set.FireBurstShell, 0);
}

TEST_F(DialogPreviewShowTest, FilterDesktopBlendAndColoursComeFromTheDialog) {
  dialog_.values["cboFilterEffect"] = 1;
  dialog_.SetText("txtFilterRGB", 0, "300");
  dialog_.SetText("txtFilterRGB", 1, "16");
  dialog_.SetText("txtFilterRGB", 2, "1");
  dialog_.SetText("txtDesktopBlend", 0, "150");
  dialog_.SetText("txtDesktopBlend", 1, "12.5");
  dialog_.SetText("txtColorProps", 0, "77");
  dialog_.SetText("txtColorProps", 14, "90");
  Read();
  EXPECT_EQ(FilterEffect().mode, kFilterPresets[1].mode);
  // One byte per box with red highest: 300 is cut to 255 (FF), 16 is 10 and 1 is 01.
  EXPECT_EQ(FilterEffect().mask, 0xFF1001);
  EXPECT_EQ(FilterEffect().desktopPercent, 99);
  EXPECT_EQ(FilterEffect().desktopFrames, 12);
  EXPECT_EQ(ColorCone().HWC_ConeBright, 77);
  EXPECT_EQ(ColorCone().HWC_StartAng, 256);
}

}  // namespace
}  // namespace ruvo
