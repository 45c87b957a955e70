// The windows that the properties dialog opens modally and that have no
// header of their own to open them with: the advanced-settings dialog and
// the video window.
#pragma once

namespace ruvo {

class PropertiesDialog;

// The advanced-settings window, which stores its own values on OK and sets
// the dialog's theme-cycling box to its own; created for each opening.
void ShowAdvancedSettings(PropertiesDialog& dialog);
// The video window, which records the show with the values typed into the
// dialog; created for each opening.
void ShowVideoWindow(PropertiesDialog& dialog);

}  // namespace ruvo
