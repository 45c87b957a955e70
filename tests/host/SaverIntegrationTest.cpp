// The saver's ties to the system: an NT-class platform, the password switch
// that is read but never acted on here, and the topmost placement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "host/SaverIntegration.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"

namespace ruvo {
namespace {

TEST(SaverIntegration, ThePasswordSwitchIsReadButNeverAsksHere) {
  test::TempConfigHome config;
  EXPECT_EQ(GetPlatformId(), kPlatformNT);
  EXPECT_FALSE(SaverPasswordEnabled());  // missing
  for (const char* off : {"0", "abc", ""}) {
    WriteUserRegString("Control Panel\\Desktop", "ScreenSaveUsePassword", off);
    EXPECT_FALSE(SaverPasswordEnabled()) << off;
  }
  WriteUserRegString("Control Panel\\Desktop", "ScreenSaveUsePassword", "1");
  EXPECT_TRUE(SaverPasswordEnabled());
  // Even with the switch on, the run may always end: the desktop's locker
  // asks for the password, not the saver.
  for (int32_t platform : {kPlatformWin9x, kPlatformNT, 0}) {
    PlatformId() = platform;
    EXPECT_TRUE(VerifySaverPassword(nullptr));
    SetSaverRunning(true);
    SetSaverRunning(false);
  }
}

TEST(SaverIntegration, TopMostKeepsAShownWindowShown) {
  int argc = 1;
  char name[] = "saver_integration_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  for (int32_t platform : {kPlatformWin9x, kPlatformNT, 0}) {
    PlatformId() = platform;
    QWidget window;
    window.setGeometry(10, 20, 200, 100);
    window.show();
    const WId native = window.winId();
    SetTopMost(&window);
    EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), platform != 0) << platform;
    EXPECT_EQ(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), platform != 0);
    EXPECT_EQ(window.winId(), native);  // the same native window, not a new one
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(10, 20, 200, 100));
  }
}

}  // namespace
}  // namespace ruvo
