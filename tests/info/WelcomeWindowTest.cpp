/*
 * Drives the welcome dialog as a user would, from its bare design state through Load to a modal
 * showing and its end. Load fills the texts and refits the height, so the layout checks compare
 * the window before and after it. Since exec blocks, the tests that show the window queue their
 * closing action on a timer first and check the results once exec has returned.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "info/WelcomeWindow.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

// Reads the palette role a QLabel draws plain text with, so colours can be checked without showing
// or rendering the window.
QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

class WelcomeWindowTest : public ::testing::Test {
 protected:
  // Runs once, ahead of the first test, because Qt widgets need an application object before they
  // are constructed.
  static void SetUpTestSuite() { test::TestApplication(); }
};

TEST_F(WelcomeWindowTest, LoadFillsTheTextsAndFitsTheWindowBelowTheButton) {
  WelcomeWindow window;
  EXPECT_EQ(window.objectName(), "frmWelcome");
  EXPECT_TRUE(window.windowTitle().isEmpty());
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window.cmdDismiss()->text(), "Close");
  // Taken before Load changes the height; the width and centring checks below rely on it.
  const QSize design = window.size();
  EXPECT_EQ(design, QSize(498, 453));

  window.Load();
  EXPECT_EQ(window.lblProduct(0)->objectName(), "lblProduct(0)");
  EXPECT_EQ(window.lblSmall(1)->objectName(), "lblSmall(1)");
  for (int i : {0, 1}) {
    EXPECT_EQ(window.lblProduct(i)->text(), "Welcome to Ruvo Zarurovev 3.2.");
    EXPECT_EQ(window.lblSmall(i)->text(), WelcomeText());
  }
  const QStringList lines = WelcomeText().split('\n');
  // split keeps empty parts, so blank lines count towards the 24 and the indexes below.
  ASSERT_EQ(lines.size(), 24);
  EXPECT_TRUE(lines[0].startsWith("Thank you for installing Ruvo Zarurovev 3.2.  "));
  EXPECT_TRUE(lines[1].isEmpty());
  EXPECT_EQ(lines[7], "*   Features in Ruvo Zarurovev 3.2:");
  EXPECT_EQ(lines[10], "      -  Blend Animation with the Desktop");
  EXPECT_EQ(lines[21], "      -  Define Variable Burst configurations and Smoke Effects.");
  EXPECT_EQ(lines[23], "Cheers.");

  EXPECT_EQ(window.cmdDismiss()->text(), "OK");
  EXPECT_TRUE(window.cmdDismiss()->isDefault());
  // The body grew to hold its text; the button ends level with it and 0.4
  // button heights of backdrop remain below.
  QLabel* body = window.lblSmall(0);
  EXPECT_GT(body->height(), 300);
  EXPECT_EQ(body->width(), 468);
  EXPECT_EQ(window.cmdDismiss()->geometry().bottom(), body->geometry().bottom());
  EXPECT_EQ(window.cmdDismiss()->x(), 424);
  // The tolerance allows for whole-pixel rounding: a button 27 high needs 37.8 below its top, so
  // 38 passes and 37 fails.
  EXPECT_NEAR(window.height(), window.cmdDismiss()->y() + 1.4 * window.cmdDismiss()->height(), 0.5);
  EXPECT_EQ(window.width(), design.width());

  EXPECT_EQ(window.lblSmall(1)->pos(), body->pos() + QPoint(1, 1));
  EXPECT_EQ(window.lblProduct(1)->pos(), window.lblProduct(0)->pos() + QPoint(2, 1));
  EXPECT_EQ(TextColour(window.lblProduct(0)), QColor(96, 255, 176));
  EXPECT_EQ(TextColour(window.lblProduct(1)), QColor(32, 192, 64));
  EXPECT_EQ(TextColour(window.lblSmall(0)), QColor(128, 224, 255));
  EXPECT_EQ(TextColour(window.lblSmall(1)), QColor(32, 176, 192));
  // The two product labels overlap, and childAt returns the topmost child, so this proves label 0
  // is stacked above its offset copy.
  EXPECT_EQ(window.childAt(window.lblProduct(0)->geometry().center()), window.lblProduct(0));

  // Centred with its design size, not again after the height was fitted.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_NEAR(window.x(), screen.x() + (screen.width() - design.width()) / 2.0, 1.0);
  EXPECT_NEAR(window.y(), screen.y() + (screen.height() - design.height()) / 2.0, 1.0);
}

TEST_F(WelcomeWindowTest, EveryWayOfClosingEndsTheModalShowing) {
  struct Case {
    const char* name;
    std::function<void(WelcomeWindow&)> close;
  };
  const Case cases[] = {
      {"OK", [](WelcomeWindow& w) { w.cmdDismiss()->click(); }},
      {"Esc",
       [](WelcomeWindow& w) {
         // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QCoreApplication::sendEvent(&w, &key);
       }},
      {"Enter",
       [](WelcomeWindow& w) {
         // Sent to the dialog and not to the button: QDialog turns Return into a click on its
         // default button.
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
         QCoreApplication::sendEvent(&w, &key);
       }},
      {"close", [](WelcomeWindow& w) { w.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WelcomeWindow window;
    window.Load();
    QTimer::singleShot(20, &window, [&] { c.close(window); });
    // Bounds the wait if a way of closing fails. With the window as context, both timers are
    // dropped when it is destroyed at the end of the pass, so their captured references cannot
    // dangle.
    QTimer::singleShot(5000, &window, [&] { window.done(QDialog::Rejected); });
    window.exec();
    EXPECT_FALSE(window.isVisible());
    // The backdrop was painted on the first activation.
    ASSERT_FALSE(window.Backdrop().isNull());
    EXPECT_EQ(window.Backdrop().size(), window.size());
  }
}

TEST_F(WelcomeWindowTest, TheBackdropIsPaintedOnlyOnTheFirstActivation) {
  WelcomeWindow window;
  window.Load();
  QTimer::singleShot(20, &window, [&] { window.cmdDismiss()->click(); });
  window.exec();
  // The key changes when the image is painted on or replaced, so an equal key after the second
  // showing means the backdrop was left alone.
  const qint64 first = window.Backdrop().cacheKey();
  QTimer::singleShot(20, &window, [&] { window.cmdDismiss()->click(); });
  window.exec();
  EXPECT_EQ(window.Backdrop().cacheKey(), first);
}

TEST_F(WelcomeWindowTest, ShowWelcomeWindowReturnsOnceTheWindowIsClosed) {
  bool closed = false;
  // No context object is given, as the window is created only inside ShowWelcomeWindow; the
  // callback finds it as the active modal widget.
  QTimer::singleShot(20, [&] {
    auto* window = qobject_cast<WelcomeWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), nullptr);
    window->cmdDismiss()->click();
    closed = true;
  });
  ShowWelcomeWindow();
  // A failed ASSERT leaves only the lambda, so this flag confirms that the callback ran to its
  // end.
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace ruvo
