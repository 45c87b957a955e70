#include "dialogs/OpenedWindows.h"

#include <string>
#include <string_view>

#include "dialogs/AdvancedDialog.h"
#include "dialogs/PropertiesDialog.h"
#include "host/RunState.h"
#include "platform/MessageBox.h"

namespace ruvo {
namespace {

void NotAvailableYet(std::string_view window) {
  ShowMessageBox(kProductTitle,
                 "The " + std::string(window) + " window is not available in this version yet.",
                 MessageIcon::Information);
}

}  // namespace

void ShowAdvancedSettings(PropertiesDialog& dialog) {
  AdvancedDialog advanced(dialog.CheckBox("chkCycleThemes"), {}, &dialog);
  advanced.exec();
}

void ShowVideoWindow() { NotAvailableYet("video capture"); }

void ShowAboutBox() { NotAvailableYet("About"); }

void ShowDiagnostics() { NotAvailableYet("system diagnostics"); }

void ShowWelcomeWindow() {
  ShowMessageBox(kProductTitle,
                 std::string("Welcome to ") + kProductTitle + " " + kProductVersion + ".",
                 MessageIcon::Information);
}

}  // namespace ruvo
