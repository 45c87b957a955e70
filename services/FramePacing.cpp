#include "services/FramePacing.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "platform/X11Windows.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"

namespace ruvo {

namespace {

// The wait in progress, which StopAnimationNow ends early.
QEventLoop*& RunningWait() {
  static QEventLoop* wait = nullptr;
  return wait;
}

// Runs events until ms milliseconds have passed, sleeping while none arrive.
void HandleEventsFor(int32_t ms) {
  QEventLoop loop;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(ms);
  QEventLoop* const outer = RunningWait();
  RunningWait() = &loop;
  loop.exec();
  RunningWait() = outer;
}

}  // namespace

uint32_t TickCount() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

int64_t TickDistance(uint32_t a, uint32_t b) {
  return std::llabs(static_cast<int64_t>(a) - static_cast<int64_t>(b));
}

bool FrameDelay() {
  QCoreApplication::processEvents();
  if (StopFlag()) return true;
  const int64_t wait = Pacing().FrameDelayMs - TickDistance(TickCount(), Pacing().FrameStartTick);
  if (wait > 0 && wait < 1000) HandleEventsFor(static_cast<int32_t>(wait));
  // An event handled while waiting may have asked the loop to stop: it then
  // ends now rather than after one more frame.
  return StopFlag();
}

bool FrameWait() {
  const bool stop = FrameDelay();
  if (DisplayMode() != kDisplayModeHostPreview) return stop;
  if (HostWindowExists(PreviewParentHwnd())) return stop;
  StopFlag() = true;
  return true;
}

bool EffectCycleDue() {
  if (ThemeFrameLimit() <= 0) return false;
  ThemeFrameCount() += 1;
  return ThemeFrameCount() > ThemeFrameLimit();
}

void StopAnimationNow() {
  StopFlag() = true;
  if (RunningWait()) RunningWait()->quit();
}

void WarmupPause() {
  static int32_t calls = 0;
  if (calls > 5) return;
  calls += 1;
  HandleEventsFor(20);
}

}  // namespace ruvo
