/*
 * Checks the three routes of ShowMessageBox: a real Qt dialog when an application object exists, a
 * line on stderr when none does, and a fake handler while one lives. The call does not return
 * until the dialog is answered, so the first test queues PressWhenOpen beforehand; its callback
 * runs in the dialog's own event loop, copies what is displayed into a ShownBox and clicks. The
 * QApplication is local to that test, so the later ones run without it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/MessageBox.h"
#include "tests/support/FakeMessageBox.h"

namespace ruvo {
namespace {

// Presses the button with the given role of the message box that is open,
// once it is; records what the box showed.
struct ShownBox {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
};

void PressWhenOpen(QMessageBox::StandardButton press, ShownBox& shown) {
  // A zero timeout fires on the next pass of an event loop, here the modal box's. With no box
  // active yet the callback queues itself again, so shown must stay alive until the click.
  QTimer::singleShot(0, [press, &shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return PressWhenOpen(press, shown);
    shown.title = box->windowTitle();
    shown.text = box->text();
    shown.icon = box->icon();
    shown.buttons = box->buttons().size();
    box->button(press)->click();
  });
}

TEST(MessageBox, TheRealBoxShowsTitleTextIconAndButtons) {
  int argc = 1;
  char name[] = "message_box_test";
  // QApplication keeps a reference to argc and uses argv, so both are declared first and outlive
  // it.
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  const struct {
    MessageButtons buttons;
    QMessageBox::StandardButton press;
    MessageAnswer answer;
    int buttonCount;
  } cases[] = {
      {MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok, 1},
      {MessageButtons::OkCancel, QMessageBox::Cancel, MessageAnswer::Cancel, 2},
      {MessageButtons::YesNo, QMessageBox::No, MessageAnswer::No, 2},
      {MessageButtons::YesNoCancel, QMessageBox::Yes, MessageAnswer::Yes, 3},
  };
  for (const auto& c : cases) {
    ShownBox shown;
    PressWhenOpen(c.press, shown);
    EXPECT_EQ(ShowMessageBox("Ruvo Zarurovev", "First line.\r\n\r\nThird <b>line</b>.",
                             MessageIcon::Warning, c.buttons),
              c.answer);
    EXPECT_EQ(shown.title, "Ruvo Zarurovev");
    EXPECT_EQ(shown.text, "First line.\n\nThird <b>line</b>.");  // plain text, LF breaks
    EXPECT_EQ(shown.icon, QMessageBox::Warning);
    EXPECT_EQ(shown.buttons, c.buttonCount);
  }
}

TEST(MessageBox, WithoutAnApplicationTheTextGoesToStderr) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(ShowMessageBox("Title", "Nothing to show it on.", MessageIcon::Critical,
                           MessageButtons::YesNo),
            MessageAnswer::Yes);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Title: Nothing to show it on.\n");
}

TEST(MessageBox, AHandlerStandsInWhileItLives) {
  {
    test::FakeMessageBox fake(MessageAnswer::No);
    EXPECT_EQ(ShowMessageBox("T", "x", MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::No);
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.shown[0].icon, MessageIcon::Question);
  }
  // The fake is gone and no QApplication exists, so the call ends on stderr.
  testing::internal::CaptureStderr();
  ShowMessageBox("Back", "to the real box", MessageIcon::None);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Back: to the real box\n");
}

}  // namespace
}  // namespace ruvo
