/*
 * Puts the picture of a preview into a foreign window and runs the theme loop on it. Load blocks
 * until the loop ends, and the destructor then detaches the handlers. PreviewParentHwnd must be
 * set before Load, which needs it for both the destroy watch and the embedding.
 */
#include "host/PreviewWindow.h"

#include "engine/FramePresentation.h"
#include "engine/PerfStats.h"
#include "engine/RenderSurfaceSetup.h"
#include "host/SaverMessages.h"
#include "host/SaverWindow.h"
#include "platform/X11Windows.h"
#include "services/RunState.h"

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

void PreviewWindow::Load() {
  setWindowTitle(PreviewWindowCaption());
  SubclassSaverWindow(this, true);
  SubclassPreviewPicture(picPreview_, this, true);
  FitPreviewToParent(picPreview_);
  EmbedInForeignWindow(picPreview_, PreviewParentHwnd());
  RunPreviewWindow(picPreview_);
}

void RunPreviewWindow(QWidget* picture) {
  // The flag is shared by the whole process, so a stop left from an earlier run would otherwise
  // carry over.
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
