// The properties dialog's preview: the preview button starts a show on the
// dialog's preview picture with the values typed into the controls, while
// almost every control is locked and the button has become a stop button;
// its second press, handled inside the running show's event pump, stops it
// and gives the dialog back its normal state.
#pragma once

namespace ruvo {

class PropertiesDialog;

// With running, returns only when the preview has stopped. Without, sets
// the stop flag and restores the controls at once; the running preview ends
// at its next frame.
void SetPreviewRunning(PropertiesDialog& dialog, bool running);

}  // namespace ruvo
