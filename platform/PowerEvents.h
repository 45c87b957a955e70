// Learns when the system is about to suspend: logind's PrepareForSleep signal
// on the system bus, when there is one.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>

namespace ruvo {

class PowerEvents : public QObject {
  Q_OBJECT
 public:
  // Listens on the system bus; onSuspend runs, from the event loop, each time
  // the system announces that it goes to sleep.
  explicit PowerEvents(std::function<void()> onSuspend, QObject* parent = nullptr);
  // The same on another bus (tests run a private bus of their own).
  PowerEvents(const QDBusConnection& bus, std::function<void()> onSuspend,
              QObject* parent = nullptr);

  // False when no bus could be reached: suspends then go unnoticed.
  bool Listening() const { return listening_; }

 private slots:
  void PrepareForSleep(bool start);

 private:
  std::function<void()> onSuspend_;
  bool listening_ = false;
};

}  // namespace ruvo
