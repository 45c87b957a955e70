/*
 * Runs a stack-built advanced dialog until its exec() returns, and passes the video window's
 * opening to OpenVideoWindow().
 */
#include "dialogs/OpenedWindows.h"

#include "dialogs/AdvancedDialog.h"
#include "dialogs/PropertiesDialog.h"
#include "video/VideoWindow.h"

namespace ruvo {

void ShowAdvancedSettings(PropertiesDialog& dialog) {
  AdvancedDialog advanced(dialog.CheckBox("chkCycleThemes"), {}, &dialog);
  advanced.exec();
}

void ShowVideoWindow(PropertiesDialog& dialog) { OpenVideoWindow(&dialog); }

}  // namespace ruvo
