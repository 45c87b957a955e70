#include "platform/TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace ruvo {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

// The pipe: [0] read by the event loop, [1] written by the handler.
int signalPipe[2] = {-1, -1};
struct sigaction previous[kSignals.size()];
volatile sig_atomic_t caughtSignal = 0;

void OnSignal(int signal) {
  const int saved = errno;
  caughtSignal = signal;
  const char byte = 1;
  // A full pipe already holds a byte that wakes the loop.
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onTerminate)
    : onTerminate_(std::move(onTerminate)) {
  // While another object holds the pipe, this one stays inert and Installed() returns false.
  if (signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  ownsPipe_ = true;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  installed_ = true;
  for (size_t i = 0; i < kSignals.size(); ++i) {
    installed_ &= sigaction(kSignals[i], &action, &previous[i]) == 0;
  }
}

TerminationSignals::~TerminationSignals() {
  if (!ownsPipe_) return;
  // The old handlers return before the pipe closes, so OnSignal cannot write to a closed or reused
  // descriptor.
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous[i], nullptr);
  delete notifier_;
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::Drain() {
  char bytes[64];
  // The non-blocking read fails once the pipe is empty, so three waiting bytes give one callback.
  while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
  }
  if (onTerminate_) onTerminate_();
}

void EndByCaughtTerminationSignal() {
  const int signal = caughtSignal;
  if (signal == 0) return;
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // The default action of these signals ends the process; should it not,
  // the status still says which signal it was, as a shell does.
  _exit(128 + signal);
}

}  // namespace ruvo
