#include "host/PreviewWindow.h"

#include <QWindow>

#include "engine/FramePresentation.h"
#include "engine/PerfStats.h"
#include "host/RenderSurfaceSetup.h"
#include "host/RunState.h"
#include "host/SaverMessages.h"
#include "host/SaverWindow.h"
#include "platform/X11Windows.h"

namespace ruvo {

PreviewWindow::PreviewWindow() : picPreview_(new FrameView(this)) {
  setObjectName("frmPreview");
  picPreview_->setObjectName("picPreview");
}

PreviewWindow::~PreviewWindow() {
  // The unload: both handlers come off.
  SubclassSaverWindow(this, false);
  SubclassPreviewPicture(picPreview_, this, false);
}

bool PreviewWindow::EmbedInHost() {
  const uint32_t host = PreviewParentHwnd();
  if (host == 0 || !HostWindowExists(host)) return false;
  QWindow* hostWindow = QWindow::fromWinId(host);
  if (!hostWindow) return false;
  // The picture becomes a native window of its own, then a child of the host.
  const QRect size = picPreview_->geometry();
  picPreview_->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
  picPreview_->setAttribute(Qt::WA_ShowWithoutActivating, true);
  picPreview_->winId();
  picPreview_->windowHandle()->setParent(hostWindow);
  picPreview_->setGeometry(QRect(QPoint(0, 0), size.size()));
  picPreview_->show();
  return true;
}

void PreviewWindow::Load() {
  setWindowTitle(PreviewWindowCaption());
  SubclassSaverWindow(this, true);
  SubclassPreviewPicture(picPreview_, this, true);
  FitPreviewToParent(picPreview_);
  EmbedInHost();
  RunPreviewWindow(picPreview_);
}

void RunPreviewWindow(QWidget* picture) {
  StopFlag() = false;
  LoadDisplayProps(picture, true, 1.0f);
  LoadPropsInitDX();
  RunThemeShows();
}

int RunHostPreview() {
  PreviewWindow preview;
  preview.Load();
  return 0;
}

}  // namespace ruvo
