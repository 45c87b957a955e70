/*
 * Subscribes to logind's sleep signal and forwards it to one callback; with no connected bus the
 * object is still built but never calls it.
 */
#include "platform/PowerEvents.h"

namespace ruvo {

PowerEvents::PowerEvents(std::function<void()> onSuspend, QObject* parent)
    : PowerEvents(QDBusConnection::systemBus(), std::move(onSuspend), parent) {}

PowerEvents::PowerEvents(const QDBusConnection& bus, std::function<void()> onSuspend,
                         QObject* parent)
    : QObject(parent), onSuspend_(std::move(onSuspend)) {
  if (!bus.isConnected()) return;
  QDBusConnection connection(bus);
  listening_ = connection.connect("org.freedesktop.login1", "/org/freedesktop/login1",
                                  "org.freedesktop.login1.Manager", "PrepareForSleep", this,
                                  SLOT(PrepareForSleep(bool)));
}

void PowerEvents::PrepareForSleep(bool start) {
  // The signal comes twice, with true before sleep and false after waking; only the first is
  // passed on.
  if (start && onSuspend_) onSuspend_();
}

}  // namespace ruvo
