#include "host/SaverWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "controls/ControlHelpers.h"
#include "engine/FramePresentation.h"
#include "engine/ImageCapture.h"
#include "engine/PerfStats.h"
#include "engine/ShowLoop.h"
#include "engine/ThemeCycling.h"
#include "host/SaverIntegration.h"
#include "host/SaverMessages.h"
#include "host/SaverProductCycling.h"
#include "platform/ProgramPaths.h"
#include "services/FramePacing.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"

namespace ruvo {

SaverWindow::SaverWindow() : FrameView(nullptr), picScreen_(new QWidget(this)) {
  setObjectName("frmSaver");
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The render picture stays hidden: the window itself takes keys and mouse.
  picScreen_->setObjectName("picScreen");
  picScreen_->hide();
}

void RunThemeShows() {
  while (!StopFlag()) {
    ThemeFrameCount() = 0;
    CycleToNextTheme();
    RunFireworksShow();
  }
}

void SaverWindow::DisplayEffects() {
  SubclassSaverWindow(this, true);
  mouseRule_ = SaverMouseRule(ReadSettingString("Advanced", "Adv_MouseMove", "0") == "1");
  captureKeysOn_ = ReadSettingString("Advanced", "Adv_ScreenCapt", "0") == "1";
  LoadPropsInitDX();
  RunThemeShows();
}

void SaverWindow::EndSaver() {
  if (!unloaded_) close();
}

void SaverWindow::keyPressEvent(QKeyEvent* event) {
  // The key itself: with capture keys on, Space, D and F take pictures, and
  // Shift, which is pressed before the capital letters, does nothing.
  const int key = event->key();
  if (captureKeysOn_ && key == Qt::Key_Shift) return;
  if (captureKeysOn_ && key == Qt::Key_Space) {
    CaptureImageToClipboard();
  } else if (captureKeysOn_ && key == Qt::Key_D) {
    SaveScreenCaptureBitmap(true);
  } else if (captureKeysOn_ && key == Qt::Key_F) {
    SaveScreenCaptureBitmap(false);
  } else {
    EndSaver();
    return;
  }
  // The character it types: only the capture keys' own characters are quiet.
  const QString text = event->text();
  const bool captureCharacter =
      text == " " || text == "d" || text == "D" || text == "f" || text == "F";
  if (!text.isEmpty() && !captureCharacter) EndSaver();
}

void SaverWindow::mousePressEvent(QMouseEvent*) { EndSaver(); }

void SaverWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  CheckMouseMove(static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void SaverWindow::CheckMouseMove(float x, float y) {
  if (mouseRule_.CheckMouseMove(x, y, TickCount())) EndSaver();
}

void SaverWindow::closeEvent(QCloseEvent* event) {
  if (unloaded_ || QueryUnload()) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool SaverWindow::QueryUnload() {
  StopFlag() = true;
  if (!VerifySaverPassword(this)) {
    StopFlag() = false;  // the show goes on from the frame where it was
    return false;
  }
  unloaded_ = true;
  FadeOutDisplay(16, 5);
  RestoreCursor();
  SubclassSaverWindow(this, false);
  CycleToNextProduct();
  return true;
}

void CycleToNextProduct() {
  if (ReadSettingLong("Advanced", "Adv_CycleProduct", 0, kRootCurrentUser, kSharedProductName) !=
      1) {
    return;
  }
  if (const auto next = NextSiblingSaver(kProductTitle, ProgramFolder(), FileExists)) {
    // Written into this program's own registry file only.
    WriteUserRegString("Control Panel\\Desktop", "SCRNSAVE.EXE", *next);
  }
}

}  // namespace ruvo
