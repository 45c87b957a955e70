/*
 * Runs the host preview as one blocking call: Load hooks and sizes the picture, moves it into the
 * host's window and stays in the theme loop until the show stops.
 */
#include "host/PreviewWindow.h"

#include "engine/FramePresentation.h"
#include "engine/PerfStats.h"
#include "engine/RenderSurfaceSetup.h"
#include "host/HostWindowRun.h"
#include "host/SaverMessages.h"
#include "host/SaverWindow.h"
#include "platform/X11Windows.h"
#include "services/RunState.h"

namespace ruvo {

PreviewWindow::PreviewWindow() : picPreview_(new FrameView(this)) {
  setObjectName("frmPreview");
  picPreview_->setObjectName("picPreview");
}

// RunHostPreview keeps the window on its stack, so this runs on both of Load's ways out.
PreviewWindow::~PreviewWindow() {
  // The unload: both handlers come off.
  SubclassSaverWindow(this, false);
  SubclassPreviewPicture(picPreview_, this, false);
}

int PreviewWindow::Load() {
  setWindowTitle(PreviewWindowCaption());
  SubclassSaverWindow(this, true);
  SubclassPreviewPicture(picPreview_, this, true);
  FitPreviewToParent(picPreview_);
  // A host that does not exist ends the preview at the first frame.
  if (!EmbedInForeignWindow(picPreview_, PreviewParentHwnd()) &&
      HostWindowExists(PreviewParentHwnd())) {
    // Status 1 needs a failed embedding and a host that still exists; a vanished host falls
    // through and gives 0.
    SayWindowCannotBeDrawnIn(PreviewParentHwnd());
    return 1;
  }
  RunPreviewWindow(picPreview_);
  return 0;
}

void RunPreviewWindow(QWidget* picture) {
  StopFlag() = false;
  LoadDisplayProps(picture, true, 1.0f);
  LoadPropsInitDX();
  RunThemeShows();
}

int RunHostPreview() {
  PreviewWindow preview;
  return preview.Load();
}

}  // namespace ruvo
