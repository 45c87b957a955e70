// The windows that the properties dialog opens modally: the advanced-settings,
// sound and file-chooser dialogs, the video window, the About and
// diagnostics windows, and the welcome window of the first use. A window
// that this build does not have yet tells the user so.
#pragma once

#include <string>
#include <string_view>

namespace ruvo {

// The advanced-settings window; it stores its own values on OK.
void ShowAdvancedSettings();
// The sound-effects window; it stores its own values on OK.
void ShowSoundEffectsDialog();
// The file chooser: bOpen picks an existing file, else a file to save; with
// bAction the chooser loads or saves the template itself on acceptance.
// The chosen path, or the empty text when the user cancelled.
std::string ShowFileDialog(bool bOpen, bool bAction, std::string_view title,
                           std::string_view fileTypes, std::string_view extension);
// The video window.
void ShowVideoWindow();
// The About window.
void ShowAboutBox();
// The system-diagnostics window.
void ShowDiagnostics();
// The welcome window of the first use; returns when the user has closed it.
void ShowWelcomeWindow();

}  // namespace ruvo
