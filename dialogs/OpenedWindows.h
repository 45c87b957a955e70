// The windows that the properties dialog opens modally besides the file
// chooser and the sound dialog (dialogs/FileChooser.h, dialogs/SoundDialog.h):
// the advanced-settings dialog, the video window, the About and diagnostics
// windows, and the welcome window of the first use. A window that this
// build does not have yet tells the user so.
#pragma once

namespace ruvo {

class PropertiesDialog;

// The advanced-settings window, which stores its own values on OK and sets
// the dialog's theme-cycling box to its own; created for each opening.
void ShowAdvancedSettings(PropertiesDialog& dialog);
// The video window.
void ShowVideoWindow();
// The About window.
void ShowAboutBox();
// The system-diagnostics window.
void ShowDiagnostics();
// The welcome window of the first use; returns when the user has closed it.
void ShowWelcomeWindow();

}  // namespace ruvo
