// The shared control helpers: spin binding, clamps, key filters, enabling
// of controls, lists and the file test.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "controls/ControlHelpers.h"
#include "controls/DialogControls.h"
#include "controls/SpinButton.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

// Checks the shared control helpers on real Qt widgets that are built in each test and never
// shown. The fixture makes the application first, because Qt widgets cannot be built without one,
// and replaces the beep with a counter so that refused keys can be counted. The counter's callback
// holds a pointer to the fixture, so it is taken out again before the fixture goes. Most helpers
// change the control they are given, so the tests call them and then read the control back.
class ControlHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApplication();
    SetBeepForTesting([this] { ++beeps; });
  }
  void TearDown() override { SetBeepForTesting({}); }
  int beeps = 0;
};

// A step other than 0 is used as it stands. With step 0 the upper bound chooses: 100 gives 1, 101
// and 998 give 5, 999 and 9997 give 10, 9999 and 30000 give 50. The width of the range does not
// count: 10 to 9999 spans less than 0 to 9997 but gets the larger step.
TEST_F(ControlHelpersTest, SpinSmallChangeFollowsTheStepOrTheUpperBound) {
  struct Case {
    int16_t lo, hi, step, expected;
  };
  for (const Case& c :
       {Case{0, 360, 5, 5}, Case{1, 100, 0, 1}, Case{0, 999, 0, 10}, Case{0, 998, 0, 5},
        Case{10, 9999, 0, 50}, Case{0, 30000, 0, 50}, Case{0, 9997, 0, 10}, Case{0, 101, 0, 5}}) {
    QLineEdit box("0");
    SpinButton bar;
    SetupSpinBox(box, bar, c.lo, c.hi, 5, c.step);
    EXPECT_EQ(bar.SmallChange(), c.expected) << c.lo << ".." << c.hi << " step " << c.step;
  }
}

TEST_F(ControlHelpersTest, SetupSpinBoxClampsTheTextAndTurnsTheBar) {
  QLineEdit box("5");
  SpinButton bar;
  SetupSpinBox(box, bar, 10, 9999, 4, 0);
  EXPECT_EQ(box.text(), "10");
  EXPECT_EQ(TypedLengthLimit(box), 4);
  // The bounds are stored the wrong way round on purpose: Min holds the larger number. Stepping
  // towards Min therefore raises the value, 500 to 550, and two steps towards Max bring it down to
  // 450.
  EXPECT_EQ(bar.Min(), 9999);
  EXPECT_EQ(bar.Max(), 10);
  EXPECT_EQ(bar.SmallChange(), 50);
  // The bar's upper arrow (towards Min) raises the number.
  bar.SetValue(500);
  bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(bar.Value(), 550);
  bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar.Value(), 450);
}

// With Min 80 and Max 8 the accepted values are still 8 to 80. The result tells whether the value
// is in range, not whether it changed: the second 12 returns true but raises no signal, and the
// refused 5 and 81 leave 12 in place.
TEST_F(ControlHelpersTest, SpinButtonRefusesValuesOutsideItsRangeAndRaisesNoChangeForTheSame) {
  SpinButton bar;
  bar.SetMin(80);
  bar.SetMax(8);
  int changes = 0;
  QObject::connect(&bar, &SpinButton::Changed, [&changes] { ++changes; });
  EXPECT_TRUE(bar.SetValue(12));
  EXPECT_TRUE(bar.SetValue(12));
  EXPECT_FALSE(bar.SetValue(5));
  EXPECT_FALSE(bar.SetValue(81));
  EXPECT_EQ(bar.Value(), 12);
  EXPECT_EQ(changes, 1);
}

// The box is rewritten with the number as it was read, rounded and clamped, so even text within
// the range can change: "1.50" becomes "1.5".
TEST_F(ControlHelpersTest, ClampTextValueByKind) {
  struct Case {
    const char* text;
    int32_t kind;
    float lo, hi;
    const char* expected;
  };
  // Whole numbers round halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Numbers too
  // large for 32 bits must end at the nearer bound instead of wrapping. Reading stops at the first
  // character that does not fit: "12abc" gives 12, and "0,5" gives 0, which is then raised to
  // 0.25. kClampNone and kind 3 leave the text alone.
  const Case cases[] = {
      {"", kClampWhole, 100, 9999, "100"},
      {"", kClampWhole, 0, 9999, "0"},
      {"12.7", kClampWhole, 0, 100, "13"},
      {"2.5", kClampWhole, 0, 100, "2"},
      {"3.5", kClampWhole, 0, 100, "4"},
      {"99999999999", kClampWhole, 1, 108000, "108000"},
      {"-99999999999", kClampFrames, 1, 108000, "1"},
      {"12abc", kClampFrames, 0, 100, "12"},
      {"0,5", kClampDecimal, 0.25f, 0.99f, "0.25"},
      {"1.50", kClampDecimal, 0, 9.9f, "1.5"},
      {"abc", kClampDecimal, 0.1f, 9.9f, "0.1"},
      {"20", kClampDecimal, 0.01f, 10, "10"},
      {"1e99", kClampDecimal, 0.01f, 10, "10"},
      {"7 apples", kClampNone, 0, 1, "7 apples"},
      {"7 apples", 3, 0, 1, "7 apples"},
  };
  for (const Case& c : cases) {
    QLineEdit box(c.text);
    ClampTextValue(box, c.kind, c.lo, c.hi);
    EXPECT_EQ(box.text().toStdString(), c.expected) << '"' << c.text << "\" kind " << c.kind;
  }
}

// The filter changes the key code in place: a refused key becomes 0 and beeps once. Return (13) is
// refused here like a letter, so a caller that needs it must handle it before the filter.
TEST_F(ControlHelpersTest, DigitKeyFilterPassesDigitsAndBackspaceOnly) {
  for (const int32_t code : {int32_t{'0'}, int32_t{'7'}, int32_t{'9'}, int32_t{8}}) {
    int32_t key = code;
    DigitKeyFilter(key);
    EXPECT_EQ(key, code);
  }
  EXPECT_EQ(beeps, 0);
  for (const int32_t code : {int32_t{'-'}, int32_t{'.'}, int32_t{13}, int32_t{'a'}}) {
    int32_t key = code;
    DigitKeyFilter(key);
    EXPECT_EQ(key, 0) << code;
  }
  EXPECT_EQ(beeps, 4);
}

TEST_F(ControlHelpersTest, DecimalKeyFilterTakesOnePointUnlessTheSelectionHoldsIt) {
  QLineEdit box("1.5");
  // The code is taken by value, so the filter changes this copy and the caller gets back what is
  // left of the key.
  auto typed = [&box](int32_t code) {
    DecimalKeyFilter(box, code);
    return code;
  };
  box.deselect();
  EXPECT_EQ(typed('.'), 0);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(typed('4'), '4');
  box.selectAll();
  EXPECT_EQ(typed('.'), '.');
  // The typed character replaces the selection, so a second point is allowed only when the old one
  // is selected. Selecting ".5" frees the point; selecting just "5" would leave "1." and a second
  // point after it.
  box.setSelection(1, 2);  // ".5"
  EXPECT_EQ(typed('.'), '.');
  box.setSelection(2, 1);  // "5"
  EXPECT_EQ(typed('.'), 0);
  EXPECT_EQ(typed('-'), 0);
  EXPECT_EQ(beeps, 3);
  EXPECT_EQ(typed(8), 8);
  box.setText("15");
  EXPECT_EQ(typed('.'), '.');  // anywhere while the text has no point
  EXPECT_EQ(beeps, 3);
}

// The frame itself, the frame inside it and the control inside that must all follow, while a
// sibling outside the frame keeps its state.
TEST_F(ControlHelpersTest, EnableContainerControlsReachesNestedFrames) {
  QWidget window;
  auto* outer = new QGroupBox(&window);
  outer->setObjectName("fraOuter");
  auto* inner = new QGroupBox(outer);
  inner->setObjectName("fraInner");
  auto* check = new QCheckBox(inner);
  check->setObjectName("chkDeep");
  auto* beside = new QPushButton(&window);
  beside->setObjectName("cmdBeside");
  EnableContainerControls(*outer, false);
  EXPECT_FALSE(outer->isEnabled());
  EXPECT_FALSE(inner->isEnabled());
  EXPECT_FALSE(check->isEnabled());
  EXPECT_TRUE(beside->isEnabled());
  EnableContainerControls(*outer, true);
  // In Qt a child that was disabled itself stays disabled when only its parent is enabled, so
  // enabling has to reach the nested controls too.
  EXPECT_TRUE(check->isEnabled());
}

// Passing true locks the form and false unlocks it. While locked, the frame, the capture button,
// the plain line widget and the control named in the last argument stay enabled; the text box and
// the File menu do not.
TEST_F(ControlHelpersTest, EnableFormControlsKeepsFramesCaptureButtonsAndTheNamedControl) {
  QWidget window;
  auto make = [&window](QWidget* w, const char* name) {
    w->setParent(&window);
    w->setObjectName(name);
    return w;
  };
  QWidget* frame = make(new QGroupBox, "fraExtras(0)");
  QWidget* text = make(new QLineEdit, "txtFire(3)");
  QWidget* capture = make(new QPushButton, "cmdCaptureImage(1)");
  QWidget* preview = make(new QPushButton, "cmdDispPreview");
  QWidget* line = make(new QWidget, "linWedge(0)");
  auto* fileMenu = new QMenu(&window);
  fileMenu->setObjectName("mnuFile");
  auto* fileItem = new QAction(&window);
  fileItem->setObjectName("mnuFileArray(0)");
  EnableFormControls(window, true, "cmdDispPreview");
  EXPECT_TRUE(frame->isEnabled());
  EXPECT_FALSE(text->isEnabled());
  EXPECT_TRUE(capture->isEnabled());
  EXPECT_TRUE(preview->isEnabled());
  EXPECT_TRUE(line->isEnabled());
  // The menu's state is read from its menuAction. The item named mnuFileArray(0) is a separate
  // action and stays enabled although the menu is locked.
  EXPECT_FALSE(fileMenu->menuAction()->isEnabled());
  EXPECT_TRUE(fileItem->isEnabled());
  EnableFormControls(window, false, "cmdDispPreview");
  EXPECT_TRUE(text->isEnabled());
  EXPECT_TRUE(fileMenu->menuAction()->isEnabled());
}

TEST_F(ControlHelpersTest, ThemeListsAndTheirSearch) {
  QListWidget list;
  FillThemeList(list, true);
  ASSERT_EQ(list.count(), 24);
  EXPECT_EQ(list.item(0)->text(), "Popular:  Fantastic Experience");
  EXPECT_EQ(list.item(23)->text(), "Expensive:  Huge, Full Shell bursts");
  QComboBox combo;
  combo.addItem("kept");
  FillThemeList(combo, false);
  // Filling appends and does not clear: one kept entry, "< NONE >" and the 24 themes make 26. The
  // list filled with true has no "< NONE >" entry, so its themes start at 0.
  ASSERT_EQ(combo.count(), 26);
  EXPECT_EQ(combo.itemText(1), "< NONE >");
  EXPECT_EQ(FindListIndex(combo, "Sparkles:  Scintillators"), 3);
  // The search is case-sensitive and gives 0 when nothing matches, so a miss looks the same as a
  // match on the first entry.
  EXPECT_EQ(FindListIndex(combo, "sparkles:  scintillators"), 0);
  EXPECT_EQ(FindListIndex(combo, "no such theme"), 0);
  EXPECT_EQ(FindListIndex(list, "Expensive:  Huge, Full Shell bursts"), 23);
}

TEST_F(ControlHelpersTest, FillFontListClearsAndListsEachFamilyOnceSorted) {
  QComboBox fonts;
  fonts.addItem("stale entry");
  FillFontList(fonts);
  ASSERT_GT(fonts.count(), 0);
  EXPECT_EQ(fonts.findText("stale entry"), -1);
  for (int i = 1; i < fonts.count(); ++i) {
    // Comparing strictly and without case proves both the order and that no family is listed
    // twice, since equal neighbours would compare as 0.
    EXPECT_LT(fonts.itemText(i - 1).compare(fonts.itemText(i), Qt::CaseInsensitive), 0)
        << fonts.itemText(i - 1).toStdString() << " before " << fonts.itemText(i).toStdString();
  }
  // Families that several foundries make show without a foundry tag.
  for (int i = 0; i < fonts.count(); ++i) {
    EXPECT_FALSE(fonts.itemText(i).endsWith(']')) << fonts.itemText(i).toStdString();
  }
}

TEST_F(ControlHelpersTest, AFontNameSelectsItsEntryOrTheFamilyItDrawsWith) {
  QComboBox fonts;
  FillFontList(fonts);
  ASSERT_GE(fonts.findText("Liberation Sans"), 0) << "the metric-compatible fonts are missing";
  // A Windows family that is not installed selects its stand-in: the family
  // the name draws with.
  for (const char* name : {"Arial", "MS Sans Serif", "Courier New", "Times New Roman"}) {
    const int index = FindFontListIndex(fonts, name);
    EXPECT_EQ(fonts.itemText(index), QFontInfo(QFont(name)).family()) << name;
  }
  EXPECT_EQ(FindFontListIndex(fonts, "Liberation Mono"), fonts.findText("Liberation Mono"));
  // A name in another case and an unknown name both give entry 0.
  EXPECT_EQ(FindFontListIndex(fonts, "liberation mono"), 0);
  EXPECT_EQ(FindFontListIndex(fonts, "No Such Family"), 0);
}

TEST_F(ControlHelpersTest, FileExistsOnlyForReadableFiles) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ruvo-exists-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The temporary stream is destroyed at the end of the statement, which writes and closes the
  // file before it is tested.
  std::ofstream(folder / "a.wav") << "x";
  EXPECT_TRUE(FileExists((folder / "a.wav").string()));
  EXPECT_FALSE(FileExists((folder / "b.wav").string()));
  EXPECT_FALSE(FileExists(folder.string()));
  EXPECT_FALSE(FileExists(""));
  std::filesystem::remove_all(folder);
}

TEST_F(ControlHelpersTest, ControlNamesOfArrays) {
  EXPECT_EQ(ControlName("txtAdv", 5), "txtAdv(5)");
  // The base name drops the index in brackets; a name without one comes back unchanged.
  EXPECT_EQ(ControlBaseName("txtAdv(5)"), "txtAdv");
  EXPECT_EQ(ControlBaseName("cmdOK"), "cmdOK");
}

}  // namespace
}  // namespace ruvo
