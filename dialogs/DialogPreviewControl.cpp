#include "dialogs/DialogPreviewControl.h"

#include <QCheckBox>

#include "controls/ControlHelpers.h"
#include "controls/DialogControls.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/DialogPreviewShow.h"
#include "engine/FrameView.h"
#include "engine/HueWheelDrawing.h"
#include "engine/PerfStats.h"
#include "engine/RenderSurfaceSetup.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"

namespace ruvo {

void SetPreviewRunning(PropertiesDialog& dialog, bool running) {
  StopFlag() = false;
  // Everything but the frames, the capture buttons and the preview button
  // is locked while the preview runs.
  EnableFormControls(dialog, running, "cmdDispPreview");
  dialog.ShowPreviewState(running);
  if (running) {
    LoadDisplayProps(&dialog.PreviewPicture(), false, 1.0f);
    LoadPropsInitDX();
    ThemeFrameCount() = 0;
    ThemeFrameLimit() = 0;  // no budget: the show runs until the stop flag
    RunDialogPreview();
    return;
  }
  StopFlag() = true;
  // The states that depend on other controls come back.
  dialog.EnableCyclePropControls(CheckValue(*dialog.CheckBox("chkCycleProps")) == 1);
  RefreshHueWedge(dialog);
  dialog.UpdateThemeCyclingControls();
  dialog.ShowExtrasPage(0);
}

}  // namespace ruvo
