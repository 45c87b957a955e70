/*
 * Drives the program's start-up through its calls and checks the state it leaves behind: the
 * monitor record, the screen metrics, the stored settings and the run state. Tests that touch
 * settings declare a TempConfigHome before their first write. The tests that call Main replace
 * roads in StartupRoads with lambdas, which return fixed answers or note which road was taken.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <string>

#include "engine/DisplaySettings.h"
#include "engine/PerfStats.h"
#include "host/Startup.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"
#include "tests/support/TempConfigHome.h"

namespace ruvo {
namespace {

TEST(Startup, MonitorListHoldsTheMonitorsBesideThePrimary) {
  // The primary gets no entry in the lists, yet its edges still count toward MaxRight and
  // MaxBottom.
  MonitorEnumProc(QRect(0, 0, 1920, 1080), true);
  MonitorEnumProc(QRect(1920, 0, 1280, 1024), false);
  // At 200 %: its pixels are twice its logical size.
  MonitorEnumProc(QRect(-1024, -200, 1024, 768), false, QSize(2048, 1536));
  const MonitorListRecord& monitors = Monitors();
  EXPECT_EQ(monitors.MonitorCount, 2);
  EXPECT_EQ(monitors.MonitorLeft, (std::vector<int32_t>{1920, -1024}));
  EXPECT_EQ(monitors.MonitorTop, (std::vector<int32_t>{0, -200}));
  EXPECT_EQ(monitors.MonitorWidth, (std::vector<int32_t>{1280, 1024}));
  EXPECT_EQ(monitors.MonitorHeight, (std::vector<int32_t>{1024, 768}));
  // The monitor at 1920 was given no pixel size, so its logical 1280 x 1024 is expected here too.
  EXPECT_EQ(monitors.MonitorWidthPx, (std::vector<int32_t>{1280, 2048}));
  EXPECT_EQ(monitors.MonitorHeightPx, (std::vector<int32_t>{1024, 1536}));
  // The right edges are 1920, 1920 + 1280 = 3200 and -1024 + 1024 = 0.
  EXPECT_EQ(monitors.MaxRight, 3200);
  // The bottoms are 1080, 1024 and -200 + 768 = 568, so here the primary sets the maximum.
  EXPECT_EQ(monitors.MaxBottom, 1080);
}

TEST(Startup, MonitorEdgesBeyondASixteenBitNumberStopAtItsLargest) {
  MonitorEnumProc(QRect(0, 0, 1920, 1080), true);
  MonitorEnumProc(QRect(32000, 0, 3840, 2160), false);
  // 32000 + 3840 = 35840 is held at 32767, while the left edge below stays as given.
  EXPECT_EQ(Monitors().MaxRight, 32767);
  EXPECT_EQ(Monitors().MaxBottom, 2160);
  // Only this test's second monitor may be listed; entries from an earlier enumeration in the same
  // process would fail here.
  EXPECT_EQ(Monitors().MonitorLeft, std::vector<int32_t>{32000});
}

TEST(Startup, FirstUseStoresTheScreenAsRenderSizeAndSilence) {
  test::TempConfigHome home;
  ScreenMetrics().ScreenWidthPx = 1280;
  ScreenMetrics().ScreenHeightPx = 1024;
  // Sounds start switched on, so the "0" expected below can only come from
  // InstallFirstUseDefaults.
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  InstallFirstUseDefaults();
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", 0), 1280);
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinHeight", 0), 1024);
  EXPECT_EQ(ReadSettingString("SoundFX", "SoundFX_ON", ""), "0");
  // A second start touches neither the render size nor the sounds.
  WriteSetting("DirectX", "DX_WinWidth", 800);
  WriteSetting("DirectX", "DX_WinHeight", 600);
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  InstallFirstUseDefaults();
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", 0), 800);
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinHeight", 0), 600);
  EXPECT_EQ(ReadSettingString("SoundFX", "SoundFX_ON", ""), "1");
  // A width of zero or one that is no number counts as never stored.
  for (const char* width : {"0", "wide"}) {
    WriteSetting("DirectX", "DX_WinWidth", width);
    InstallFirstUseDefaults();
    EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", 0), 1280) << width;
    EXPECT_EQ(ReadSettingString("SoundFX", "SoundFX_ON", ""), "0") << width;
    // Switches the sounds on again, or the next pass would find the "0" left by this one and prove
    // nothing.
    WriteSetting("SoundFX", "SoundFX_ON", "1");
  }
}

TEST(Startup, MainSetsTheRunStateThenDispatches) {
  test::TempConfigHome home;
  WriteSetting("Advanced", "Adv_MultiMonitor", 2);
  WriteSetting("DirectX", "DX_WriteLog", 1500);
  // QGuiApplication keeps references to argc and argv, so both must outlive it.
  int argc = 1;
  char name[] = "startup_test";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  // The flag and the mode start opposite to what is expected, so Main must set both itself.
  StopFlag() = true;
  DisplayMode() = kDisplayModeFullScreen;
  std::string road;
  StartupRoads roads;
  roads.windowExists = [](std::string_view) { return false; };
  roads.showProperties = [&] {
    road = "properties";
    return 0;
  };
  roads.runSaver = [&] {
    road = "saver";
    return 0;
  };
  EXPECT_EQ(Main("", roads), 0);
  // Both roads return 0, so only this string tells which one ran.
  EXPECT_EQ(road, "properties");
  const QScreen* primary = QGuiApplication::primaryScreen();
  ASSERT_TRUE(primary);
  EXPECT_FALSE(StopFlag());
  EXPECT_EQ(DisplayMode(), kDisplayModeDialog);
  EXPECT_EQ(PlatformId(), 2);
  EXPECT_EQ(MultiMonitor(), 2);
  EXPECT_EQ(Perf().LogThreshold, 1500);
  EXPECT_EQ(ColorDepth(), 32);
  EXPECT_EQ(TemplateExtension(), "FWX");
  EXPECT_EQ(TemplateFileFilter(), "Zarurovev Templates (*.fwx)|*.fwx|All Files (*.*)|*.*|");
  EXPECT_TRUE(HelpFilePath().ends_with("/tests/help/contents.html")) << HelpFilePath();
  // One screen: no monitor beside the primary, whose edges are the screen's.
  EXPECT_EQ(Monitors().MonitorCount, 0);
  EXPECT_EQ(Monitors().MaxRight, primary->geometry().width());
  EXPECT_EQ(Monitors().MaxBottom, primary->geometry().height());
  EXPECT_EQ(ScreenMetrics().ScreenWidthPx, primary->geometry().width());
  // The temporary home held no width, so Main's first-use step stores the screen's size.
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", 0), primary->geometry().width());
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinHeight", 0), primary->geometry().height());
  // The resolution list ends with the screen's own size.
  ASSERT_FALSE(ResList().empty());
  EXPECT_EQ(ResList().back().width, primary->geometry().width());
  // The program's random table is filled.
  int32_t largest = 0;
  // Starting from 0, a table left all zero fails the check below.
  for (int32_t entry : gProgramRandomTable.entries) largest = std::max(largest, entry);
  EXPECT_GT(largest, 0);
}

TEST(Startup, AMultiMonitorValueBeyondSixteenBitsIsNotTaken) {
  test::TempConfigHome home;
  // Cut to its low sixteen bits, 70000 would become 4464; the test expects 0, neither that nor a
  // capped value.
  WriteSetting("Advanced", "Adv_MultiMonitor", 70000);
  int argc = 1;
  char name[] = "startup_test";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  StartupRoads roads;
  roads.windowExists = [](std::string_view) { return false; };
  roads.claimFullScreen = [] { return true; };
  roads.runSaver = [] { return 0; };
  Main("/s", roads);
  EXPECT_EQ(MultiMonitor(), 0);
}

}  // namespace
}  // namespace ruvo
