// SIGTERM, SIGINT and SIGHUP brought into the Qt event loop: the signal
// handler only writes a byte into a pipe of its own (the one thing a signal
// handler may safely do), and a socket notifier on the pipe's other end runs
// the callback from the event loop.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace ruvo {

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  // From now on the three signals run onTerminate from the event loop
  // instead of ending the process; the earlier handlers come back when the
  // object goes. One object at a time.
  explicit TerminationSignals(std::function<void()> onTerminate);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // False when the pipe or the handlers could not be set up.
  bool Installed() const { return installed_; }

 private:
  void Drain();

  std::function<void()> onTerminate_;
  QSocketNotifier* notifier_ = nullptr;
  bool ownsPipe_ = false;
  bool installed_ = false;
};

}  // namespace ruvo
