#include "host/SaverIntegration.h"

#include "host/NumberText.h"
#include "host/RunState.h"
#include "host/SettingsStore.h"

namespace ruvo {

int32_t GetPlatformId() { return kPlatformNT; }

bool SaverPasswordEnabled() {
  const std::string value =
      ReadRegString(RegistryRoot::CurrentUser, "Control Panel\\Desktop", "ScreenSaveUsePassword");
  return LeadingNumber(value) != 0;
}

bool VerifySaverPassword(QWidget*) {
  // The Windows 9x password check cannot be made on this platform, which
  // counts as passed; no check of our own stands in for the desktop's locker.
  return true;
}

void SetSaverRunning(bool) {
  // Only a Windows 9x system with the password on is told; this is none.
}

void SetTopMost(QWidget* window) {
  if (!window || (PlatformId() != kPlatformWin9x && PlatformId() != kPlatformNT)) return;
  if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    // Changing the flags of a shown window hides it: show it again as it was.
    const bool visible = window->isVisible();
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (visible) window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
  }
  window->raise();
}

}  // namespace ruvo
