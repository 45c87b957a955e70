/*
 * Brings the program-wide state up before any road runs: Main checks the screen, fills the monitor
 * list and the screen metrics, stores first-use settings and hands the command line to
 * DispatchCommandLine, whose result becomes the exit status. The steps pass their results through
 * shared records rather than arguments, so their order matters. Monitor positions count from the
 * primary monitor's corner, wherever that lies on the desktop.
 */
#include "host/Startup.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "engine/DisplaySettings.h"
#include "engine/PerfStats.h"
#include "host/SaverIntegration.h"
#include "platform/ProgramPaths.h"
#include "platform/ScreenPixels.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536.
int16_t ClampToInteger(int32_t v) {
  return static_cast<int16_t>(ClampLong(v, INT16_MIN, INT16_MAX));
}

void RecordScreenOfPrimary() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return;
  const QSize pixels = ScreenDevicePixels(*primary);
  RecordScreenMetrics(primary->logicalDotsPerInchX(), primary->logicalDotsPerInchY(),
                      primary->geometry().width(), primary->geometry().height(), pixels.width(),
                      pixels.height());
}

// Advanced\Adv_MultiMonitor into the 16-bit MultiMonitor (a value that does
// not fit leaves it as it is) and the performance log's frame threshold.
void ReadRunSettings() {
  const int32_t multiMonitor = ReadSettingLong("Advanced", "Adv_MultiMonitor", 0);
  // A bare cast would turn 65537 into 1, so a value out of range is dropped instead.
  if (multiMonitor >= INT16_MIN && multiMonitor <= INT16_MAX) {
    MultiMonitor() = static_cast<int16_t>(multiMonitor);
  }
  Perf().LogThreshold = ReadSettingLong("DirectX", "DX_WriteLog", 0);
}

// Below this depth (256 colours and fewer) Qt cannot paint the windows: the
// dialog crashes and the show is black.
constexpr int kLeastScreenDepth = 15;

// False, said in one line, when the screen is too shallow to draw on.
bool ScreenCanBeDrawnOn() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary || primary->depth() >= kLeastScreenDepth) return true;
  std::fprintf(stderr,
               "zarurovev: the screen of the X display \"%s\" has %d bits a pixel; the program "
               "draws only on %d bits or more.\n",
               qgetenv("DISPLAY").constData(), primary->depth(), kLeastScreenDepth);
  return false;
}

}  // namespace

void MonitorEnumProc(const QRect& monitor, bool primary, QSize devicePixels) {
  MonitorListRecord& monitors = Monitors();
  if (!primary) {
    // The lists run in parallel: one index stands for the same monitor in all of them, so these
    // pushes and the count must stay together.
    monitors.MonitorTop.push_back(monitor.top());
    monitors.MonitorLeft.push_back(monitor.left());
    monitors.MonitorWidth.push_back(monitor.width());
    monitors.MonitorHeight.push_back(monitor.height());
    const QSize pixels = devicePixels.isEmpty() ? monitor.size() : devicePixels;
    monitors.MonitorWidthPx.push_back(pixels.width());
    monitors.MonitorHeightPx.push_back(pixels.height());
    ++monitors.MonitorCount;
  }
  // Edges beyond 32767 pixels are kept at 32767.
  const int32_t right = monitor.left() + monitor.width();
  // Top plus height is one past the last row, where QRect::bottom() would give the row itself: top
  // 0 and height 1080 make 1080, not 1079.
  const int32_t bottom = monitor.top() + monitor.height();
  monitors.MaxRight = MaxInt(monitors.MaxRight, ClampToInteger(right));
  monitors.MaxBottom = MaxInt(monitors.MaxBottom, ClampToInteger(bottom));
}

// Meant to run once per start: a call appends to the lists without clearing them.
void EnumerateMonitors() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return;
  const QPoint origin = primary->geometry().topLeft();
  for (const QScreen* screen : QGuiApplication::screens()) {
    MonitorEnumProc(screen->geometry().translated(-origin), screen == primary,
                    ScreenDevicePixels(*screen));
  }
}

void InstallFirstUseDefaults() {
  // A missing value also reads as 0. Once a nonzero width is stored, later starts leave the stored
  // size and sound choice alone.
  if (ReadSettingLong("DirectX", "DX_WinWidth", 0) != 0) return;
  WriteSetting("DirectX", "DX_WinWidth", ScreenMetrics().ScreenWidthPx);
  WriteSetting("DirectX", "DX_WinHeight", ScreenMetrics().ScreenHeightPx);
  WriteSetting("SoundFX", "SoundFX_ON", "0");
}

int Main(std::string_view commandLine, const StartupRoads& roads) {
  if (!ScreenCanBeDrawnOn()) return 1;
  EnumerateMonitors();
  StopFlag() = false;
  // InstallFirstUseDefaults copies these metrics into the settings, so they must be recorded
  // first.
  RecordScreenOfPrimary();
  PlatformId() = GetPlatformId();
  InitRandomTable();
  BuildResolutionList();
  InstallFirstUseDefaults();
  HelpFilePath() = JoinPath(ProgramDataFolder(), "help/contents.html");
  // DispatchCommandLine builds the ending ".FWX" from this to recognise a template file, so it
  // must be set before the dispatch.
  TemplateExtension() = "FWX";
  TemplateFileFilter() = "Zarurovev Templates (*.fwx)|*.fwx|All Files (*.*)|*.*|";
  DisplayMode() = kDisplayModeDialog;
  ReadRunSettings();
  return DispatchCommandLine(commandLine, roads);
}

}  // namespace ruvo
