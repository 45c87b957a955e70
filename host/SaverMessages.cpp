/*
 * Turns platform notices, a suspend or the loss of the preview's host window, into message numbers
 * and passes them to the two handlers, which end the run. Installing stores the widget and a
 * watcher in one shared record; removing clears them. The handlers act only on the widget
 * currently recorded, so one saver window and one preview picture can be watched at a time.
 */
#include "host/SaverMessages.h"

#include <QPointer>
#include <memory>

#include "host/SaverWindow.h"
#include "platform/PowerEvents.h"
#include "platform/X11DestroyWatch.h"
#include "services/RunState.h"

namespace ruvo {
namespace {

// The QPointers turn null when their widget is deleted, and the callbacks read them when a notice
// comes, so a late one finds nothing to act on.
struct Watched {
  QPointer<QWidget> saverWindow;
  std::unique_ptr<PowerEvents> power;
  QPointer<QWidget> previewPicture;
  QPointer<QWidget> previewHome;
  std::unique_ptr<X11DestroyWatch> hostDestroyed;
};

Watched& Watch() {
  static Watched watched;
  return watched;
}

}  // namespace

bool IsEndingMessage(int32_t message, int32_t wordParam) {
  // Only a destroy message counts whatever its parameter: 536 ends the run with 4 or 5, but not
  // with another value.
  return message == kMsgDestroy ||
         (message == kMsgSysCommand && wordParam == kSysCommandMonitorPower) ||
         (message == kMsgPowerBroadcast &&
          (wordParam == kPowerSuspend || wordParam == kPowerStandby));
}

void SubclassSaverWindow(QWidget* window, bool install) {
  Watched& w = Watch();
  if (!install) {
    w.power.reset();
    w.saverWindow = nullptr;
    return;
  }
  w.saverWindow = window;
  w.power = std::make_unique<PowerEvents>([] {
    if (Watch().saverWindow) SaverWndProc(Watch().saverWindow, kMsgPowerBroadcast, kPowerSuspend);
  });
}

void SubclassPreviewPicture(QWidget* picture, QWidget* home, bool install) {
  Watched& w = Watch();
  if (!install) {
    w.hostDestroyed.reset();
    w.previewPicture = nullptr;
    w.previewHome = nullptr;
    return;
  }
  w.previewPicture = picture;
  w.previewHome = home;
  // The host's id is read once, here, so it must be set before installing.
  w.hostDestroyed = std::make_unique<X11DestroyWatch>(PreviewParentHwnd(), [] {
    if (Watch().previewPicture) PreviewWndProc(Watch().previewPicture, kMsgDestroy, 0);
  });
}

bool SaverWndProc(QWidget* window, int32_t message, int32_t wordParam) {
  if (!window || window != Watch().saverWindow || !IsEndingMessage(message, wordParam)) {
    return false;
  }
  if (DisplayMode() == kDisplayModeFullScreen) {
    if (auto* saver = qobject_cast<SaverWindow*>(window)) saver->EndSaver();
  } else {
    StopFlag() = true;
  }
  return true;
}

bool PreviewWndProc(QWidget* picture, int32_t message, int32_t wordParam) {
  Watched& w = Watch();
  // A picture that is no longer recorded is refused, and the stop flag stays as it was.
  if (!picture || picture != w.previewPicture || !IsEndingMessage(message, wordParam)) {
    return false;
  }
  StopFlag() = true;
  // Back into the preview window, unless the host took the picture's window
  // with it when it was destroyed.
  if (message != kMsgDestroy && w.previewHome) picture->setParent(w.previewHome);
  return true;
}

}  // namespace ruvo
