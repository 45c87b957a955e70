#include "dialogs/OpenedWindows.h"

#include "dialogs/AdvancedDialog.h"
#include "dialogs/PropertiesDialog.h"
#include "host/RunState.h"
#include "platform/MessageBox.h"

namespace ruvo {

void ShowAdvancedSettings(PropertiesDialog& dialog) {
  AdvancedDialog advanced(dialog.CheckBox("chkCycleThemes"), {}, &dialog);
  advanced.exec();
}

void ShowVideoWindow() {
  ShowMessageBox(kProductTitle, "The video capture window is not available in this version yet.",
                 MessageIcon::Information);
}

}  // namespace ruvo
