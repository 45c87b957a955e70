// A private message bus of the test's own (a dbus-daemon child) with the
// test in logind's place on it: it owns "org.freedesktop.login1" and
// announces PrepareForSleep. Programs that are pointed at the bus's address
// (DBUS_SYSTEM_BUS_ADDRESS) take it for the system bus. Needs a
// QCoreApplication.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QProcess>
#include <QString>

namespace ruvo::test {

class FakeLogind {
 public:
  FakeLogind() {
    // Its socket goes in the test's temporary folder, not the session
    // configuration's /tmp, so a test leaves nothing behind.
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                  "--address=unix:tmpdir=" + QDir::tempPath()});
    if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    QDBusConnection bus = QDBusConnection::connectToBus(address_, kConnection);
    ok_ = bus.isConnected() && bus.registerService("org.freedesktop.login1");
  }
  ~FakeLogind() {
    QDBusConnection::disconnectFromBus(kConnection);
    // Asked to end, the daemon removes its socket itself.
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) {
      daemon_.kill();
      daemon_.waitForFinished();
    }
  }
  FakeLogind(const FakeLogind&) = delete;
  FakeLogind& operator=(const FakeLogind&) = delete;

  bool ok() const { return ok_; }
  const QString& address() const { return address_; }

  // start true: the system is about to sleep; false: it has woken up.
  bool AnnounceSleep(bool start) {
    QDBusMessage signal = QDBusMessage::createSignal(
        "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
    signal << start;
    return QDBusConnection(kConnection).send(signal);
  }

 private:
  static constexpr const char* kConnection = "fake-logind";
  QProcess daemon_;
  QString address_;
  bool ok_ = false;
};

}  // namespace ruvo::test
