#include "host/SaverIntegration.h"

#include <QWindow>

#include "services/NumberText.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"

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
  const Qt::WindowFlags flags = window->windowFlags() | Qt::WindowStaysOnTopHint;
  if (QWindow* native = window->windowHandle()) {
    // A shown window keeps its native window: the flag goes straight to the
    // window system instead of recreating it.
    window->overrideWindowFlags(flags);
    native->setFlags(flags);
  } else {
    window->setWindowFlags(flags);
  }
  window->raise();
}

}  // namespace ruvo
