// The properties dialog's window: its controls, its load from the settings
// store (first use, never saved, saved), Accept, Cancel and the factory
// reset.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "controls/SpinButton.h"
#include "controls/Twips.h"
#include "engine/FrameView.h"
#include "engine/PropertyCycling.h"
#include "platform/UserRegistry.h"
#include "services/RunState.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/PropertiesDialogFixture.h"
#include "tests/support/TempFiles.h"

namespace ruvo {
namespace {

using test::PropertiesDialogFixture;

class PropertiesDialogTest : public PropertiesDialogFixture {};

TEST_F(PropertiesDialogTest, TheWindowHasItsCaptionNamesAndDesignedGeometry) {
  MarkSettingsStored();
  PropertiesDialog& dialog = Open();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Ruvo Zarurovev Properties");
  EXPECT_EQ(dialog.objectName(), "frmProps");
  // Array elements are named "name(index)".
  for (const char* name :
       {"txtFire(0)", "txtFire(94)", "spnFire(9)", "txtColorProps(14)", "spnHue(3)", "fraExtras(9)",
        "linWedge(4)", "cmdCaptureImage(2)", "txtFilterRGB(2)", "txtDesktopBlend(1)",
        "cboVertOffset", "picPreview"}) {
    EXPECT_NE(dialog.findChild<QWidget*>(name), nullptr) << name;
  }
  EXPECT_EQ(dialog.Control("txtFire", 17), nullptr);
  EXPECT_EQ(dialog.Control("spnFire", 3), nullptr);
  // The smallest client area at 15 twips per pixel, which the window keeps.
  EXPECT_EQ(dialog.MinClientWidth(), 9180);
  EXPECT_EQ(dialog.MinClientHeight(), 8250);
  EXPECT_EQ(TwipsFromPixelsX(dialog.ClientArea().width()), 9180);
  EXPECT_EQ(TwipsFromPixelsY(dialog.ClientArea().height()), 8250);
  // Designed rectangles in twips.
  const QRect burstFrame = dialog.Control("fraMainProps")->geometry();
  EXPECT_EQ(burstFrame.size(), RectFromTwips(0, 0, 3855, 7380).size());
  EXPECT_EQ(burstFrame.right() + 1, dialog.ClientArea().width() - 5);
  EXPECT_EQ(dialog.Control("imgHueWheel")->size(), RectFromTwips(0, 0, 1650, 1650).size());
  EXPECT_EQ(dialog.Button("cmdDismiss")->geometry().right() + 1,
            dialog.Control("fraPreview")->geometry().right() + 1);
  // Menus, with the items the commands dispatch on.
  EXPECT_EQ(dialog.MenuItem("mnuFileArray", 5)->text().toStdString(), "E&xit");
  EXPECT_EQ(dialog.MenuItem("mnuEditArray", 2)->text().toStdString(), "&Reset Properties");
  EXPECT_EQ(dialog.MenuItem("mnuHelpArray", 11)->text().toStdString(), "&About Ruvo Zarurovev...");
  EXPECT_EQ(dialog.MenuItem("mnuHelpArray", 5), nullptr);
}

TEST_F(PropertiesDialogTest, TheExtrasPagesHoldTheirRowsAtTheDesignedPlaces) {
  MarkSettingsStored();
  PropertiesDialog& dialog = Open();
  // Labels 3000 twips wide at left 90 (box 22's at 300: 30 and 60 twips
  // left of the design, so that the longest captions end before their
  // boxes), boxes 735 wide at left 2760, rows 330 apart from 360 (the
  // pattern page at 360, 750, 1080, 1470).
  struct Row {
    int box;
    int32_t labelLeft;
    int32_t top;
  };
  const std::array<Row, 8> rows = {{{10, 90, 360},
                                    {16, 90, 2340},
                                    {20, 90, 360},
                                    {21, 90, 750},
                                    {22, 300, 1080},
                                    {23, 90, 1470},
                                    {45, 90, 2010},
                                    {94, 90, 1680}}};
  for (const Row& row : rows) {
    const QRect label = dialog.Control("lblFire", row.box)->geometry();
    EXPECT_EQ(label.x(), PixelsFromTwipsX(row.labelLeft)) << row.box;
    EXPECT_EQ(label.width(), PixelsFromTwipsX(3000)) << row.box;
    const QRect box = dialog.TextBox("txtFire", row.box)->geometry();
    EXPECT_EQ(box.topLeft(), RectFromTwips(2760, row.top, 735, 0).topLeft()) << row.box;
    EXPECT_EQ(box.width(), PixelsFromTwipsX(735)) << row.box;
  }
}

TEST_F(PropertiesDialogTest, ALargerWindowStretchesThePreviewAndMovesTheBurstFrame) {
  MarkSettingsStored();
  PropertiesDialog& dialog = Open();
  dialog.show();
  QApplication::processEvents();
  const QRect before = dialog.Control("fraMainProps")->geometry();
  const QSize picture = dialog.PreviewPicture().size();
  dialog.resize(dialog.width() + 100, dialog.height() + 40);
  QApplication::processEvents();
  EXPECT_EQ(dialog.Control("fraMainProps")->x(), before.x() + 100);
  EXPECT_EQ(dialog.PreviewPicture().size(), picture + QSize(100, 40));
  EXPECT_EQ(dialog.Control("cboTheme")->x(),
            dialog.Control("lblTheme")->x() + dialog.Control("lblTheme")->width());
  EXPECT_EQ(dialog.Button("cmdAccept")->y(), dialog.Control("fraPreview")->geometry().bottom() + 6);
}

TEST_F(PropertiesDialogTest, TheFirstOpeningWelcomesTheUserAndShowsTheFactoryValues) {
  Open();
  EXPECT_EQ(welcomes_, 1);
  EXPECT_TRUE(boxes_.shown.empty());
  // The factory values are in the controls ...
  EXPECT_EQ(Text("txtFire", 0), "18");
  EXPECT_EQ(Text("txtFire", 1), "5000");
  EXPECT_EQ(Text("txtFire", 3), "0.8");
  EXPECT_EQ(Text("txtFire", 92), "400");
  EXPECT_EQ(Text("txtFire", 20), "0");  // the burst limit wrote it
  EXPECT_EQ(Text("txtColorProps", 0), "100");
  EXPECT_EQ(Text("txtColorProps", 13), "5000");
  EXPECT_EQ(Text("txtBlendMult"), "85");
  EXPECT_EQ(Value("chkCycleThemes"), 1);
  EXPECT_EQ(Value("chkCycleProps"), 1);
  EXPECT_EQ(Value("chkMultiMom"), 1);
  EXPECT_EQ(Value("chkTwistOrb"), 0);
  EXPECT_EQ(Value("cboVertOffset"), 7);
  EXPECT_EQ(Dialog().List("cboResolution")->currentText().toStdString(), "1024 * 768");
  EXPECT_EQ(Value("cboCycleProp"), 0);
  EXPECT_EQ(Text("txtCycleProps", 0), "50");
  EXPECT_EQ(Text("txtCycleProps", 2), "2750");
  // ... while the store holds only what the reset stores at once.
  EXPECT_EQ(Stored("General", "ResetSettings"), "1");
  EXPECT_EQ(Stored("General", "AnimationType"), "<none>");
  EXPECT_EQ(Stored("Zarurovev", "FireCycleProps"), "1");
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "<none>");
  EXPECT_EQ(Stored("GenColor", "HWC_ConeBright"), "<none>");
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "1024");
  EXPECT_EQ(Stored("CycleProps", "PropCycle_02_Min"), "0.50");
  EXPECT_EQ(Stored("Advanced", "Adv_ThemeFlags"), "16169981");
  EXPECT_EQ(ReadSettingString("Advanced", "Adv_CycleProduct", "<none>", kRootCurrentUser,
                              kSharedProductName),
            "0");
}

TEST_F(PropertiesDialogTest, AfterACancelledFirstOpeningTheFactoryValuesAreStoredInFull) {
  Open().cmdDismiss_Click();
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "<none>");
  Open();
  EXPECT_EQ(welcomes_, 1);  // no second welcome
  EXPECT_EQ(Stored("General", "AnimationType"), "0");
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "18");
  EXPECT_EQ(Stored("GenColor", "HWC_ConeBright"), "100");
  EXPECT_EQ(Stored("Advanced", "Adv_RaduCycle"), "1");
  // The arrays write the cycle bounds in their own form.
  EXPECT_EQ(Stored("CycleProps", "PropCycle_02_Min"), "0.5");
  EXPECT_EQ(Text("txtFire", 0), "18");
}

TEST_F(PropertiesDialogTest, WhatOtherWindowsStoredBeforeTheFirstAcceptIsKept) {
  // A window opened from the first opening stores its value, the dialog is
  // cancelled, and the next opening stores the factory values in full.
  struct Case {
    const char* what;
    int editMenuItem;  // the window's item of the Edit menu; -1: the dialog's own box
    std::function<void(QWidget&)> change;
    std::string_view section;
    std::string_view key;
    const char* stored;
  };
  const Case cases[] = {
      {"frame delay", 4,
       [](QWidget& advanced) { test::Find<QLineEdit>(advanced, "txtAdv(0)").setText("25"); },
       "Advanced", "Adv_TimeDelay", "25"},
      {"message", 4,
       [](QWidget& advanced) {
         test::Find<QPlainTextEdit>(advanced, "txtMessage(4)").setPlainText("Happy New Year");
       },
       "Advanced", "LockMessage", "Happy New Year"},
      {"capture", 4,
       [](QWidget& advanced) { test::Find<QCheckBox>(advanced, "chkScreenCapture").click(); },
       "Advanced", "Adv_ScreenCapt", "1"},
      {"sound switch", 0,
       [](QWidget& sounds) { test::Find<QCheckBox>(sounds, "chkSoundOn").click(); }, "SoundFX",
       "SoundFX_ON", "1"},
      {"Play Sounds?", -1, {}, "SoundFX", "SoundFX_ON", "1"},
  };
  for (const Case& c : cases) {
    test::TempConfigHome freshAccount;
    Open();
    if (c.editMenuItem >= 0) {
      test::OnNextModalWindow([&c](QWidget& window) {
        c.change(window);
        test::Find<QPushButton>(window, "cmdOK").click();
      });
      Dialog().DoEditMenu(c.editMenuItem);
    } else {
      SetValue("chkPlaySounds", 1);
    }
    ASSERT_EQ(Stored(c.section, c.key), c.stored) << c.what;
    Dialog().cmdDismiss_Click();
    Open();
    EXPECT_EQ(Stored(c.section, c.key), c.stored) << c.what;
    EXPECT_EQ(Stored("General", "AnimationType"), "0") << c.what;
    EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "18") << c.what;
    if (c.key == "SoundFX_ON") {
      EXPECT_EQ(Value("chkPlaySounds"), 1) << c.what;
    } else {
      EXPECT_EQ(Stored("SoundFX", "SoundFX_ON"), "0") << c.what;
    }
    if (c.key != "Adv_TimeDelay") {
      EXPECT_EQ(Stored("Advanced", "Adv_TimeDelay"), "10") << c.what;
    }
    dialog_.reset();
  }
}

TEST_F(PropertiesDialogTest, StoredSettingsGoIntoTheControlsThroughTheirLimits) {
  MarkSettingsStored();
  WriteSetting("Zarurovev", "FireWorks", 99);
  WriteSetting("Zarurovev", "FireSparks", 9999);
  WriteSetting("Zarurovev", "FireCycleProps", 0);
  WriteSetting("Zarurovev", "FireBurstPattern", 11);
  WriteSetting("Zarurovev", "FireMultiMoment", 7);
  WriteSetting("GenColor", "HWC_ConeBright", 250);
  WriteSetting("GenColor", "HWC_StartFra", "12.5");
  WriteSetting("DirectX", "DX_VertOffset", 4);
  WriteSetting("DirectX", "DX_FilterIndex", 1);
  WriteSetting("DirectX", "DX_FilterMaskG", 7);
  WriteSetting("Advanced", "Adv_RaduCycle", 0);
  WriteSetting("CycleProps", "PropCycle_00_Min", 20);
  Open();
  EXPECT_TRUE(boxes_.shown.empty());
  // Box 1 is loaded after box 0 and limits it to 199999 / 9999.
  EXPECT_EQ(Text("txtFire", 0), "20");
  EXPECT_EQ(Text("txtFire", 1), "9999");
  EXPECT_EQ(Dialog().Spin("spnFire", 0)->Value(), 20);
  EXPECT_EQ(Text("txtColorProps", 0), "250");  // not clamped on loading
  EXPECT_EQ(Text("txtColorProps", 13), "12.5");
  EXPECT_EQ(Value("cboVertOffset"), 13);
  EXPECT_EQ(Value("cboFilterEffect"), 1);
  EXPECT_EQ(Text("txtFilterRGB", 0), "0");  // the stored mask, not the preset's
  EXPECT_EQ(Text("txtFilterRGB", 1), "7");
  // Values the controls refuse leave them as they were: 11 patterns and a
  // check value of 7.
  EXPECT_EQ(Value("cboFirePattern"), -1);
  EXPECT_EQ(Value("chkMultiMom"), 0);
  EXPECT_EQ(Value("chkCycleProps"), 0);
  EXPECT_FALSE(Dialog().List("cboCycleProp")->isEnabled());
  EXPECT_EQ(Value("chkCycleThemes"), 0);
  EXPECT_TRUE(Dialog().TextBox("txtFire", 5)->isEnabled());
  EXPECT_FLOAT_EQ(CyclePropRanges().low[0], 20);
  EXPECT_EQ(Text("txtCycleProps", 0), "20");
}

// A stored offset beyond the list (edited by hand) shows the end of the list
// that the show clamps it to, and Accept stores that offset, never an empty one.
TEST_F(PropertiesDialogTest, AStoredVerticalOffsetBeyondTheListSelectsTheEndTheShowUses) {
  struct Case {
    const char* stored;
    int32_t item;
    const char* accepted;
  };
  const Case cases[] = {{"-10", 0, "-9"},         {"10", 18, "9"},         {"-9.6", 0, "-9"},
                        {"-2147483648", 0, "-9"}, {"2147483647", 18, "9"}, {"1e300", 18, "9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    MarkSettingsStored();
    WriteSetting("DirectX", "DX_VertOffset", c.stored);
    PropertiesDialog& dialog = Open();
    EXPECT_EQ(Value("cboVertOffset"), c.item);
    dialog.cmdAccept_Click();
    EXPECT_EQ(Stored("DirectX", "DX_VertOffset"), c.accepted);
  }
}

TEST_F(PropertiesDialogTest, AcceptStoresEveryControlAndCloses) {
  MarkSettingsStored();
  PropertiesDialog& dialog = Open();
  dialog.show();
  Type("txtFire", 3, "  0.5 ");
  Type("txtColorProps", 10, "45");
  Type("txtBlendMult", -1, "60");
  Type("txtFilterRGB", 2, "9");
  SetValue("chkJetBurst", 0);
  SetValue("chkCycleThemes", 2);  // greyed counts as on
  SetValue("cboFirePattern", 4);
  SetValue("cboVertOffset", 0);
  SetValue("cboResolution", 1);
  dialog.cmdAccept_Click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(Stored("Zarurovev", "FireSymmetry"), "0.5");
  EXPECT_EQ(Stored("GenColor", "HWC_WedgeMin"), "45");
  EXPECT_EQ(Stored("Zarurovev", "FireBlendMult"), "60");
  EXPECT_EQ(Stored("Zarurovev", "FireBurstShell"), "0");
  EXPECT_EQ(Stored("Zarurovev", "FireBurstPattern"), "4");
  EXPECT_EQ(Stored("Advanced", "Adv_RaduCycle"), "1");
  EXPECT_EQ(Stored("DirectX", "DX_FilterMaskB"), "9");
  EXPECT_EQ(Stored("DirectX", "DX_VertOffset"), "-9");
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "800");
  EXPECT_EQ(Stored("DirectX", "DX_WinHeight"), "600");
  EXPECT_EQ(Stored("General", "AnimationType"), "0");
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "18");
  // The placement of the window is kept for its next opening.
  EXPECT_NE(Stored("General\\Main", "WindowSize"), "<none>");
}

TEST_F(PropertiesDialogTest, AcceptStoresTheClampedValueOfTheBoxBeingEdited) {
  MarkSettingsStored();
  WriteSetting("Advanced", "Adv_RaduCycle", 0);
  PropertiesDialog& dialog = Open();
  dialog.show();
  QLineEdit* box = dialog.TextBox("txtFire", 5);
  box->setFocus();
  Type("txtFire", 5, "1.5");
  dialog.cmdAccept_Click();
  EXPECT_EQ(Stored("Zarurovev", "FirePersist"), "0.99");
}

TEST_F(PropertiesDialogTest, CancelAndTheCloseBoxStoreNothing) {
  MarkSettingsStored();
  for (bool closeBox : {false, true}) {
    PropertiesDialog& dialog = Open();
    dialog.show();
    Type("txtFire", 2, "77");
    SetValue("chkPlaySounds", 1);  // stored at once, whatever follows
    StopFlag() = false;
    if (closeBox) {
      dialog.close();
      EXPECT_TRUE(StopFlag());  // a running preview would end
    } else {
      dialog.cmdDismiss_Click();
      EXPECT_FALSE(StopFlag());
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Stored("Zarurovev", "FireLength"), "<none>");
    EXPECT_EQ(Stored("SoundFX", "SoundFX_ON"), "1");
    WriteSetting("SoundFX", "SoundFX_ON", 0);
  }
}

TEST_F(PropertiesDialogTest, EscapeCancelsAndEnterAccepts) {
  MarkSettingsStored();
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    PropertiesDialog& dialog = Open();
    dialog.show();
    Type("txtFire", 2, "66");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Stored("Zarurovev", "FireLength"), key == Qt::Key_Return ? "66" : "<none>");
  }
}

// The store disappears under the dialog: its folder can no longer be made.
void LoseTheStore(const std::string& home) {
  const std::string blocker = home + "/not-a-folder";
  std::ofstream(blocker) << "x";
  setenv("XDG_CONFIG_HOME", (blocker + "/config").c_str(), 1);
}

TEST_F(PropertiesDialogTest, AcceptWithAStoreThatCannotBeWrittenKeepsTheDialogOpen) {
  MarkSettingsStored();
  PropertiesDialog& dialog = Open();
  dialog.show();
  Type("txtFire", 2, "55");
  LoseTheStore(home_.path());
  dialog.cmdAccept_Click();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].text.find("The Registry is read-only."), std::string::npos);
  // Nothing is lost: the edits are still there to be saved another way.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Text("txtFire", 2), "55");
  setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
  EXPECT_EQ(Stored("Zarurovev", "FireLength"), "<none>");
}

// The store as a user sees it who may read but not write it: the file and its
// folder lose their write permission. Root passes every permission check, so
// as root the process takes the "nobody" user as its effective user for the
// while, with the store readable to it.
class ReadOnlyStore {
 public:
  explicit ReadOnlyStore(const std::string& home) : home_(home), folder_(home + "/Ruvo") {
    if (geteuid() != 0) {
      chmod(UserRegistryFilePath().c_str(), 0444);
      chmod(folder_.c_str(), 0555);
      return;
    }
    chmod(home_.c_str(), 0755);
    chmod(folder_.c_str(), 0755);
    chmod(UserRegistryFilePath().c_str(), 0644);
    asNobody_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
  }
  ~ReadOnlyStore() {
    if (asNobody_) {
      EXPECT_EQ(seteuid(0), 0);
      EXPECT_EQ(setegid(0), 0);
    }
    chmod(folder_.c_str(), 0700);
    chmod(UserRegistryFilePath().c_str(), 0600);
  }
  ReadOnlyStore(const ReadOnlyStore&) = delete;
  ReadOnlyStore& operator=(const ReadOnlyStore&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  std::string home_;
  std::string folder_;
  bool asNobody_ = false;
};

// A settings file that can be read but not written (an administrator's fixed
// settings): the dialog shows its values without welcoming the user again,
// and Accept says why nothing can be saved.
TEST_F(PropertiesDialogTest, AReadOnlyStoreIsShownAndAcceptSaysWhyItIsNotSaved) {
  MarkSettingsStored();
  WriteSetting("Advanced", "Adv_RaduCycle", 0);  // the burst fields show the stored values
  WriteSetting("Zarurovev", "FireWorks", "30");
  WriteSetting("GenColor", "HWC_ConeBright", "77");
  const ReadOnlyStore readOnly(home_.path());
  PropertiesDialog& dialog = Open();
  dialog.show();
  EXPECT_EQ(welcomes_, 0);
  EXPECT_EQ(Text("txtFire", 0), "30");
  EXPECT_EQ(Text("txtColorProps", 0), "77");
  Type("txtFire", 2, "55");
  dialog.cmdAccept_Click();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  const std::string& said = boxes_.shown[0].text;
  EXPECT_EQ(
      said.rfind("The Registry is read-only.\r\n\r\nThe Property settings cannot be saved.", 0), 0u)
      << said;
  EXPECT_NE(said.find("File:  " + UserRegistryFilePath()), std::string::npos) << said;
  EXPECT_NE(said.find("Permission denied."), std::string::npos) << said;
  EXPECT_NE(said.find("permissions of the file"), std::string::npos) << said;
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Text("txtFire", 2), "55");
  EXPECT_EQ(Stored("Zarurovev", "FireLength"), "<none>");
}

// A disk that takes files only up to a size (the file size limit stands in
// for a full disk or a quota: a write past it fails with EFBIG).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

TEST_F(PropertiesDialogTest, AcceptOnAFullDiskTellsTheUserAndKeepsTheDialogOpen) {
  struct Case {
    const char* what;
    bool roomForTheSameSize;  // the writability test fits, the grown file does not
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"no room at all", false, {"The Registry is read-only."}},
      {"room for no more", true, {UserRegistryFilePath(), std::strerror(EFBIG)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MarkSettingsStored();
    WriteSetting("General", "TestRegWrite", 1);  // an earlier Accept's test
    PropertiesDialog& dialog = Open();
    dialog.show();
    Type("txtFire", 2, "55");
    const std::string before = test::ReadWhole(UserRegistryFilePath());
    boxes_.shown.clear();
    {
      FileSizeLimit full(c.roomForTheSameSize ? before.size() : 0);
      dialog.cmdAccept_Click();
    }
    ASSERT_EQ(boxes_.shown.size(), 1u);
    for (const std::string& part : c.said) {
      EXPECT_NE(boxes_.shown[0].text.find(part), std::string::npos) << boxes_.shown[0].text;
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Text("txtFire", 2), "55");
    EXPECT_EQ(Stored("Zarurovev", "FireLength"), "<none>");
    dialog.cmdDismiss_Click();
  }
}

TEST_F(PropertiesDialogTest, TheFactoryResetAsksFirstAndKeepsWhatItDoesNotStore) {
  MarkSettingsStored();
  WriteSetting("Zarurovev", "FireWorks", 30);
  WriteSetting("Advanced", "Adv_RaduCycle", 0);
  WriteSetting("Advanced", "Adv_TimeDelay", 33);
  WriteSetting("Advanced", "Adv_HueWheel0", 77);
  WriteSetting("SoundFX", "SoundFX_ON", 1);
  WriteSetting("CycleProps", "PropCycle_00_Fra", 5);
  PropertiesDialog& dialog = Open();
  {
    test::FakeMessageBox no(MessageAnswer::No);
    dialog.DoEditMenu(2);
    ASSERT_EQ(no.shown.size(), 1u);
    const MessageBoxRequest& question = no.shown[0];
    EXPECT_EQ(question.title, "Ruvo Zarurovev");
    EXPECT_EQ(question.text,
              "Reset Factory Settings Confirmation\r\n\r\nDo you really want to reset the "
              "properties back to the factory settings?");
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.defaultButton, MessageAnswer::No);
  }
  EXPECT_EQ(Text("txtFire", 0), "30");
  EXPECT_EQ(Stored("Advanced", "Adv_TimeDelay"), "33");
  {
    test::FakeMessageBox yes(MessageAnswer::Yes);
    dialog.DoEditMenu(2);
  }
  EXPECT_EQ(Text("txtFire", 0), "18");
  EXPECT_EQ(Value("chkCycleThemes"), 1);
  EXPECT_EQ(Value("chkPlaySounds"), 0);
  // Stored at once ...
  EXPECT_EQ(Stored("Advanced", "Adv_TimeDelay"), "10");
  EXPECT_EQ(Stored("SoundFX", "SoundFX_ON"), "0");
  EXPECT_EQ(Stored("SoundFX", "Fire_RingDisk"), "RuvoFireworksStandardBurst8.wav");
  EXPECT_EQ(Stored("CycleProps", "PropCycle_00_Fra"), "2750");
  // ... left alone, and stored only on Accept.
  EXPECT_EQ(Stored("Advanced", "Adv_HueWheel0"), "77");
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "30");
  EXPECT_EQ(Stored("Advanced", "Adv_RaduCycle"), "0");
  dialog.cmdDismiss_Click();
  EXPECT_EQ(Stored("Zarurovev", "FireWorks"), "30");
}

TEST_F(PropertiesDialogTest, AResetWithAHighStandardBurstPercentLowersTheOthersToATotalOf100) {
  MarkSettingsStored();
  Open();
  Type("txtFire", 20, "50");
  test::FakeMessageBox yes(MessageAnswer::Yes);
  Dialog().DoEditMenu(2);
  // The factory percentages 15, 15, 7, 10, 5, 15 and 5 are filled in box
  // order; each fill holds the others within what is left of 100.
  int total = 0;
  for (int box : {20, 30, 40, 50, 60, 70, 80, 90}) total += std::stoi(Text("txtFire", box));
  EXPECT_EQ(total, 100);
  EXPECT_EQ(Text("txtFire", 20), "50");
  EXPECT_EQ(Text("txtFire", 50), "5");
  EXPECT_EQ(Text("txtFire", 60), "0");
  EXPECT_EQ(Text("txtFire", 80), "10");
  EXPECT_EQ(Text("txtFire", 90), "5");
}

}  // namespace
}  // namespace ruvo
