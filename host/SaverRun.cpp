/*
 * Carries one full-screen show from start to finish: StartSaverRun builds the window and the
 * render surface, SaverWindow::DisplayEffects blocks until the stop flag is set, and EndSaverRun
 * writes the log and tears down. The two halves share the window through a raw pointer, which
 * StartSaverRun hands out and EndSaverRun deletes. The log's figures come from the program-wide
 * run state, not from the window.
 */
#include "host/SaverRun.h"

#include <QGuiApplication>
#include <QScreen>

#include "engine/FramePresentation.h"
#include "engine/ImageCapture.h"
#include "engine/PerfStats.h"
#include "engine/RenderSurfaceSetup.h"
#include "host/SaverIntegration.h"
#include "host/SaverPerfLog.h"
#include "host/SaverWindow.h"
#include "platform/ProgramPaths.h"
#include "services/FramePacing.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SaverPlacement.h"
#include "services/SettingsStore.h"

namespace ruvo {

void WriteSaverPerfLog() {
  const PerfStats& perf = Perf();
  // DX_WriteLog, read at startup, is 0 by default, and any value below 1 keeps the log off.
  if (perf.StatsLine.empty() || perf.LogThreshold < 1) return;
  const RenderSurface& surface = Surface();
  PerfLogFigures figures;
  figures.programVersion = kProgramFileVersion;
  figures.colorDepth = perf.RecordedDepth;
  figures.renderWidth = surface.RenderWidth;
  figures.renderHeight = surface.RenderHeight;
  figures.rowPitch = surface.RowPitch;
  figures.blendMult = ShowBlendLevel();
  figures.frameDelayMs = Pacing().FrameDelayMs;
  figures.particleCount = perf.ParticleCount;
  figures.programName = ProgramFileName();
  figures.statsLine = perf.StatsLine;
  figures.mathMs = perf.MathMs;
  figures.blendMs = perf.BlendMs;
  figures.bltMs = perf.BltMs;
  AppendPerfLog(figures);
}

namespace {

// The placement in the coordinates of the window system.
QRect OnDesktop(const QRect& rect) {
  // The placement counts from the primary monitor's corner: with that corner at (1920, 0), a
  // rectangle at (0, 0) moves to (1920, 0).
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? rect.translated(primary->geometry().topLeft()) : rect;
}

}  // namespace

SaverWindow* StartSaverRun() {
  // A flag left set would make RunThemeShows return before its first show.
  StopFlag() = false;
  DisplayMode() = kDisplayModeFullScreen;
  SetSaverRunning(true);
  HideCursor();
  auto* saver = new SaverWindow();
  if (ReadSettingLong("DirectX", "DX_DesktopPercent", 0) >= 1 ||
      ReadSettingLong("DirectX", "DX_DesktopFrames", 0) >= 1) {
    int32_t width = 0;
    int32_t height = 0;
    FullScreenRenderSize(width, height);
    CaptureDesktop(width, height);  // before the window hides the desktop
  }
  saver->setWindowTitle(SaverWindowCaption());
  const SaverPlacement placement = SaverWindowPlacement();
  saver->setGeometry(OnDesktop(placement.rect));
  if (placement.maximised) {
    saver->showFullScreen();
  } else {
    saver->show();
  }
  SetTopMost(saver);
  saver->activateWindow();
  saver->setFocus();
  LoadDisplayProps(saver->picScreen(), false, 1.0f);
  return saver;
}

void EndSaverRun(SaverWindow* saver) {
  SetSaverRunning(false);
  RestoreCursor();
  WriteSaverPerfLog();
  saver->hide();
  // The window is built with WA_DeleteOnClose off, so the close that ended the show left it alive
  // for this delete.
  delete saver;
}

int RunSaver() {
  SaverWindow* saver = StartSaverRun();
  saver->DisplayEffects();
  EndSaverRun(saver);
  return 0;
}

}  // namespace ruvo
