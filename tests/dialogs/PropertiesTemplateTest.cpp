// Templates saved from and loaded into the properties dialog, and the
// dialog's preview.
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogs/DialogTransfers.h"
#include "engine/PropertyCycling.h"
#include "services/RunState.h"
#include "templates/TemplateFile.h"
#include "tests/dialogs/PropertiesDialogFixture.h"
#include "tests/engine/FakeRuvoLibrary.h"

namespace ruvo {
namespace {

using test::OnNextModalWindow;

// Reads in binary mode so that the "\r\n" line ends the tests look for arrive as they were
// written. A file that cannot be opened gives an empty string, not an error.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The dialog is open and path_ is the current template before each test body runs. Nothing here
// creates the file itself: a test writes it, either by saving or through an ofstream.
class PropertiesTemplateTest : public test::PropertiesDialogFixture {
 protected:
  void SetUp() override {
    PropertiesDialogFixture::SetUp();
    OpenForEditing();
    path_ = home_.path() + "/show.fwx";
    SetCurrentTemplatePath(path_);
  }
  // The current template path is held outside the fixture, so it is emptied here; otherwise the
  // next test would start with a path into this test's folder.
  void TearDown() override { SetCurrentTemplatePath(""); }
  std::string path_;
};

TEST_F(PropertiesTemplateTest, ASavedTemplateLoadsBackIntoTheDialog) {
  // The values are chosen away from the factory ones, for instance 33 shells against 18 and a
  // blend of 70 against 85, so a load that fell back to the defaults could not pass for a good
  // one.
  Type("txtFire", 0, "33");
  Type("txtFire", 92, "400.5");
  Type("txtColorProps", 3, "-40");
  Type("txtBlendMult", -1, "70");
  Type("txtFilterRGB", 1, "12");
  SetValue("chkTwistOrb", 1);
  SetValue("cboFirePattern", 9);
  SetValue("cboVertOffset", 12);
  // The cycling ranges are not a control of the dialog but state reached through a free function.
  // Save has to collect them from there, and load has to put them back there.
  CyclePropRanges().period[3] = 1234;
  WriteSetting("Advanced", "Adv_FontName", "Courier");
  ASSERT_TRUE(SaveTemplateFile(Dialog()));
  const std::string saved = FileText(path_);
  // With a start position of 0, rfind can match only at the very beginning, so this asks that the
  // file starts with the blank line and the [Admin] section.
  EXPECT_EQ(saved.rfind("\r\n[Admin]\r\nProduct=Ruvo Zarurovev\r\n", 0), 0u);
  EXPECT_NE(saved.find("FireDecayMSize=400.5\r\n"), std::string::npos);
  EXPECT_NE(saved.find("Adv_FontName=Courier\r\n"), std::string::npos);
  EXPECT_NE(saved.find("Adv_ThemeFlags=16169981\r\n"), std::string::npos);  // the default
  // The file holds the offset and not the list item. Item 0 is offset -9, so item 12 is written as
  // 12 - 9 = 3.
  EXPECT_NE(saved.find("DX_VertOffset=3\r\n"), std::string::npos);
  // The store is only read by a save.
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "<none>");
  // Saving again without a change writes the same file.
  ASSERT_TRUE(SaveTemplateFile(Dialog()));
  EXPECT_EQ(FileText(path_), saved);

  // These differ from the values just saved, so anything the load skipped would still show here.
  Type("txtFire", 0, "5");
  Type("txtFire", 92, "9");
  Type("txtColorProps", 3, "0");
  Type("txtBlendMult", -1, "10");
  SetValue("chkTwistOrb", 0);
  SetValue("cboFirePattern", 0);
  SetValue("cboVertOffset", 0);
  CyclePropRanges().period[3] = 1;
  WriteSetting("Advanced", "Adv_FontName", "Arial");
  ASSERT_TRUE(LoadTemplateIntoForm(Dialog()));
  EXPECT_EQ(Text("txtFire", 0), "33");
  EXPECT_EQ(Text("txtFire", 92), "400.5");
  EXPECT_EQ(Text("txtColorProps", 3), "-40");
  EXPECT_EQ(Text("txtBlendMult"), "70");
  EXPECT_EQ(Text("txtFilterRGB", 1), "12");
  EXPECT_EQ(Value("chkTwistOrb"), 1);
  EXPECT_EQ(Value("cboFirePattern"), 9);
  EXPECT_EQ(Value("cboVertOffset"), 12);
  EXPECT_EQ(CyclePropRanges().period[3], 1234);
  // The advanced values went straight into the store; the dialog's own
  // values wait for Accept.
  EXPECT_EQ(Stored("Advanced", "Adv_FontName"), "Courier");
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "<none>");
  EXPECT_EQ(CurrentTemplatePath(), path_);
}

// Shows how three kinds of text are taken: 0.4 rounds to 0 and 0.6 to 1, a pattern of -1 is
// accepted as it is, and "abc" leaves the pattern at 5 while the check box ends up at 0. That 0 is
// not the factory value, which is 1, so an unreadable value is treated differently from a missing
// key.
TEST_F(PropertiesTemplateTest, TheTemplatesCheckBoxValuesAreRoundedAndBadOnesRefused) {
  struct Case {
    const char* moment;
    const char* pattern;
    int32_t expectedMoment;
    int32_t expectedPattern;
  };
  const Case cases[] = {{"0.4", "3", 0, 3}, {"0.6", "-1", 1, -1}, {"abc", "abc", 0, 5}};
  for (const Case& c : cases) {
    // Neither the default pattern, 0, nor any value in the cases is 5, so finding 5 afterwards
    // means that the template's value was refused.
    SetValue("cboFirePattern", 5);
    // The stream is a temporary, destroyed at the end of this statement. The file is therefore
    // flushed and closed before the load below reads it.
    std::ofstream(path_, std::ios::binary) << "\r\n[Zarurovev]\r\nFireMultiMoment=" << c.moment
                                           << "\r\nFireBurstPattern=" << c.pattern << "\r\n";
    ASSERT_TRUE(LoadTemplateIntoForm(Dialog()));
    EXPECT_EQ(Value("chkMultiMom"), c.expectedMoment) << c.moment;
    EXPECT_EQ(Value("cboFirePattern"), c.expectedPattern) << c.pattern;
  }
  // Every missing key loads its default; the cycling ranges too.
  EXPECT_EQ(Text("txtFire", 1), "5000");
  // The files written above have no section for the cycling ranges, so this value can only be a
  // default.
  EXPECT_FLOAT_EQ(CyclePropRanges().high[2], 2.0f);
  EXPECT_EQ(Value("cboCycleProp"), 0);
}

// The offset is rounded first and then checked against -9 to 9, which are items 0 to 18. So "-9.4"
// becomes -9 and selects item 0, while "-9.6" becomes -10 and is refused. The two extremes are the
// ends of the 32-bit range: adding 9 to 2147483647 before the check would overflow.
TEST_F(PropertiesTemplateTest, AVerticalOffsetOutsideTheListKeepsTheSelection) {
  struct Case {
    const char* offset;
    int32_t expectedItem;
  };
  // Item 13 (offset 4) is selected before each load.
  const Case cases[] = {{"-9", 0},           {"9", 18},         {"-9.4", 0},  {"-9.6", 13},
                        {"-10", 13},         {"10", 13},        {"-100", 13}, {"19", 13},
                        {"-2147483648", 13}, {"2147483647", 13}};
  for (const Case& c : cases) {
    // Selected anew each time because a refused offset leaves the list alone. Without this, "-9.6"
    // would find item 0, left there by "-9.4".
    SetValue("cboVertOffset", 13);
    std::ofstream(path_, std::ios::binary)
        << "\r\n[DirectX]\r\nDX_VertOffset=" << c.offset << "\r\n";
    ASSERT_TRUE(LoadTemplateIntoForm(Dialog()));
    EXPECT_EQ(Value("cboVertOffset"), c.expectedItem) << c.offset;
  }
  // The last offset was refused: Accept stores the one shown.
  Dialog().cmdAccept_Click();
  // Item 13 is offset 13 - 9 = 4, so the refused 2147483647 has left no trace in what is stored.
  EXPECT_EQ(Stored("DirectX", "DX_VertOffset"), "4");
}

// The [Zarurovev] section of a template: its keys in file order (the burst
// boxes, the pattern list after FirePatternPct, then the single controls),
// here with the factory values, which are also what a template without the
// section loads.
TEST_F(PropertiesTemplateTest, TheFireworksSectionKeepsItsFileOrder) {
  // Comparing the section as one string pins the order as well as the values. Searching for single
  // keys, as the first test does, would not notice two that changed places.
  const std::string expected =
      "\r\n[Zarurovev]\r\n"
      "FireWorks=18\r\nFireSparks=5000\r\nFireLength=20\r\nFireSymmetry=0.8\r\nFireSpeed=5\r\n"
      "FirePersist=0.97\r\nFireGravity=0.015\r\nFireSizeDev=3\r\nFireDamping=0.125\r\n"
      "FireBurstAng=45\r\nFireLaunchPct=100\r\nFireLaunchPixel=200\r\nFireLaunchRadius=1.2\r\n"
      "FireLaunchSteps=35\r\nFireLaunchPersist=0.95\r\nFireLaunchPersEnd=0.05\r\n"
      "FireLaunchMomPers=0.93\r\nFireSplinePct=5\r\nFireSplineKnot=12\r\nFirePatternPct=10\r\n"
      "FireBurstPattern=0\r\nFireMultiPct=15\r\nFireMultiAge=30\r\nFireMultiBurst=20\r\n"
      "FireMultiMagnit=500\r\nFireMultiBright=40\r\nFireBurstPct=15\r\nFireBurstAge=25\r\n"
      "FireBurstCount=12\r\nFireBurstRadius=2\r\nFireBurstPersist=0.9\r\nFireBurstBright=70\r\n"
      "FireScintPct=7\r\nFireScintStyle=5\r\nFireScintMagnit=300\r\nFireScintBright=65\r\n"
      "FireSparkPct=10\r\nFireSparkAge=30\r\nFireSparkPix=5\r\nFireSparkMagnit=500\r\n"
      "FireSparkBright=30\r\nFireRingPct=5\r\nFireRingEmb=3\r\nFireRingDeg=5\r\nFireTwistPct=15\r\n"
      "FireTwistCnt=20\r\nFireTwistDeg=12\r\nFireTwistRad=2\r\nFireTwistExt=30\r\n"
      "FireTwistPers=0.95\r\nFireDecayPct=5\r\nFireDecayCnt=80\r\nFireDecayMSize=400\r\n"
      "FireDecayMLife=90\r\nFireDecayBright=50\r\nFireMultiMoment=1\r\nFireBurstShell=1\r\n"
      "FireTwistOrbit=0\r\nFireBlendMult=85\r\nFireCycleProps=1\r\n";
  // Cuts from the section's header up to the [CycleProps] header, so it counts on that section
  // coming next in the file. If either header is missing it returns an empty string: the
  // comparison then fails with a readable message, where substr with npos as its start would
  // throw.
  const auto fireSection = [this] {
    const std::string text = FileText(path_);
    const size_t start = text.find("\r\n[Zarurovev]\r\n");
    const size_t end = text.find("\r\n[CycleProps]\r\n");
    if (start == std::string::npos || end == std::string::npos) return std::string();
    return text.substr(start, end - start);
  };
  ResetFactorySettings(Dialog());
  ASSERT_TRUE(SaveTemplateFile(Dialog()));
  EXPECT_EQ(fireSection(), expected);

  // Two values are moved off the factory settings, 18 to 33 and 0 to 1, so the load has to bring
  // them back and cannot pass by doing nothing.
  Type("txtFire", 0, "33");
  SetValue("chkTwistOrb", 1);
  // Opening the stream empties the file saved above. What remains is accepted as a template by its
  // [Admin] section alone.
  std::ofstream(path_, std::ios::binary) << "\r\n[Admin]\r\nProduct=Ruvo Zarurovev\r\n";
  ASSERT_TRUE(LoadTemplateIntoForm(Dialog()));
  ASSERT_TRUE(SaveTemplateFile(Dialog()));
  EXPECT_EQ(fireSection(), expected);
}

TEST_F(PropertiesTemplateTest, AFailedSaveKeepsTheOldFileAndTellsTheUser) {
  ASSERT_TRUE(SaveTemplateFile(Dialog()));
  // The first save gives the later, failing one an existing file that it must leave as it is.
  const std::string before = FileText(path_);
  // The folder of the new file is not there.
  SetCurrentTemplatePath(home_.path() + "/missing/show.fwx");
  EXPECT_FALSE(SaveTemplateFile(Dialog()));
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].text.find("could not be saved"), std::string::npos);
  EXPECT_EQ(FileText(path_), before);
}

TEST_F(PropertiesTemplateTest, ATemplateThatCannotBeReadOrIsNoTemplateChangesNothing) {
  // Constructing the stream is enough to create the file; it stays empty.
  std::ofstream(home_.path() + "/empty.fwx");
  // A key without any section header does not make a template, so the 99 must not reach the
  // dialog.
  std::ofstream(home_.path() + "/text.fwx") << "FireWorks=99\r\n";
  // A load writes both to the store and to the dialog, so one value of each kind is set here and
  // checked after every refused file.
  WriteSetting("Advanced", "Adv_FontName", "Courier");
  Type("txtFire", 0, "44");
  for (const char* name : {"/absent.fwx", "/empty.fwx", "/text.fwx"}) {
    SCOPED_TRACE(name);
    // The messages add up from one name to the next; without clearing them the count of 1 below
    // would fail on the second file.
    boxes_.shown.clear();
    SetCurrentTemplatePath(home_.path() + name);
    EXPECT_FALSE(LoadTemplateIntoForm(Dialog()));
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_NE(boxes_.shown[0].text.find("could not be read"), std::string::npos);
    EXPECT_EQ(Text("txtFire", 0), "44");
    EXPECT_EQ(Stored("Advanced", "Adv_FontName"), "Courier");
  }
}

// The advanced and sound values go straight to the store: when it cannot
// take them the user is told, and the dialog still shows the template.
TEST_F(PropertiesTemplateTest, LoadingIntoAStoreThatCannotBeWrittenTellsTheUser) {
  std::ofstream(path_, std::ios::binary)
      << "\r\n[Advanced]\r\nAdv_FontName=Courier\r\n\r\n[Zarurovev]\r\nFireWorks=12\r\n";
  // The store's folder can no longer be made.
  const std::string blocker = home_.path() + "/not-a-folder";
  // A plain file stands where a folder is needed, so making "config" beneath it fails with the
  // system's "Not a directory".
  std::ofstream(blocker) << "x";
  setenv("XDG_CONFIG_HOME", (blocker + "/config").c_str(), 1);
  boxes_.shown.clear();
  // The result tells whether the template was read, not whether the store took its values, so it
  // is true although a message is shown.
  EXPECT_TRUE(LoadTemplateIntoForm(Dialog()));
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text.rfind("The Registry is read-only.", 0), 0u)
      << boxes_.shown[0].text;
  EXPECT_NE(boxes_.shown[0].text.find("Not a directory."), std::string::npos);
  EXPECT_EQ(Text("txtFire", 0), "12");
  // The environment belongs to the whole process, so the variable is pointed back at the test's
  // own folder before the test ends.
  setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
}

TEST_F(PropertiesTemplateTest, LoadingAndAcceptingStoresTheTemplateButNotItsThemeCycling) {
  std::ofstream(path_, std::ios::binary)
      << "\r\n[Advanced]\r\nAdv_RaduCycle=1\r\n\r\n[Zarurovev]\r\nFireWorks=12\r\n";
  ASSERT_TRUE(LoadTemplateIntoForm(Dialog()));
  EXPECT_EQ(Stored("Advanced", "Adv_RaduCycle"), "1");
  EXPECT_EQ(Value("chkCycleThemes"), 0);  // left as it was
  Dialog().cmdAccept_Click();
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "12");
  // The load had stored 1 but left the box at 0. Accept stores what the box shows, so the 1 is
  // overwritten.
  EXPECT_EQ(Stored("Advanced", "Adv_RaduCycle"), "0");
}

TEST_F(PropertiesTemplateTest, FileSaveWithoutATemplateAsksForAName) {
  SetCurrentTemplatePath("");
  std::string title;
  // Must be set before the menu call: the chooser is modal, and DoFileMenu does not come back
  // until it has been closed. The reject below plays the user who cancels.
  OnNextModalWindow([&](QWidget& chooser) {
    EXPECT_EQ(chooser.objectName(), "frmFileIO");
    title = chooser.windowTitle().toStdString();
    qobject_cast<QDialog*>(&chooser)->reject();
  });
  Dialog().DoFileMenu(2);
  EXPECT_EQ(title, "Enter or Select Template to Save");
  EXPECT_EQ(CurrentTemplatePath(), "");
  // With a current template, Save writes it without asking.
  SetCurrentTemplatePath(path_);
  // The same menu entry as before, now with a path. No handler is set because no window should
  // open.
  Dialog().DoFileMenu(2);
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_TRUE(std::filesystem::exists(path_));
}

TEST_F(PropertiesTemplateTest, TheAdvancedWindowSetsTheThemeCyclingBoxOnOk) {
  ASSERT_EQ(Value("chkCycleThemes"), 0);
  // Registered before the button is clicked, since that click returns only after the modal window
  // has been closed by its OK button.
  OnNextModalWindow([](QWidget& advanced) {
    EXPECT_EQ(advanced.objectName(), "frmAdvanced");
    advanced.findChild<QCheckBox*>("chkThemes")->setCheckState(Qt::Checked);
    advanced.findChild<QPushButton*>("cmdOK")->click();
  });
  Dialog().Button("cmdSetThemes")->click();
  EXPECT_EQ(Value("chkCycleThemes"), 1);
  EXPECT_FALSE(Dialog().List("cboTheme")->isEnabled());
  // The switch itself is stored only by Accept.
  EXPECT_EQ(Stored("Advanced", "Adv_RaduCycle"), "0");
}

// The preview draws into a fake library that records its calls. The tests act from inside its
// frame callback, because the click that starts the preview does not return until the preview has
// ended.
class PropertiesPreviewTest : public test::PropertiesDialogFixture {
 protected:
  void SetUp() override {
    PropertiesDialogFixture::SetUp();
    test::FakeRuvoLibrary::Instance().Install();
    // The fake is one shared instance, so calls recorded by an earlier test would otherwise be
    // counted in this one.
    test::FakeRuvoLibrary::Instance().calls.clear();
    MarkSettingsStored();
    WriteSetting("Advanced", "Adv_RaduCycle", 0);
    WriteSetting("Advanced", "Adv_TimeDelay", 0);
  }
  // The callbacks refer to local variables of the tests. The fake outlives those, so the callback
  // is removed before anything can call it again.
  void TearDown() override { test::FakeRuvoLibrary::Instance().onSetBright = nullptr; }

  // Runs the preview; after frames frames, check runs and the preview
  // button is pressed again.
  void RunPreview(int frames, const std::function<void()>& check) {
    int drawn = 0;
    test::FakeRuvoLibrary::Instance().onSetBright = [&](const test::SetBrightFrame&) {
      // With 3 frames, the first two calls return here and the third runs the check and presses
      // the button. A fourth frame would make drawn 4 and fail the comparison after the click.
      // frames must be at least 1: with 0 the count never matches and nothing stops the preview.
      if (++drawn != frames) return;
      check();
      Dialog().Button("cmdDispPreview")->click();
    };
    Dialog().Button("cmdDispPreview")->click();
    EXPECT_EQ(drawn, frames);
  }
};

TEST_F(PropertiesPreviewTest, ThePreviewRunsWithTheTypedValuesUntilItsButtonIsPressedAgain) {
  PropertiesDialog& dialog = Open();
  dialog.show();
  Type("txtFire", 0, "7");
  RunPreview(3, [&] {
    EXPECT_EQ(dialog.Button("cmdDispPreview")->text().toStdString(), "Stop Preview");
    EXPECT_TRUE(dialog.Button("cmdVideo")->isHidden());
    EXPECT_FALSE(dialog.Button("cmdAccept")->isEnabled());
    EXPECT_FALSE(dialog.TextBox("txtFire", 0)->isEnabled());
    EXPECT_FALSE(dialog.Menu("mnuFile")->menuAction()->isEnabled());
    EXPECT_TRUE(dialog.Button("cmdDispPreview")->isEnabled());
    EXPECT_TRUE(dialog.Button("cmdCaptureImage", 0)->isHidden());
  });
  const std::vector<test::RecordedCall> frames =
      test::FakeRuvoLibrary::Instance().CallsOf("SetBrightFireworks");
  // One recorded call for each frame: the press during the third frame let no further one be
  // drawn.
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].Whole(3), 7);  // the shells typed
  EXPECT_EQ(dialog.Button("cmdDispPreview")->text().toStdString(), "Preview");
  EXPECT_FALSE(dialog.Button("cmdVideo")->isHidden());
  EXPECT_TRUE(dialog.Button("cmdAccept")->isEnabled());
  EXPECT_TRUE(dialog.Menu("mnuFile")->menuAction()->isEnabled());
  // The controls that depend on others are as before: theme cycling is off
  // and so the theme list is enabled; only the chosen extras page is.
  EXPECT_TRUE(dialog.List("cboTheme")->isEnabled());
  EXPECT_FALSE(dialog.Control("fraExtras", 3)->isEnabled());
  EXPECT_EQ(Stored("General", "UseCountPreview"), "1");
  // The typed 7 reached the library straight from the dialog; running a preview stores none of the
  // fireworks values.
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "<none>");
}

TEST_F(PropertiesPreviewTest, CaptureButtonsShowWhileThePreviewRunsWhenCaptureIsOn) {
  // Written before the dialog opens, so the switch is already on when the dialog looks at it.
  WriteSetting("Advanced", "Adv_ScreenCapt", "1");
  PropertiesDialog& dialog = Open();
  dialog.show();
  RunPreview(2, [&] {
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(dialog.Button("cmdCaptureImage", i)->isHidden()) << i;
      EXPECT_TRUE(dialog.Button("cmdCaptureImage", i)->isEnabled()) << i;
    }
  });
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(dialog.Button("cmdCaptureImage", i)->isHidden()) << i;
}

TEST_F(PropertiesPreviewTest, EscapeStopsThePreviewAndTheCloseBoxEndsIt) {
  PropertiesDialog& dialog = Open();
  dialog.show();
  // Escape has to come first: both passes use the same dialog, and the close box ends it.
  for (bool closeBox : {false, true}) {
    int drawn = 0;
    test::FakeRuvoLibrary::Instance().onSetBright = [&](const test::SetBrightFrame&) {
      if (++drawn != 2) return;
      if (closeBox) {
        dialog.close();
      } else {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key at once, so Escape is handled while the second frame is still
        // being drawn, and no third may follow.
        QApplication::sendEvent(&dialog, &escape);
      }
    };
    dialog.Button("cmdDispPreview")->click();
    EXPECT_EQ(drawn, 2);
    // Escape stops the preview and leaves the dialog open; the close box
    // ends the preview and the dialog.
    EXPECT_EQ(dialog.isVisible(), !closeBox);
  }
}

}  // namespace
}  // namespace ruvo
