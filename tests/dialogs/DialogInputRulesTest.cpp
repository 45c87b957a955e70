// What the user's keys and choices do in every window: the typing limit of
// the text boxes, Enter on a focused button and a list item chosen again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "controls/ControlHelpers.h"
#include "controls/DialogControls.h"
#include "controls/HelpAndLinks.h"
#include "dialogs/AdvancedDialog.h"
#include "dialogs/SoundDialog.h"
#include "engine/PropertyCycling.h"
#include "engine/ThemeTable.h"
#include "info/SystemDiagWindow.h"
#include "services/RunState.h"
#include "tests/dialogs/PropertiesDialogFixture.h"
#include "video/VideoWindow.h"

namespace ruvo {
namespace {

// Sends key, mouse and clipboard input to the program's windows and compares the texts, clicks and
// stored values that result. The fixture opens the properties dialog and holds the other windows;
// Window and Box find a window and its text box by name, and the free helpers type, paste, press
// Enter or choose an item. Several tests walk a table whose rows prepare a control, act on it and
// compare. Enter goes through the focus, so it needs an active window, and mouse clicks need a
// laid-out one; both are waited for before the input is sent.
enum class Edit { Type, Paste };

// The user opens the drop-down and takes the item it offers, or clicks an
// item of a list box.
void ChooseAsTheUser(QComboBox& list, int index) {
  list.showPopup();
  // Moving the current index only highlights the row; Return in the view is what takes it, also
  // when the row is the one already shown.
  list.view()->setCurrentIndex(list.model()->index(index, 0));
  QTest::keyClick(list.view(), Qt::Key_Return);
}
void ChooseAsTheUser(QListWidget& list, int row) {
  // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
  // list itself.
  const QPoint at = list.visualItemRect(list.item(row)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void Perform(QLineEdit& box, Edit edit, const QString& text) {
  if (edit == Edit::Type) {
    // Typing sends one key per character, so a limit can cut the text part way; a paste arrives as
    // a single edit of the whole text.
    QTest::keyClicks(&box, text);
  } else {
    QApplication::clipboard()->setText(text);
    box.paste();
  }
}

// Makes the window active, gives control the focus and presses Enter as the
// user does: the key goes to the focused control first.
void PressEnterIn(QWidget& window, QWidget& control) {
  window.show();
  window.activateWindow();
  // The focus check below needs an active window. A failed assertion here leaves this helper
  // alone, and the calling test runs on without the key press.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  control.setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), &control);
  QTest::keyClick(&control, Qt::Key_Return);
}

class DialogInputRules : public test::PropertiesDialogFixture {
 protected:
  void SetUp() override {
    PropertiesDialogFixture::SetUp();
    SetBeepForTesting([] {});
    OpenForEditing();
    // Spark Persistence: the cycled low and high boxes take 8 characters.
    SetValue("chkCycleProps", 1);
    SetValue("cboCycleProp", 4);
    video_ = std::make_unique<VideoWindow>();
    advanced_ = std::make_unique<AdvancedDialog>(&propsCycleThemes_, [](QLabel&, QLabel&) {});
  }
  void TearDown() override {
    SetBeepForTesting({});
    // The Enter test installs an opener that refers to its own local counter, so it must not stay
    // behind when the test ends.
    SetUrlOpenerForTesting({});
    PropertiesDialogFixture::TearDown();
  }

  // Names without a branch here, "frmProps" among them, give the properties dialog, so a misspelt
  // window name does too.
  QWidget& Window(const std::string& name) {
    if (name == "frmVideo") return *video_;
    if (name == "frmAdvanced") return *advanced_;
    if (name == "frmSoundFX") {
      if (!sound_) sound_ = std::make_unique<SoundDialog>();
      return *sound_;
    }
    if (name == "frmSystemDiag") {
      if (!diagnostics_) diagnostics_ = std::make_unique<SystemDiagWindow>();
      return *diagnostics_;
    }
    return Dialog();
  }
  QLineEdit& Box(const std::string& window, const char* name) {
    auto* box = Window(window).findChild<QLineEdit*>(name);
    EXPECT_NE(box, nullptr) << window << " " << name;
    return *box;
  }

  // The advanced dialog is given this box's address. Members are destroyed in reverse order, so
  // the box has to be declared before advanced_ to outlive it.
  QCheckBox propsCycleThemes_;
  std::unique_ptr<VideoWindow> video_;
  std::unique_ptr<AdvancedDialog> advanced_;
  std::unique_ptr<SoundDialog> sound_;
  std::unique_ptr<SystemDiagWindow> diagnostics_;
};

TEST_F(DialogInputRules, TypingAndPastingStopAtTheBoxLimit) {
  struct Case {
    const char* window;
    const char* box;
    const char* before;
    int selectFrom, selectLength;  // the selection the edit replaces
    Edit edit;
    const char* text;
    const char* after;
  };
  // A selection makes room once it is replaced. In txtFrames, limited to 6, the 7 takes the place
  // of "34" in "123456" and gives "12756", the 8 makes "127856", and the 9 is refused. Pasting
  // "99" after "12345" would make 7 characters and changes nothing, while over "45" it gives
  // "12399".
  const Case cases[] = {
      // Typing stops at the limit, wherever the limit comes from.
      {"frmProps", "txtFire(2)", "", 0, 0, Edit::Type, "123", "12"},
      {"frmProps", "txtFire(1)", "", 0, 0, Edit::Type, "123456", "1234"},
      {"frmProps", "txtFire(5)", "", 0, 0, Edit::Type, "0.987654", "0.987"},
      {"frmProps", "txtCycleProps(0)", "", 0, 0, Edit::Type, "0.123456789", "0.123456"},
      {"frmProps", "txtCycleProps(2)", "", 0, 0, Edit::Type, "1234567", "12345"},
      {"frmProps", "txtColorProps(13)", "", 0, 0, Edit::Type, "123456789", "1234567"},
      {"frmProps", "txtFilterRGB(0)", "", 0, 0, Edit::Type, "2550", "255"},
      {"frmProps", "txtDesktopBlend(0)", "", 0, 0, Edit::Type, "100", "10"},
      {"frmVideo", "txtFrames", "", 0, 0, Edit::Type, "1234567", "123456"},
      {"frmAdvanced", "txtAdv(1)", "", 0, 0, Edit::Type, "1.234567", "1.2345"},
      // Typing over a selection: the selection makes room.
      {"frmProps", "txtFire(2)", "12", 0, 2, Edit::Type, "345", "34"},
      {"frmProps", "txtFire(2)", "12", 1, 1, Edit::Type, "34", "13"},
      {"frmVideo", "txtFrames", "123456", 2, 2, Edit::Type, "789", "127856"},
      // A paste that does not fit is refused whole; one that fits is taken.
      {"frmVideo", "txtFrames", "", 0, 0, Edit::Paste, "1234567", ""},
      {"frmVideo", "txtFrames", "12345", 5, 0, Edit::Paste, "99", "12345"},
      {"frmVideo", "txtFrames", "12345", 3, 2, Edit::Paste, "99", "12399"},
      {"frmProps", "txtBlendMult", "85", 0, 2, Edit::Paste, "1000", "85"},
      {"frmProps", "txtBlendMult", "85", 0, 2, Edit::Paste, "100", "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.box + " " + c.text);
    QLineEdit& box = Box(c.window, c.box);
    box.setText(c.before);
    box.setSelection(c.selectFrom, c.selectLength);
    Perform(box, c.edit, c.text);
    EXPECT_EQ(box.text().toStdString(), c.after);
  }
}

TEST_F(DialogInputRules, EveryLimitedBoxRefusesTheCharacterBeyondItsLimit) {
  int boxes = 0;
  for (const char* window : {"frmProps", "frmVideo", "frmAdvanced"}) {
    for (QLineEdit* box : Window(window).findChildren<QLineEdit*>()) {
      const int limit = TypedLengthLimit(*box);
      // Boxes with a limit of 0 or less, with one above 100 or disabled are passed over; a
      // disabled box takes no keys.
      if (limit <= 0 || limit > 100 || !box->isEnabled()) continue;
      SCOPED_TRACE(box->objectName().toStdString());
      box->clear();
      QTest::keyClicks(box, QString(limit + 1, '1'));
      EXPECT_LE(box->text().size(), limit);
      // The count keeps the test from passing when the loops find no box to try.
      ++boxes;
    }
  }
  // The main burst boxes, the colour, filter and blend boxes, the video and
  // the advanced boxes at least.
  EXPECT_GE(boxes, 40);
}

TEST_F(DialogInputRules, TextThatTheProgramWritesIsKeptWholeAndOnlyShortenedByTheUser) {
  Type("txtFire", 2, "123456789012");
  QLineEdit& box = *Dialog().TextBox("txtFire", 2);
  EXPECT_EQ(box.text(), "123456789012");
  box.setCursorPosition(12);
  QTest::keyClicks(&box, "3");
  EXPECT_EQ(box.text(), "123456789012");
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), "12345678901");
  // Replacing "123" with one character turns 11 characters into 9. That is still above the box's
  // limit of 2 but shorter than before, so the edit is taken; the next key would make 10 and is
  // refused.
  box.setSelection(0, 3);
  QTest::keyClicks(&box, "9");
  EXPECT_EQ(box.text(), "945678901");
  // Still beyond the limit: the user can shorten it, not lengthen it.
  QTest::keyClicks(&box, "9");
  EXPECT_EQ(box.text(), "945678901");
}

TEST_F(DialogInputRules, EnterPressesTheFocusedButtonAndElseTheDefaultButton) {
  struct Case {
    const char* window;
    const char* focus;
    const char* pressed;
  };
  // In the rows where pressed differs from focus, the focused control is not a button and Enter
  // falls through to the window's default one.
  const Case cases[] = {
      {"frmProps", "cmdHueProps(1)", "cmdHueProps(1)"},
      {"frmProps", "cmdDismiss", "cmdDismiss"},
      {"frmProps", "txtFire(2)", "cmdAccept"},
      {"frmProps", "cboTheme", "cmdAccept"},
      {"frmProps", "chkCycleThemes", "cmdAccept"},
      {"frmAdvanced", "cmdDefaults", "cmdDefaults"},
      {"frmAdvanced", "txtAdv(0)", "cmdOK"},
      {"frmSoundFX", "cmdDefaults", "cmdDefaults"},
      {"frmSoundFX", "chkSoundOn", "cmdOK"},
      {"frmSystemDiag", "cmdSendEmail", "cmdSendEmail"},
      {"frmSystemDiag", "cmdHelp", "cmdHelp"},
  };
  int urlsOpened = 0;
  // Takes the place of the system's opener so that no browser or mail program starts. The
  // incremented count is above 0, so the caller is told that the link opened.
  SetUrlOpenerForTesting([&](const QUrl&) { return ++urlsOpened > 0; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.focus);
    // A fresh window for every case: some of the buttons close it.
    if (std::string_view(c.window) == "frmProps") OpenForEditing();
    // Window builds these two again when asked, but it dereferences advanced_ as it is, so that
    // one is rebuilt at once.
    sound_.reset();
    diagnostics_.reset();
    advanced_ = std::make_unique<AdvancedDialog>(&propsCycleThemes_, [](QLabel&, QLabel&) {});
    QWidget& window = Window(c.window);
    std::map<std::string, std::unique_ptr<QSignalSpy>> clicks;
    // Every push button is watched, not just the expected one, so a second click or a click on
    // another button shows up in the counts.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
      clicks[button->objectName().toStdString()] =
          std::make_unique<QSignalSpy>(button, &QPushButton::clicked);
    }
    auto* focus = window.findChild<QWidget*>(c.focus);
    ASSERT_NE(focus, nullptr);
    PressEnterIn(window, *focus);
    for (const auto& [name, spy] : clicks) {
      EXPECT_EQ(spy->count(), name == c.pressed ? 1 : 0) << name;
    }
    window.hide();
  }
}

TEST_F(DialogInputRules, EnterOnThePreviewButtonStartsAndStopsThePreviewWithoutAccepting) {
  QPushButton& preview = *Dialog().Button("cmdDispPreview");
  std::string runningCaption;
  // The key press below does not return until the preview ends, so what happens meanwhile is
  // queued first. After 300 ms the timer reads the caption and sends the second Enter.
  QTimer::singleShot(300, &preview, [&] {
    runningCaption = preview.text().toStdString();
    // The button keeps the focus while the preview runs; Enter stops it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  // A fallback: if the second Enter has not ended the preview, the stop flag is raised after 10
  // seconds instead of leaving the test waiting.
  QTimer::singleShot(10000, &preview, [] { StopFlag() = true; });
  PressEnterIn(Dialog(), preview);
  EXPECT_EQ(runningCaption, "Stop Preview");
  EXPECT_EQ(preview.text(), "Preview");
  // A visible dialog and an unwritten FireLength show that neither Enter reached the accept
  // button.
  EXPECT_TRUE(Dialog().isVisible());
  EXPECT_EQ(Stored("Zarurovev", "FireLength"), "<none>");
}

TEST(ListClick, RunsOnceForEveryChangeAndForEveryChoiceOfTheShownItem) {
  // Widgets cannot be created before the application object exists, and this test has no fixture
  // to create it.
  test::TestApplication();
  QWidget window;
  auto* combo = new QComboBox(&window);
  combo->addItems({"one", "two", "three"});
  auto* box = new QListWidget(&window);
  box->addItems({"one", "two", "three"});
  box->setGeometry(0, 40, 200, 120);
  int comboClicks = 0;
  int boxClicks = 0;
  OnListClick(*combo, [&] { ++comboClicks; });
  OnListClick(*box, [&] { ++boxClicks; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  struct Step {
    const char* what;
    std::function<void()> act;
    int clicks;
  };
  // The selection carries over from step to step: row 1, 1 again, 2, 2 again, up to 1, then 0.
  // Reordering the steps changes the expected counts. The last one catches a closed popup that
  // would make the next change count twice, or not at all.
  const Step comboSteps[] = {
      {"the program changes the selection", [&] { combo->setCurrentIndex(1); }, 1},
      {"the program sets the same selection", [&] { combo->setCurrentIndex(1); }, 0},
      {"the user chooses another item", [&] { ChooseAsTheUser(*combo, 2); }, 1},
      {"the user chooses the shown item", [&] { ChooseAsTheUser(*combo, 2); }, 1},
      {"the user steps with the arrow key", [&] { QTest::keyClick(combo, Qt::Key_Up); }, 1},
      {"the popup closed without a choice, then a change by the program",
       [&] {
         combo->showPopup();
         combo->hidePopup();
         combo->setCurrentIndex(0);
       },
       1},
  };
  for (const Step& step : comboSteps) {
    SCOPED_TRACE(std::string("drop-down: ") + step.what);
    comboClicks = 0;
    step.act();
    EXPECT_EQ(comboClicks, step.clicks);
  }
  const Step boxSteps[] = {
      {"the program changes the selection", [&] { box->setCurrentRow(1); }, 1},
      {"the user clicks another item", [&] { ChooseAsTheUser(*box, 2); }, 1},
      {"the user clicks the shown item", [&] { ChooseAsTheUser(*box, 2); }, 1},
      {"the user steps with the arrow key", [&] { QTest::keyClick(box, Qt::Key_Up); }, 1},
  };
  for (const Step& step : boxSteps) {
    SCOPED_TRACE(std::string("list box: ") + step.what);
    boxClicks = 0;
    step.act();
    EXPECT_EQ(boxClicks, step.clicks);
  }
}

TEST_F(DialogInputRules, ChoosingTheShownItemAgainRunsTheListsClick) {
  struct Case {
    const char* window;
    const char* list;
    int item;
    std::function<void()> edit;   // what the user changed since the first choice
    std::function<void()> check;  // what the list's click puts back
  };
  const auto box = [this](const char* window, const char* name) -> QLineEdit& {
    return Box(window, name);
  };
  const Case cases[] = {
      {"frmProps", "cboFilterEffect", 1,
       [&] {
         for (const char* name : {"txtFilterRGB(0)", "txtFilterRGB(1)", "txtFilterRGB(2)"}) {
           box("frmProps", name).setText("12");
         }
       },
       [&] {
         EXPECT_EQ(box("frmProps", "txtFilterRGB(0)").text(), "255");
         EXPECT_EQ(box("frmProps", "txtFilterRGB(1)").text(), "0");
         EXPECT_EQ(box("frmProps", "txtFilterRGB(2)").text(), "0");
       }},
      {"frmProps", "cboTheme", 5, [&] { box("frmProps", "txtFire(0)").setText("1"); },
       [&] {
         EXPECT_EQ(box("frmProps", "txtFire(0)").text().toStdString(),
                   CsvField(GetThemeString(5), 0));
       }},
      {"frmProps", "cboExtras", 3,
       [&] { Dialog().findChild<QWidget*>("fraExtras(3)")->setEnabled(false); },
       [&] { EXPECT_TRUE(Dialog().findChild<QWidget*>("fraExtras(3)")->isEnabled()); }},
      {"frmVideo", "cboFPS", 2, [&] { box("frmVideo", "txtFrames").setText("100"); },
       [&] {
         // The quantity counts frames: the total is the quantity typed.
         EXPECT_EQ(video_->findChild<QLabel*>("lblTotalFrames")->text(), "Total Frames:  100");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.list);
    QWidget& window = Window(c.window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* list = window.findChild<QComboBox*>(c.list);
    ASSERT_NE(list, nullptr);
    ChooseAsTheUser(*list, c.item);
    ASSERT_EQ(list->currentIndex(), c.item);
    c.edit();
    // The index stays the same, so only the list's click can undo the edit.
    ChooseAsTheUser(*list, c.item);
    c.check();
    window.hide();
  }
}

TEST_F(DialogInputRules, ClickingTheShownSoundEffectAgainShowsItsNameTrimmed) {
  SoundDialog& dialog = static_cast<SoundDialog&>(Window("frmSoundFX"));
  dialog.findChild<QCheckBox*>("chkSoundOn")->setChecked(true);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* list = dialog.findChild<QListWidget*>("lstEffectType");
  ChooseAsTheUser(*list, 3);
  QLineEdit& file = *dialog.findChild<QLineEdit*>("txtFile");
  file.setText("  jet.wav  ");
  // Row 3 is already selected, so this click changes no selection; the two blanks on each side go
  // because the list's click still runs.
  ChooseAsTheUser(*list, 3);
  EXPECT_EQ(file.text(), "jet.wav");
}

}  // namespace
}  // namespace ruvo
