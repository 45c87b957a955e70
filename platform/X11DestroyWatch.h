// Learns when a foreign X11 window (the host window of a preview or of the
// screen-saver host's show) is destroyed, and, when asked, when it changes
// size: the window's structure events are selected on the program's own X
// connection and its DestroyNotify and ConfigureNotify are caught before Qt
// dispatches them.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

namespace ruvo {

class X11DestroyWatch : public QAbstractNativeEventFilter {
 public:
  // Starts watching window; onDestroyed runs once, from the event loop, when
  // the window is destroyed. Does nothing off the xcb platform or when the
  // window does not exist (Watching() then says false).
  // onResized, when given, runs from the event loop with the window's new
  // width and height whenever its size changes.
  X11DestroyWatch(uint32_t window, std::function<void()> onDestroyed,
                  std::function<void(int width, int height)> onResized = {});
  ~X11DestroyWatch() override;
  X11DestroyWatch(const X11DestroyWatch&) = delete;
  X11DestroyWatch& operator=(const X11DestroyWatch&) = delete;

  bool Watching() const { return watching_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  uint32_t window_;
  std::function<void()> onDestroyed_;
  std::function<void(int width, int height)> onResized_;
  bool watching_ = false;
};

}  // namespace ruvo
