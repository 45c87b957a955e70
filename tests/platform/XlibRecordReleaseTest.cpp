// Windows opened and closed on the X server leave no records in the X
// library: once a window of the program is hidden, the library has read
// the server's answer to every request it sent, Qt's names of the window
// among them.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QTest>

#include "platform/XlibRecordRelease.h"
#include "tests/support/TestApplication.h"

// After Qt's headers, whose names the X library's macros would change.
#include <X11/Xlib.h>

namespace ruvo {
namespace {

Display* QtDisplay() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}

// Requests the X library sent whose answers it has not read yet.
unsigned long UnreadRequests(Display* display) {
  return XNextRequest(display) - 1 - XLastKnownRequestProcessed(display);
}

TEST(XlibRecordRelease, AHiddenWindowLeavesNoRequestOfTheXLibraryUnread) {
  test::TestApplication();
  Display* display = QtDisplay();
  ASSERT_NE(display, nullptr) << "needs the X server of xvfb-run";
  InstallXlibRecordRelease();
  for (int opening = 1; opening <= 3; ++opening) {
    QDialog window;
    window.setWindowTitle(QString("Opening %1").arg(opening));
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setWindowTitle(QString("Opening %1, renamed").arg(opening));
    window.hide();
    EXPECT_EQ(UnreadRequests(display), 0u) << "opening " << opening;
  }
}

}  // namespace
}  // namespace ruvo
