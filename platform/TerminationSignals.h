// SIGTERM, SIGINT and SIGHUP brought into the Qt event loop: the signal
// handler only notes the signal and writes a byte into a pipe of its own (the
// few things a signal handler may safely do), and a socket notifier on the
// pipe's other end runs the callback from the event loop. Once the program
// has tidied up, it ends by the signal it caught, so the process that sent it
// sees in its wait status that the signal ended the program.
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

// When a TerminationSignals object of this process caught a signal (the last
// one, if several came): ends the process by it, with the system's default
// action for it. Call it once the object is gone. Returns only when none was
// caught.
void EndByCaughtTerminationSignal();

}  // namespace ruvo
