/*
 * Drives the About window, its nested credits window and its address labels the way a user would,
 * and checks what they show, open and store. The fixture resets the shared stop flag and display
 * mode and collects opened links in a list instead of handing them to the system. Tests of the
 * live picture call exec, which blocks until the window closes, so they act from inside the video
 * frame hook and count frames there. Tests that need credit lines pass them with FormLet before
 * Load.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <vector>

#include "controls/HelpAndLinks.h"
#include "engine/FramePresentation.h"
#include "engine/PropertySet.h"
#include "info/AboutWindow.h"
#include "info/ProductIdentity.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/engine/FakeRuvoLibrary.h"
#include "tests/info/InputBoxAnswers.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

using test::FakeRuvoLibrary;

QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

// gtest builds a new fixture object for each test, so the lists and switches below start fresh.
// The stop flag, the display mode, the fake library and the two hooks live outside the fixture and
// have to be reset by hand.
class AboutWindowTest : public ::testing::Test {
 protected:
  // Qt cannot build a widget before its application object exists, so this runs ahead of the first
  // test of the suite.
  static void SetUpTestSuite() { test::TestApplication(); }

  void SetUp() override {
    FakeRuvoLibrary::Instance().Install();
    // The fake library is one shared instance and would otherwise still hold the calls recorded by
    // an earlier test.
    FakeRuvoLibrary::Instance().calls.clear();
    // Closing an About window leaves this flag set, so a test that follows another must begin with
    // it cleared.
    StopFlag() = false;
    DisplayMode() = kDisplayModeDialog;
    // The opener records the address in its encoded form, so tests compare the percent escapes
    // literally. Its return value tells the program whether the link could be opened.
    SetUrlOpenerForTesting([this](const QUrl& url) {
      opened_.push_back(QString::fromUtf8(url.toEncoded()));
      return opens_;
    });
  }
  // The frame hooks refer to local variables of a test and the opener refers to the fixture. Both
  // are gone when the next test begins, so neither hook may stay installed.
  void TearDown() override {
    SetVideoFrameHook({});
    SetUrlOpenerForTesting({});
  }

  // Sends press and release straight to the widget, so the handlers have finished when this
  // returns and no event loop is needed. The widget gets the events even if another one lies over
  // it, which lets tests click the shadow labels.
  static void Click(QWidget* widget) {
    const QPointF at(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
  }
  // Follows the order in which Qt delivers a real double-click: press, release, double-click,
  // release. The widget therefore sees two releases, and a handler that reacts to releases has to
  // cope with the second one.
  static void DoubleClick(QWidget* widget) {
    const QPointF at(3, 3);
    Click(widget);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &twice);
    QCoreApplication::sendEvent(widget, &release);
  }
  // A click as the user makes it, handled by the loop that runs at the time.
  static void PostClick(QPushButton* button) { QTimer::singleShot(0, button, &QPushButton::click); }

  // The use count is expected to be exactly 3 in one test, which holds only if the settings do not
  // carry over from the tests before it.
  test::TempConfigHome home_;
  std::vector<QString> opened_;
  // Set to false, this makes the opener report failure; the address is still added to the list.
  bool opens_ = true;
};

TEST_F(AboutWindowTest, LoadShowsTheProductInShadowedPairsWithTheButtonsOnTop) {
  AboutWindow window;
  window.FormLet(BuildCreditLines());
  window.Load();
  EXPECT_EQ(window.objectName(), "frmAbout");
  EXPECT_TRUE(window.windowTitle().isEmpty());
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window.size(), QSize(612, 263));
  EXPECT_EQ(window.picRADU()->geometry(), QRect(16, 16, 140, 136));

  // Labels come in twos: the coloured front label has the even index given here and its shadow the
  // next one. For lblWeb, front 6 is the FAQ address and 7 its shadow.
  struct Pair {
    const char* array;
    int front;
    QString text;
    QColor frontColour, shadowColour;
    QPoint shadowOffset;
  };
  const QString version = "Version 3.2    Build: 1000 for Linux";
  const Pair pairs[] = {
      {"lblProduct", 0, "Ruvo Zarurovev", QColor(96, 255, 176), QColor(32, 192, 64), {2, 1}},
      {"lblRuvo",
       0,
       "Ruvo Studio Screen Savers",
       QColor(96, 255, 176),
       QColor(32, 192, 64),
       {1, 1}},
      {"lblVersion", 0, version, QColor(96, 255, 176), QColor(32, 192, 64), {1, 1}},
      {"lblContact",
       0,
       "Contact the Product Author for Information:",
       QColor(0, 255, 255),
       QColor(32, 176, 192),
       {1, 1}},
      {"lblEmail", 0, "Email: ", QColor(0, 255, 255), QColor(32, 176, 192), {1, 1}},
      {"lblEmail", 2, SupportMailAddress(), QColor(32, 255, 192), QColor(32, 176, 192), {1, 1}},
      {"lblWeb", 0, "Web:   ", QColor(0, 255, 255), QColor(32, 176, 192), {1, 1}},
      {"lblWeb", 2, "FAQ:   ", QColor(0, 255, 255), QColor(32, 176, 192), {1, 1}},
      {"lblWeb", 4, HomePageAddress(), QColor(32, 255, 192), QColor(32, 176, 192), {1, 1}},
      {"lblWeb", 6, FaqPageAddress(), QColor(32, 255, 192), QColor(32, 176, 192), {1, 1}},
      {"lblSmall",
       0,
       "Complete documentation can be found in the online Help.  Send your questions and "
       "suggestions via email to the author.  Cheers.",
       QColor(0, 255, 255),
       QColor(32, 176, 192),
       {1, 1}},
      {"lblCopy",
       0,
       CopyrightNotice() + "\n" + RightsLine(),
       QColor(128, 224, 255),
       QColor(32, 176, 192),
       {1, 1}},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.array) + " " + std::to_string(p.front));
    QLabel* front = window.Label(p.array, p.front);
    QLabel* shadow = window.Label(p.array, p.front + 1);
    ASSERT_TRUE(front && shadow);
    // Members of a label array carry their index in the object name, as in "lblEmail(2)".
    EXPECT_EQ(front->objectName(), QString("%1(%2)").arg(p.array).arg(p.front));
    EXPECT_EQ(front->text(), p.text);
    EXPECT_EQ(shadow->text(), p.text);
    EXPECT_EQ(TextColour(front), p.frontColour);
    EXPECT_EQ(TextColour(shadow), p.shadowColour);
    // The offset is how far the shadow peeks out, to the right and downwards: 2 and 1 pixels for
    // the product name, 1 and 1 for the rest.
    EXPECT_EQ(shadow->pos(), front->pos() + p.shadowOffset);
    // Where its text starts, the front label lies over its shadow and the rest.
    EXPECT_EQ(window.childAt(front->pos() + QPoint(3, 3)), front);
  }
  // The contact rows are one-line boxes, 4500 twips for the mail, 5100 for the web rows.
  EXPECT_EQ(window.Label("lblEmail", 2)->size(), QSize(300, 16));
  // The widths follow from 15 twips per pixel: 4500 / 15 = 300 and 5100 / 15 = 340. The shadow has
  // the same size as its front label, so both texts break and align alike.
  EXPECT_EQ(window.Label("lblEmail", 3)->size(), QSize(300, 16));
  EXPECT_EQ(window.Label("lblWeb", 6)->size(), QSize(340, 16));
  EXPECT_TRUE(window.Label("lblWeb", 4)->font().underline());
  // An underlined shadow would show a second line beside that of the front label, so the link
  // style is on the front alone.
  EXPECT_FALSE(window.Label("lblWeb", 5)->font().underline());
  EXPECT_EQ(window.Label("lblEmail", 2)->cursor().shape(), Qt::WhatsThisCursor);

  EXPECT_EQ(window.cmdCredits()->text(), QString::fromUtf8("\u00A9"));
  EXPECT_EQ(window.cmdTellFriend()->text(), "&Email a Friend...");
  EXPECT_EQ(window.cmdDismiss()->text(), "OK");
  EXPECT_TRUE(window.cmdDismiss()->isDefault());
  // The copyright lines overlap the credits button, which stays clickable.
  ASSERT_TRUE(window.Label("lblCopy", 0)->geometry().intersects(window.cmdCredits()->geometry()));
  EXPECT_EQ(window.childAt(window.cmdCredits()->geometry().center()), window.cmdCredits());

  // Centred on the primary screen.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The tolerance of one pixel covers an odd remainder. On a screen 1024 high the exact top is
  // (1024 - 263) / 2 = 380.5, and both 380 and 381 pass.
  EXPECT_NEAR(window.x(), screen.x() + (screen.width() - window.width()) / 2.0, 1.0);
  EXPECT_NEAR(window.y(), screen.y() + (screen.height() - window.height()) / 2.0, 1.0);
}

TEST_F(AboutWindowTest, TheLivePictureRunsShowsUntilOkAndTheCreditsNestInsideIt) {
  AboutWindow window;
  window.FormLet(BuildCreditLines());
  window.Load();
  // Records which picture each frame was drawn for, so the order of the two nested loops can be
  // compared as one list.
  std::vector<std::string> targets;
  int aboutFrames = 0, creditsFrames = 0;
  CreditsWindow* credits = nullptr;
  // The render target tells whose frame this is. The credits run in a loop inside the About
  // window's own, so both kinds of frame arrive at this one hook.
  SetVideoFrameHook([&] {
    QWidget* target = Surface().RenderTarget;
    if (target == window.picRADU()) {
      targets.push_back("about");
      ++aboutFrames;
      // The click is posted and not made directly, because the credits would otherwise open and
      // run their loop inside this frame's hook.
      if (aboutFrames == 2) PostClick(window.cmdCredits());
      if (aboutFrames == 4) PostClick(window.cmdDismiss());
    } else if (window.OpenCredits() && target == window.OpenCredits()->picField()) {
      targets.push_back("credits");
      credits = window.OpenCredits();
      if (++creditsFrames == 2) PostClick(credits->cmdDismiss());
    } else {
      targets.push_back("other");
    }
  });
  // A way out if the expected frames never come: after ten seconds the window closes, exec returns
  // and the checks fail instead of the test hanging.
  QTimer::singleShot(10000, &window, &AboutWindow::cmdDismiss_Click);
  window.exec();

  // Two frames run before the credits open, two belong to the credits, and two more show that the
  // About picture resumes afterwards. The fourth About frame posts the click on OK, which is
  // handled before a fifth can be drawn.
  const std::vector<std::string> expected = {"about",   "about", "credits",
                                             "credits", "about", "about"};
  EXPECT_EQ(targets, expected);
  // The live picture is the picture's pixel size; the backdrop is painted.
  EXPECT_EQ(Surface().RenderWidth, 140);
  EXPECT_EQ(Surface().RenderHeight, 136);
  ASSERT_FALSE(window.Backdrop().isNull());
  EXPECT_EQ(window.Backdrop().size(), window.size());
  // The mask drops the alpha byte that Qt keeps in the top eight bits of a pixel, leaving red,
  // green and blue.
  EXPECT_EQ(window.Backdrop().pixel(0, 0) & 0xFFFFFF, 0xFF3CA0u);  // the frame's top colour
  // OK ended both live pictures and left the stop flag set.
  EXPECT_TRUE(StopFlag());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.OpenCredits(), nullptr);
  ASSERT_NE(credits, nullptr);
  EXPECT_FALSE(credits->isVisible());
  // Each start of a live picture and of the credits is counted.
  EXPECT_EQ(ReadSettingLong("General", "UseCountPreview", 0), 3);
}

// Covers the moment when the credits' inner loop returns to a window that has been closed
// meanwhile. The code that resumes the picture has to notice this, or a picture would run for a
// window nobody can see.
TEST_F(AboutWindowTest, AWindowClosedWhileItsCreditsCloseResumesNoLivePicture) {
  AboutWindow window;
  window.FormLet(BuildCreditLines());
  window.Load();
  bool bothClosed = false;
  // Counts About frames drawn after both closings were posted. The test passes only if it stays 0.
  int aboutFramesAfter = 0;
  SetVideoFrameHook([&] {
    if (Surface().RenderTarget == window.picRADU()) {
      if (!bothClosed) {
        PostClick(window.cmdCredits());
      } else if (++aboutFramesAfter == 1) {
        StopFlag() = true;  // ends the resumed picture that should not have started
      }
    } else if (CreditsWindow* credits = window.OpenCredits(); credits && !bothClosed) {
      // The credits and then the About window are closed in one pass of events.
      bothClosed = true;
      PostClick(credits->cmdDismiss());
      // Posted right after the credits' click, so it is handled while the credits' loop is still
      // unwinding, before the About window gets the chance to resume.
      QTimer::singleShot(0, &window, &AboutWindow::cmdDismiss_Click);
    }
  });
  QTimer::singleShot(10000, &window, &AboutWindow::cmdDismiss_Click);
  window.exec();

  EXPECT_TRUE(bothClosed);
  EXPECT_EQ(aboutFramesAfter, 0);
  EXPECT_TRUE(StopFlag());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(AboutWindowTest, TheCreditsWindowIsWiderThanTheAboutWindowAndCentred) {
  AboutWindow window;
  window.FormLet(BuildCreditLines());
  window.Load();
  // Size and place are copied during a credits frame, since the credits window is closed again by
  // the time exec returns and the checks run.
  QRect placed;
  int lines = 0;
  int aboutFrames = 0;
  SetVideoFrameHook([&] {
    if (Surface().RenderTarget == window.picRADU()) {
      if (++aboutFrames == 1) PostClick(window.cmdCredits());
      if (aboutFrames == 2) PostClick(window.cmdDismiss());
    } else if (CreditsWindow* credits = window.OpenCredits()) {
      placed = credits->geometry();
      lines = static_cast<int>(credits->Credits().size());
      PostClick(credits->cmdDismiss());
    }
  });
  QTimer::singleShot(10000, &window, &AboutWindow::cmdDismiss_Click);
  window.exec();

  // BuildCreditLines delivers 18 lines, as the last test checks, so the credits window holds three
  // more than it was given.
  EXPECT_EQ(lines, 21);
  // The exact sizes are 642.6 by 388.75 pixels. A window has whole pixels, hence the tolerance of
  // one.
  EXPECT_NEAR(placed.width(), 1.05 * 612, 1.0);
  EXPECT_NEAR(placed.height(), 1.25 * 311, 1.0);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_NEAR(placed.x(), screen.x() + (screen.width() - placed.width()) / 2.0, 1.0);
  EXPECT_NEAR(placed.y(), screen.y() + (screen.height() - placed.height()) / 2.0, 1.0);
}

// Load is enough here: the clicks go directly to the labels, so the window need not be shown or
// run a loop.
TEST_F(AboutWindowTest, TheAddressLabelsOpenTheirLinksAndTheCaptionsNothing) {
  AboutWindow window;
  window.Load();
  const QString supportMail = "mailto:" + SupportMailAddress() +
                              "?Subject=Regarding%20Ruvo%20Studio%20Screen%20Savers%20(Ruvo)";
  struct Case {
    const char* array;
    int index;
    QString link;  // empty: nothing opens
  };
  // Front and shadow of an address lead to the same link, so a click on the visible edge of the
  // shadow works too. The captions beside them, such as "Web:" at 0 and 1, open nothing.
  const Case cases[] = {
      {"lblEmail", 0, ""},
      {"lblEmail", 1, ""},
      {"lblEmail", 2, supportMail},
      {"lblEmail", 3, supportMail},
      {"lblWeb", 0, ""},
      {"lblWeb", 1, ""},
      {"lblWeb", 2, ""},
      {"lblWeb", 3, ""},
      {"lblWeb", 4, HomePageAddress()},
      {"lblWeb", 5, HomePageAddress()},
      {"lblWeb", 6, FaqPageAddress()},
      {"lblWeb", 7, FaqPageAddress()},
      {"lblProduct", 0, ""},
      {"lblCopy", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.array) + " " + std::to_string(c.index));
    // Emptied for each label, so a link left from the previous case cannot hide a label that opens
    // nothing.
    opened_.clear();
    Click(window.Label(c.array, c.index));
    if (c.link.isEmpty()) {
      EXPECT_TRUE(opened_.empty());
    } else {
      ASSERT_EQ(opened_.size(), 1u);
      EXPECT_EQ(opened_[0], c.link);
    }
  }
  EXPECT_EQ(FaqPageAddress(), HomePageAddress() + "/faq.htm");
  EXPECT_TRUE(HomePageAddress().startsWith("https://"));

  // A double-click on an address opens it once.
  opened_.clear();
  // The first release already opens the page. The double-click and the second release that follow
  // must not open it again.
  DoubleClick(window.Label("lblWeb", 4));
  EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(AboutWindowTest, EmailAFriendOpensTheRecommendationMailAndAFailedLinkIsReported) {
  AboutWindow window;
  window.Load();
  window.cmdTellFriend()->click();
  ASSERT_EQ(opened_.size(), 1u);
  // The recipient is empty, so the user fills in the friend's address. Line ends travel as %0D%0A,
  // and the brackets are escaped in the body but stand plain in the subject.
  EXPECT_EQ(opened_[0],
            "mailto:?Subject=I%20Recommend%20Ruvo%20Studio%20Screen%20Savers%20(Ruvo)"
            "&Body=Greetings%20-%0D%0A%0D%0A"
            "I%20am%20writing%20to%20recommend%20that%20you%20check%20out%20"
            "Ruvo%20Studio%20Screen%20Savers%20%28Ruvo%29.%20%20"
            "They%20are%20effective%20real-time%20particle%20animation%20graphics%20products."
            "%0D%0A%0D%0A"
            "Here%20is%20the%20website%3A%20%20" +
                HomePageAddress() + "%0D%0A%0D%0ACheers.");

  opens_ = false;
  // Must exist before the click, because it records the message box that the failed link brings
  // up.
  test::FakeMessageBox messages;
  Click(window.Label("lblWeb", 4));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Ruvo Zarurovev");
  EXPECT_EQ(messages.shown[0].text, "No program was found to open the web page.\r\n\r\nURL:  " +
                                        HomePageAddress().toStdString());
}

TEST_F(AboutWindowTest, DoubleClicksOnTheCopyrightAndTheSmallPrintOpenThePrompts) {
  AboutWindow window;
  window.Load();
  // The answers are used in the order the boxes open: "0" for the logging box and "1" for the
  // display box. They are given by a timer, which fires only while an open box runs its own event
  // loop.
  test::InputBoxAnswers answers({QStringLiteral("0"), QStringLiteral("1")});
  DoubleClick(window.Label("lblCopy", 1));
  DoubleClick(window.Label("lblSmall", 0));
  ASSERT_EQ(answers.shown.size(), 2u);
  EXPECT_EQ(answers.shown[0].title, "Ruvo Product Performance Logging");
  EXPECT_EQ(answers.shown[1].title, "Ruvo Product Performance Display");
  EXPECT_EQ(ReadSettingRaw("DirectX", "DX_ShowFPS", ""), "1");
  // What is stored is not the typed text: the logging box was answered with "0", and the setting
  // then reads "100".
  EXPECT_EQ(ReadSettingRaw("DirectX", "DX_WriteLog", ""), "100");
}

TEST_F(AboutWindowTest, EveryWayOfClosingSetsTheStopFlag) {
  struct Case {
    const char* name;
    std::function<void(AboutWindow&)> close;
  };
  const Case cases[] = {
      {"OK", [](AboutWindow& w) { w.cmdDismiss()->click(); }},
      {"Esc",
       [](AboutWindow& w) {
         // The key goes to the window itself, not to a focused control, so the window's own key
         // handling is what closes it.
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QCoreApplication::sendEvent(&w, &key);
       }},
      {"Enter",
       [](AboutWindow& w) {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
         QCoreApplication::sendEvent(&w, &key);
       }},
      {"close", [](AboutWindow& w) { w.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before has left the flag set. Without this line the check at the end would pass
    // even if a way of closing did not set it.
    StopFlag() = false;
    AboutWindow window;
    window.Load();
    int frames = 0;
    SetVideoFrameHook([&] {
      // Closes from inside the second frame. The first frame passes untouched, which shows that
      // the picture was running on before.
      if (++frames == 2) c.close(window);
    });
    QTimer::singleShot(10000, &window, &AboutWindow::cmdDismiss_Click);
    window.exec();
    // No third frame may follow, so the picture's loop has to look at the stop flag again before
    // it draws on.
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(StopFlag());
    EXPECT_FALSE(window.isVisible());
  }
}

TEST_F(AboutWindowTest, EnterPressesTheFocusedButtonAndElseOk) {
  AboutWindow window;
  window.Load();
  int frames = 0;
  // Noted inside the frame, because after exec the window is closed in either case and the
  // difference can no longer be seen.
  bool openAfterTellFriend = false;
  SetVideoFrameHook([&] {
    if (++frames == 2) {
      auto* tellFriend = window.findChild<QPushButton*>("cmdTellFriend");
      tellFriend->setFocus(Qt::TabFocusReason);
      // The key press would prove nothing if the focus had not moved, so the test gives up here in
      // that case. The assertion leaves only the hook, not the test.
      ASSERT_EQ(QApplication::focusWidget(), tellFriend);
      QTest::keyClick(tellFriend, Qt::Key_Return);
      openAfterTellFriend = window.isVisible();
    } else if (frames == 3) {
      // The focus on a control that is no button: Enter is OK's.
      QLabel* label = window.Label("lblCopy", 0);
      label->setFocus(Qt::OtherFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), label);
      QTest::keyClick(label, Qt::Key_Return);
    }
  });
  QTimer::singleShot(10000, &window, &AboutWindow::cmdDismiss_Click);
  window.exec();
  // Enter on the focused button opened one mail and left the window open; the later Enter on the
  // label closed the window without opening another.
  EXPECT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(openAfterTellFriend);
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(window.isVisible());
}

// Two rounds are run because the second begins with the stop flag set by the first. A picture
// appears again only if opening the window clears it.
TEST_F(AboutWindowTest, ShowAboutBoxOpensANewWindowEveryTimeAndReleasesIt) {
  for (int opening = 0; opening < 2; ++opening) {
    QPointer<AboutWindow> shown;
    int frames = 0;
    SetVideoFrameHook([&] {
      if (++frames > 1) return;
      // ShowAboutBox returns after the window has closed, so the test finds the window as the
      // active modal one while it is open.
      shown = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
      ASSERT_TRUE(shown);
      // Every opening starts afresh: backdrop painted, stop flag cleared.
      EXPECT_FALSE(shown->Backdrop().isNull());
      EXPECT_EQ(shown->Label("lblProduct", 0)->text(), "Ruvo Zarurovev");
      PostClick(shown->cmdDismiss());
    });
    ShowAboutBox();
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(StopFlag());
    // A window released with deleteLater goes only when its delete event is delivered. Delivering
    // it here makes the check on the pointer below certain, as no event loop runs at this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
  }
}

TEST_F(AboutWindowTest, AWindowClosedBeforeItsLoopRunsStartsNoLivePicture) {
  AboutWindow window;
  window.Load();
  int frames = 0;
  SetVideoFrameHook([&] {
    // If a frame comes after all, closing the window lets processEvents return, so the test fails
    // instead of running on.
    if (++frames == 1) window.cmdDismiss_Click();
  });
  window.show();
  // The window is shown and closed before any event is handled. A start that was queued by showing
  // it is then met by a closed window and must do nothing, not even paint the backdrop.
  window.cmdDismiss_Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(frames, 0);
  EXPECT_TRUE(window.Backdrop().isNull());
}

TEST_F(AboutWindowTest, TheCreditLinesAreEighteenHeadingsAndDetails) {
  const CreditLines lines = BuildCreditLines();
  ASSERT_EQ(lines.size(), 18);
  // Indexes of the lines that begin at the left edge. The other 13 start with a space, which is
  // what marks a detail.
  const int headings[] = {0, 2, 10, 12, 17};
  for (int i = 0; i < lines.size(); ++i) {
    const bool heading =
        std::find(std::begin(headings), std::end(headings), i) != std::end(headings);
    EXPECT_EQ(!lines[i].startsWith(' '), heading) << i;
  }
  EXPECT_EQ(lines[3], "     B-Splines, World Rotation");
  EXPECT_TRUE(lines[6].startsWith("     -   "));
  EXPECT_TRUE(lines[11].startsWith("    Created by "));
  // The spacer holds one space and not an empty text; an empty line would count as a heading in
  // the loop above.
  EXPECT_EQ(lines[16], " ");
  EXPECT_EQ(lines[17], CopyrightNotice());
}

}  // namespace
}  // namespace ruvo
