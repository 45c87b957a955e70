// The fields of the properties dialog: the burst boxes' linked limits and
// spin links, the colour and cycling fields, the display fields and the
// theme selection.
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

#include "controls/NumericBox.h"
#include "controls/SpinButton.h"
#include "engine/FilterPresets.h"
#include "engine/PropertyCycling.h"
#include "engine/ThemeTable.h"
#include "tests/dialogs/PropertiesDialogFixture.h"

namespace ruvo {
namespace {

// Each test starts with an open properties dialog and drives it as a user would: it writes text or
// list values into named controls, then reads the controls and the engine's shared state back.
// Typing triggers the limits that link one box to another, while a box's own range is applied only
// when it is left, so tests call the leave check where they want a clamp. Key presses go straight
// to one box. The cycling ranges and the filter mask live outside the dialog, and tests read them
// to see that an edit reached the engine.
class PropertiesFieldsTest : public test::PropertiesDialogFixture {
 protected:
  // The base fixture is set up before the dialog is opened, so a test body can use the dialog from
  // its first line.
  void SetUp() override {
    PropertiesDialogFixture::SetUp();
    OpenForEditing();
  }
  // Leaving a box runs its check.
  void Leave(std::string_view name, int index) {
    // The check is called directly and does not depend on focus, so it works even when the window
    // is not shown or active.
    NumericBox::Of(Dialog().TextBox(name, index))->RunLeaveCheck();
  }
  void Key(std::string_view name, int index, int key) {
    // The event is sent, not posted: the box has handled the key by the time this returns, and the
    // caller can read the result at once.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(Dialog().TextBox(name, index), &press);
  }
};

// The product of shells and sparks is held to 199999, and the box typed last wins while the other
// gives way. 20 shells allow 199999 / 20 = 9999 sparks, so the first pair stands. 21 shells allow
// only 9523, rounded down, and the spin button follows the lowered box.
TEST_F(PropertiesFieldsTest, ShellsAndSparksStayWithinTheLibrarysCapacity) {
  Type("txtFire", 0, "20");
  Type("txtFire", 1, "9999");
  Type("txtFire", 0, "21");
  EXPECT_EQ(Text("txtFire", 1), "9523");
  EXPECT_EQ(Dialog().Spin("spnFire", 1)->Value(), 9523);
  // 50 shells first push the sparks down to 3999. Typing 5000 sparks then turns the limit round:
  // 199999 / 5000 gives 39 shells, since 40 would make 200000.
  Type("txtFire", 0, "50");
  Type("txtFire", 1, "5000");
  EXPECT_EQ(Text("txtFire", 0), "39");
  // Shells typed as 0 count as 1; a loaded sparks value below 10 is kept.
  Type("txtFire", 1, "5");
  Type("txtFire", 0, "0");
  EXPECT_EQ(Text("txtFire", 1), "5");
  // The lower bound of 10 belongs to the leave check alone; the linked limit only ever lowered the
  // sparks here.
  Leave("txtFire", 1);
  EXPECT_EQ(Text("txtFire", 1), "10");
}

TEST_F(PropertiesFieldsTest, TheSplineAndGeometricPercentagesShare100) {
  // Emptying box 21 to 0 first makes room for the 50, whatever the dialog had loaded.
  Type("txtFire", 21, "0");
  Type("txtFire", 23, "50");
  // 70 + 50 is 20 too many, and the box not being typed in pays for it: 50 becomes 30. The next
  // edit shows the same rule the other way round.
  Type("txtFire", 21, "70");
  EXPECT_EQ(Text("txtFire", 23), "30");
  Type("txtFire", 23, "80");
  EXPECT_EQ(Text("txtFire", 21), "20");
}

TEST_F(PropertiesFieldsTest, TheEightBurstPercentagesShare100LaterBoxesLosingFirst) {
  const std::array<std::pair<int, const char*>, 8> start = {
      {{20, "0"}, {30, "15"}, {40, "15"}, {50, "7"}, {60, "10"}, {70, "5"}, {80, "15"}, {90, "5"}}};
  for (const auto& [box, text] : start) Type("txtFire", box, text);
  // The start values add up to 72, and raising box 40 from 15 to 60 makes 117. The excess of 17
  // comes off the end: box 90 gives its 5, then box 80 gives 12 and keeps 3. Boxes before them are
  // untouched.
  Type("txtFire", 40, "60");
  const std::array<const char*, 8> expected = {"0", "15", "60", "7", "10", "5", "3", "0"};
  for (size_t i = 0; i < start.size(); ++i) {
    EXPECT_EQ(Text("txtFire", start[i].first), expected[i]) << start[i].first;
  }
  // 150 leaves less than no room, but the others stop at 0 and do not go negative.
  Type("txtFire", 30, "150");
  for (int box : {20, 40, 50, 60, 70, 80, 90}) EXPECT_EQ(Text("txtFire", box), "0") << box;
}

TEST_F(PropertiesFieldsTest, ANegativeBurstPercentLeavesTheOthersTheRoomItGives) {
  // A loader writes any text, and a limit sees the boxes as they are. Here
  // the boxes 20, 40 and 50 hold 100 each when -150 is written into box 30:
  // the others may take 250 in all, so box 50 keeps only 50 of its 100.
  const std::array<std::pair<int, const char*>, 8> start = {{{20, "100"},
                                                             {30, "0"},
                                                             {40, "100"},
                                                             {50, "100"},
                                                             {60, "0"},
                                                             {70, "0"},
                                                             {80, "0"},
                                                             {90, "0"}}};
  for (const auto& [box, text] : start) {
    // With signals blocked the linked limit does not run, so a total of 300 can be set up.
    // Otherwise each 100 would push the earlier ones down. The blocker ends with each pass, so the
    // -150 typed below does run the limit.
    const QSignalBlocker quiet(Dialog().TextBox("txtFire", box));
    Type("txtFire", box, text);
  }
  Type("txtFire", 30, "-150");
  const std::array<const char*, 8> expected = {"100", "-150", "100", "50", "0", "0", "0", "0"};
  for (size_t i = 0; i < start.size(); ++i) {
    EXPECT_EQ(Text("txtFire", start[i].first), expected[i]) << start[i].first;
  }
}

TEST_F(PropertiesFieldsTest, SpinButtonsFollowTheirBoxesAndWriteBack) {
  SpinButton& shells = *Dialog().Spin("spnFire", 0);
  // Starting from 18 makes the next entry a real change for the bar. The bar takes the number 5,
  // and the box ends up showing it without the leading zero.
  Type("txtFire", 0, "18");
  Type("txtFire", 0, "05");
  EXPECT_EQ(Text("txtFire", 0), "5");
  EXPECT_EQ(shells.Value(), 5);
  // Typing 400 into the hue-angle box moves its bar to 4 and then 40; the
  // third digit leaves the bar's range, and leaving the box clamps.
  SpinButton& angle = *Dialog().Spin("spnFire", 9);
  for (const char* text : {"4", "40", "400"}) Type("txtFire", 9, text);
  EXPECT_EQ(angle.Value(), 40);
  Leave("txtFire", 9);
  EXPECT_EQ(Text("txtFire", 9), "360");
  EXPECT_EQ(angle.Value(), 360);
  // The bars' ranges and steps.
  EXPECT_EQ(Dialog().Spin("spnFire", 1)->Min(), 9999);
  // This bar runs backwards: Min is the larger bound and Max the smaller, so code that clamps to
  // them must not assume Min <= Max.
  EXPECT_EQ(Dialog().Spin("spnFire", 1)->Max(), 10);
  EXPECT_EQ(Dialog().Spin("spnFire", 1)->SmallChange(), 50);
  EXPECT_EQ(Dialog().Spin("spnHue", 2)->SmallChange(), 10);
  EXPECT_EQ(Dialog().Spin("spnHue", 3)->Max(), -999);
  // A hue bar writes its value into its box.
  Dialog().Spin("spnHue", 1)->SetValue(42);
  EXPECT_EQ(Text("txtColorProps", 1), "42");
}

// A step that would pass a bound stops on it: 15 sparks less a step of 50 gives 10, and 995 plus
// 10 gives 999. A value already beyond the range is only stepped, not clamped: 999 in box 9 goes
// to 994 although leaving the box would make it 360. The two txtDesktopBlend boxes have different
// tops, 99 and 100.
TEST_F(PropertiesFieldsTest, UpAndDownStepTheSpinBoxesWithinTheirBounds) {
  struct Case {
    const char* name;
    int index;
    const char* text;
    int key;
    const char* result;
  };
  const Case cases[] = {
      {"txtFire", 0, "99", Qt::Key_Up, "99"},
      {"txtFire", 1, "15", Qt::Key_Down, "10"},
      {"txtFire", 9, "999", Qt::Key_Down, "994"},
      {"txtColorProps", 2, "995", Qt::Key_Up, "999"},
      {"txtColorProps", 3, "-995", Qt::Key_Down, "-999"},
      {"txtFilterRGB", 1, "255", Qt::Key_Up, "255"},
      {"txtDesktopBlend", 1, "99", Qt::Key_Up, "100"},
      {"txtDesktopBlend", 0, "99", Qt::Key_Up, "99"},
      {"txtFilterRGB", 2, "300", Qt::Key_Down, "299"},
  };
  for (const Case& c : cases) {
    Type(c.name, c.index, c.text);
    // No leave check runs between typing and the key, which is how out-of-range text such as 300
    // reaches the step.
    Key(c.name, c.index, c.key);
    EXPECT_EQ(Text(c.name, c.index), c.result) << c.name << "(" << c.index << ") " << c.text;
  }
}

// Empty text becomes the lower bound, which is not 0 for every box. Text within the range can
// still be rewritten, as .95 becomes 0.95. An index of -1 names a control that is not part of an
// array.
TEST_F(PropertiesFieldsTest, LeavingABoxClampsItToItsRange) {
  struct Case {
    const char* name;
    int index;
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {"txtFire", 0, "", "1"},
      {"txtFire", 4, "", "0.1"},
      {"txtFire", 16, "1", "0.999"},
      {"txtFire", 5, ".95", "0.95"},
      {"txtFire", 52, "50", "50"},
      {"txtColorProps", 12, "0", "1"},
      {"txtColorProps", 13, "12.5", "12.5"},
      {"txtColorProps", 14, "400", "360"},
      {"txtBlendMult", -1, "150", "100"},
      {"txtFilterRGB", 0, "300", "255"},
      {"txtDesktopBlend", 0, "", "0"},
  };
  for (const Case& c : cases) {
    Type(c.name, c.index, c.text);
    Leave(c.name, c.index);
    EXPECT_EQ(Text(c.name, c.index), c.result) << c.name << "(" << c.index << ") " << c.text;
  }
}

TEST_F(PropertiesFieldsTest, TheCyclingBoxesEditTheChosenPropertysRange) {
  SetValue("chkCycleProps", 1);
  // The list index is also the index into the cycling ranges, so item 4 edits low[4]. Choosing an
  // item changes the labels, the key filter and the bounds of the same three boxes.
  SetValue("cboCycleProp", 4);  // "Spark Persistence"
  EXPECT_EQ(qobject_cast<QLabel*>(Dialog().Control("lblCycleProps", 0))->text().toStdString(),
            "Cycle Low Value (0.25 - 0.99):");
  EXPECT_EQ(qobject_cast<QLabel*>(Dialog().Control("lblCycleProps", 1))->text().toStdString(),
            "Cycle High Value (0.25 - 0.99):");
  EXPECT_EQ(NumericBox::Of(Dialog().TextBox("txtCycleProps", 0))->Rule().keys, KeyFilter::Decimal);
  EXPECT_EQ(TypedLengthLimit(*Dialog().TextBox("txtCycleProps", 1)), 8);
  Type("txtCycleProps", 0, "1");
  // The typed 1 is above 0.99; leaving the box corrects both the text and the engine's range.
  Leave("txtCycleProps", 0);
  EXPECT_EQ(Text("txtCycleProps", 0), "0.99");
  EXPECT_FLOAT_EQ(CyclePropRanges().low[4], 0.99f);
  SetValue("cboCycleProp", 1);  // "Launch Sparks": whole numbers, three digits
  EXPECT_EQ(NumericBox::Of(Dialog().TextBox("txtCycleProps", 0))->Rule().keys, KeyFilter::Digits);
  Type("txtCycleProps", 0, "5");
  Leave("txtCycleProps", 0);
  EXPECT_EQ(Text("txtCycleProps", 0), "10");
  EXPECT_FLOAT_EQ(CyclePropRanges().low[1], 10);
  Type("txtCycleProps", 2, "0");
  Leave("txtCycleProps", 2);
  EXPECT_EQ(Text("txtCycleProps", 2), "1");
  EXPECT_EQ(CyclePropRanges().period[1], 1);
  // Unchecking disables the list, the boxes and their labels.
  SetValue("chkCycleProps", 0);
  EXPECT_FALSE(Dialog().List("cboCycleProp")->isEnabled());
  EXPECT_FALSE(Dialog().TextBox("txtCycleProps", 2)->isEnabled());
  EXPECT_FALSE(Dialog().Control("lblCycleProps", 0)->isEnabled());
  // Switching cycling off disables the controls but keeps the range that was entered.
  EXPECT_FLOAT_EQ(CyclePropRanges().low[1], 10);
}

TEST_F(PropertiesFieldsTest, TheHuePageTabsSwitchPagesAndTheWedgeLines) {
  PropertiesDialog& dialog = Dialog();
  EXPECT_TRUE(dialog.Button("cmdHueProps", 0)->font().bold());
  // isHidden tells a control's own state, whereas isVisible would also be false while the window
  // itself is not shown.
  EXPECT_TRUE(dialog.Control("linWedge", 0)->isHidden());
  dialog.Button("cmdHueProps", 1)->click();
  EXPECT_TRUE(dialog.Button("cmdHueProps", 1)->font().bold());
  EXPECT_FALSE(dialog.Button("cmdHueProps", 0)->font().bold());
  EXPECT_FALSE(dialog.Control("fraHueProps", 1)->isHidden());
  EXPECT_TRUE(dialog.Control("fraHueProps", 0)->isHidden());
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(dialog.Control("linWedge", i)->isHidden()) << i;
  const QWidget* tab = dialog.Button("cmdHueProps", 1);
  // The block lies inside the active tab, one pixel in from its left edge and two from its right.
  EXPECT_EQ(dialog.Control("picButtonBlock")->x(), tab->x() + 1);
  EXPECT_EQ(dialog.Control("picButtonBlock")->width(), tab->width() - 3);
  dialog.Button("cmdHueProps", 0)->click();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(dialog.Control("linWedge", i)->isHidden()) << i;
}

TEST_F(PropertiesFieldsTest, AFilterPresetWritesItsMaskWhichTheBoxesThenEdit) {
  SetValue("cboFilterEffect", 14);  // "High Contrast Shells", 0x1F0F07
  // The mask holds one byte per box, the highest first: 0x1F is 31, 0x0F is 15 and 0x07 is 7.
  EXPECT_EQ(Text("txtFilterRGB", 0), "31");
  EXPECT_EQ(Text("txtFilterRGB", 1), "15");
  EXPECT_EQ(Text("txtFilterRGB", 2), "7");
  EXPECT_EQ(FilterEffect().mask, 0x1F0F07);
  Type("txtFilterRGB", 0, "200");
  // Editing one component leaves the preset selected in the list.
  EXPECT_EQ(Value("cboFilterEffect"), 14);
  ASSERT_EQ(Dialog().List("cboFilterEffect")->count(), 16);
  EXPECT_EQ(Dialog().List("cboFilterEffect")->itemText(0).toStdString(), "Normal (Default)");
}

TEST_F(PropertiesFieldsTest, AThemePutsItsRowIntoTheControls) {
  // Column numbers in a theme row are not box numbers: box 21 reads column 17 and box 72 column
  // 45. A change to the row layout must be matched here.
  const std::string_view row = GetThemeString(6);
  SetValue("cboTheme", 6);
  EXPECT_EQ(Text("txtFire", 3), CsvField(row, 3));
  EXPECT_EQ(Text("txtFire", 12), CsvField(row, 12));
  EXPECT_EQ(Text("txtFire", 21), CsvField(row, 17));
  EXPECT_EQ(Text("txtFire", 72), CsvField(row, 45));
  EXPECT_EQ(Text("txtBlendMult"), CsvField(row, 59));
  EXPECT_EQ(Text("txtColorProps", 0), CsvField(row, 60));
  EXPECT_EQ(Text("txtColorProps", 10), CsvField(row, 65));
  EXPECT_EQ(Text("txtColorProps", 14), CsvField(row, 69));
  EXPECT_EQ(Value("cboFirePattern"), static_cast<int32_t>(FieldNumber(row, 20)));
  EXPECT_EQ(Value("chkJetBurst"), static_cast<int32_t>(FieldNumber(row, 33)));
  EXPECT_EQ(Value("chkCycleProps"), static_cast<int32_t>(FieldNumber(row, 70)));
  // The sum of the burst percentages is kept at 100 or less.
  int total = 0;
  // std::stoi throws on empty text, so this also relies on the theme filling every percentage box.
  for (int box : {20, 30, 40, 50, 60, 70, 80, 90}) total += std::stoi(Text("txtFire", box));
  EXPECT_LE(total, 100);
}

TEST_F(PropertiesFieldsTest, AThemeWithCyclingReplacesTheRangesOneWithoutKeepsThem) {
  // Find one theme of each kind.
  int cycling = 0, still = 0;
  // The loop keeps the last theme of each kind. Themes count from 1, so 0 means that none was
  // found.
  for (int t = 1; t <= kThemeCount; ++t) {
    (FieldNumber(GetThemeString(t), 70) != 0 ? cycling : still) = t;
  }
  ASSERT_GT(cycling, 0);
  SetValue("cboTheme", cycling);
  const std::string_view row = GetThemeString(cycling);
  // Each property takes three columns from 71 on, the low value first and the period third:
  // property 5 starts at 71 + 3 * 5 = 86, and the period of property 0 is in column 73.
  EXPECT_FLOAT_EQ(CyclePropRanges().low[5], static_cast<float>(FieldNumber(row, 71 + 15)));
  EXPECT_EQ(CyclePropRanges().period[0], static_cast<int32_t>(FieldNumber(row, 73)));
  EXPECT_EQ(Value("cboCycleProp"), 0);
  EXPECT_EQ(Text("txtCycleProps", 2), std::to_string(CyclePropRanges().period[0]));
  if (still > 0) {
    // This is a copy, so choosing the next theme cannot change the values it is compared with.
    const CycleRanges before = CyclePropRanges();
    SetValue("cboTheme", still);
    EXPECT_EQ(Value("chkCycleProps"), 0);
    EXPECT_EQ(CyclePropRanges().low, before.low);
  }
  // "< NONE >" changes nothing.
  Type("txtFire", 3, "0.33");
  SetValue("cboTheme", 0);
  EXPECT_EQ(Text("txtFire", 3), "0.33");
}

TEST_F(PropertiesFieldsTest, ThemeCyclingLocksTheThemeAndPropertyControls) {
  // Property cycling is switched on first so that its boxes would be enabled; finding them
  // disabled below is then the work of theme cycling.
  SetValue("chkCycleProps", 1);
  SetValue("chkCycleThemes", 1);
  for (const char* name : {"cboTheme", "cboExtras", "cboFirePattern", "chkMultiMom",
                           "chkCycleProps", "cboCycleProp", "cboVertOffset"}) {
    EXPECT_FALSE(Dialog().Control(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(Dialog().TextBox("txtFire", 5)->isEnabled());
  EXPECT_FALSE(Dialog().Control("lblFire", 5)->isEnabled());
  EXPECT_FALSE(Dialog().Spin("spnFire", 9)->isEnabled());
  EXPECT_FALSE(Dialog().TextBox("txtColorProps", 13)->isEnabled());
  EXPECT_FALSE(Dialog().TextBox("txtCycleProps", 0)->isEnabled());
  EXPECT_TRUE(Dialog().TextBox("txtBlendMult")->isEnabled());
  EXPECT_TRUE(Dialog().Control("cboFilterEffect")->isEnabled());
  // Setting a value from code works although the check box is locked. With property cycling off,
  // lifting the theme lock gives back the burst boxes but not the cycling boxes, which need their
  // own check box too.
  SetValue("chkCycleProps", 0);
  SetValue("chkCycleThemes", 0);
  EXPECT_TRUE(Dialog().TextBox("txtFire", 5)->isEnabled());
  EXPECT_TRUE(Dialog().Spin("spnFire", 9)->isEnabled());
  EXPECT_TRUE(Dialog().Control("chkCycleProps")->isEnabled());
  EXPECT_FALSE(Dialog().TextBox("txtCycleProps", 0)->isEnabled());
}

TEST_F(PropertiesFieldsTest, TheExtrasListBringsOnePageForwardAndEnablesOnlyIt) {
  // childAt finds only visible children, so the window has to be shown before asking which page is
  // in front.
  Dialog().show();
  SetValue("cboExtras", 8);
  for (int page = 0; page < 10; ++page) {
    EXPECT_EQ(Dialog().Control("fraExtras", page)->isEnabled(), page == 8) << page;
  }
  QWidget* frame = Dialog().Control("fraMainProps");
  const QWidget* front = frame->childAt(Dialog().Control("fraExtras", 8)->geometry().center());
  // childAt returns the innermost widget at the point, which may be a label or box on the page
  // instead of the page itself.
  EXPECT_TRUE(front == Dialog().Control("fraExtras", 8) ||
              Dialog().Control("fraExtras", 8)->isAncestorOf(front));
}

}  // namespace
}  // namespace ruvo
