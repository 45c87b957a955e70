// The validation contract of numeric boxes as the dialogs wire it.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <optional>
#include <string>

#include "controls/ControlHelpers.h"
#include "controls/NumericBox.h"
#include "controls/SpinButton.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

// Sends the focus-out event straight to the box, because the fixture's window is never shown or
// activated and Qt would deliver none by itself. The reason is passed along, so a test can imitate
// a Tab press or the whole window losing activation.
void Leave(QLineEdit& box, Qt::FocusReason reason = Qt::TabFocusReason) {
  QFocusEvent out(QEvent::FocusOut, reason);
  QCoreApplication::sendEvent(&box, &out);
}

class NumericBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The beep hook is shared by the whole process, so TearDown has to put the empty one back.
    SetBeepForTesting([] {});
    box = new QLineEdit(&window);
    ok = new QPushButton(&window);
  }
  void TearDown() override { SetBeepForTesting({}); }
  // Members are built in the order they are declared, and a QWidget needs a running QApplication.
  // This reference must therefore stay above the window.
  QApplication& application = test::TestApplication();
  QWidget window;
  // Both widgets are children of the window, which deletes them. The test must not.
  QLineEdit* box = nullptr;
  QPushButton* ok = nullptr;
};

TEST_F(NumericBoxTest, ArrowKeysStepBoundedOnlyInTheirDirection) {
  // Leaving clamps to 100..30000, while the arrows step by 100 within 0..30000. So 150 goes down
  // to 50, below the leave range, and only leaving raises it to 100. Up from 29950 would be 30050
  // and stops at 30000.
  BindNumericBox(*box, {KeyFilter::Digits, kClampWhole, 100, 30000, 100, 0, 30000});
  box->setText("150");
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(box->text(), "50");
  Leave(*box);
  EXPECT_EQ(box->text(), "100");
  box->setText("29950");
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(box->text(), "30000");
  box->setText("99999");  // beyond a 16-bit step: nothing happens
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(box->text(), "99999");
}

TEST_F(NumericBoxTest, BoxesWithoutAStepIgnoreTheArrows) {
  BindNumericBox(*box, {KeyFilter::Decimal, kClampDecimal, 0.01f, 10});
  box->setText("1.5");
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(box->text(), "1.5");
}

TEST_F(NumericBoxTest, KeyFiltersRefuseTypedCharactersButLetDialogKeysThrough) {
  BindNumericBox(*box, {KeyFilter::Decimal, kClampDecimal, 0, 100});
  box->setFocus();
  // The letter, the second point and the minus are refused one by one, and the rest arrives as
  // 1.25.
  QTest::keyClicks(box, "1a.2.-5");
  EXPECT_EQ(box->text(), "1.25");
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "1.2");
  bool returned = false;
  QObject::connect(box, &QLineEdit::returnPressed, [&returned] { returned = true; });
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_TRUE(returned);
}

// The numbers locale of the environment, as the program takes it, for one test.
class NumbersLocale {
 public:
  explicit NumbersLocale(const char* name) {
    // The value is copied, since the setenv below may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    setenv("LC_ALL", name, 1);
  }
  ~NumbersLocale() {
    if (old_)
      setenv("LC_ALL", old_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }

 private:
  // Empty when the variable was not set at all, which the destructor restores with unsetenv and
  // not with an empty value.
  std::optional<std::string> old_;
};

TEST_F(NumericBoxTest, TheLocalesDecimalSeparatorIsTypedAsThePoint) {
  // Both boxes are bound before the locale changes, so the separator has to be looked up while
  // typing and not once at binding.
  NumericBox& decimal = BindNumericBox(*box, {KeyFilter::Decimal, kClampDecimal, 0, 1});
  auto* whole = new QLineEdit(&window);
  BindNumericBox(*whole, {KeyFilter::Digits, kClampWhole, 0, 9999});
  {
    NumbersLocale german("de_DE.UTF-8");
    box->setFocus();
    QTest::keyClicks(box, "0,5,");  // one point a number, whichever way typed
    EXPECT_EQ(box->text(), "0.5");
    decimal.RunLeaveCheck();
    EXPECT_EQ(box->text(), "0.5");
    // The comma replaces the selected text together with its point, so the number may take a new
    // one.
    box->selectAll();
    QTest::keyClicks(box, ",25");
    EXPECT_EQ(box->text(), ".25");
    // A box for whole numbers has no use for the separator and drops it: 1,5 becomes 15.
    QTest::keyClicks(whole, "1,5");
    EXPECT_EQ(whole->text(), "15");
  }
  NumbersLocale english("en_US.UTF-8");
  box->clear();
  // Here the comma is not the decimal separator, so it is refused like a letter.
  QTest::keyClicks(box, "0,5");
  EXPECT_EQ(box->text(), "05");
}

TEST_F(NumericBoxTest, AnyKeyBoxesTakeEverything) {
  BindNumericBox(*box, {KeyFilter::Any});
  QTest::keyClicks(box, "in X min.");
  EXPECT_EQ(box->text(), "in X min.");
  Leave(*box);
  EXPECT_EQ(box->text(), "in X min.");
}

TEST_F(NumericBoxTest, LeavingClampsThenRaisesLeaveChecked) {
  NumericBox& binding = BindNumericBox(*box, {KeyFilter::Digits, kClampWhole, 8, 80});
  QString seen;
  // The text is read inside the signal, so seeing 8 proves that the clamp ran before the signal
  // was raised.
  QObject::connect(&binding, &NumericBox::LeaveChecked, [&] { seen = box->text(); });
  box->setText("5");
  Leave(*box);
  EXPECT_EQ(seen, "8");
  // Losing the window's activation is not leaving the box.
  box->setText("500");
  Leave(*box, Qt::ActiveWindowFocusReason);
  EXPECT_EQ(box->text(), "500");
}

TEST_F(NumericBoxTest, SpinButtonAndBoxFollowEachOther) {
  auto* spin = new SpinButton(&window);
  SetupSpinBox(*box, *spin, 8, 80, 2, 0);
  BindNumericBox(*box, {KeyFilter::Digits, kClampWhole, 8, 80, 1, 8, 80}, spin);
  box->setText("12");
  EXPECT_EQ(spin->Value(), 12);
  spin->SetValue(40);
  EXPECT_EQ(box->text(), "40");
  // Out of the bar's range, empty or not a whole number: the bar stays.
  for (const char* text : {"5", "", "12abc"}) {
    box->setText(text);
    EXPECT_EQ(spin->Value(), 40) << text;
  }
  // Blanks round the number are ignored and 12.7 is rounded to 13, not cut to 12.
  box->setText(" 12.7 ");
  EXPECT_EQ(spin->Value(), 13);
}

TEST_F(NumericBoxTest, MovingTheFocusToOkRunsTheCheckOfTheBoxBeingEdited) {
  // The window is never activated here, so Qt sends no focus events: the
  // check must run all the same.
  BindNumericBox(*box, {KeyFilter::Digits, kClampWhole, 100, 30000});
  // In an inactive window this only records the box as the window's focus widget.
  box->setFocus();
  box->setText("50");
  MoveFocusRunningLeaveCheck(*ok);
  EXPECT_EQ(box->text(), "100");
  EXPECT_EQ(window.focusWidget(), ok);
}

}  // namespace
}  // namespace ruvo
