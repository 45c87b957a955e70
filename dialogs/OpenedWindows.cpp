#include "dialogs/OpenedWindows.h"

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

void ShowAdvancedSettings() { NotAvailableYet("advanced settings"); }

void ShowSoundEffectsDialog() { NotAvailableYet("sound effects"); }

std::string ShowFileDialog(bool, bool, std::string_view, std::string_view, std::string_view) {
  NotAvailableYet("template file");
  return {};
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
