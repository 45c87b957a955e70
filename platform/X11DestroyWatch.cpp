/*
 * Adds structure notifications to this X client's event selection on one window, then picks that
 * window's events out of Qt's native event stream. The constructor installs the filter only once
 * the server has accepted the new mask, and watching_ records that the filter is installed. The
 * filter returns false on every path, so Qt still handles each event.
 */
#include "platform/X11DestroyWatch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>

namespace ruvo {
namespace {

xcb_connection_t* QtConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

X11DestroyWatch::X11DestroyWatch(uint32_t window, std::function<void()> onDestroyed,
                                 std::function<void(int width, int height)> onResized)
    : window_(window), onDestroyed_(std::move(onDestroyed)), onResized_(std::move(onResized)) {
  xcb_connection_t* connection = QtConnection();
  if (!connection || window == 0) return;
  // Keep the events the program may already have selected on the window.
  uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  const xcb_get_window_attributes_cookie_t query = xcb_get_window_attributes(connection, window);
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(connection, query, nullptr);
  if (!attributes) return;  // no such window
  // Setting the mask replaces this client's whole selection, so the old bits are merged in:
  // 0x400000 with 0x20000 gives 0x420000.
  mask |= attributes->your_event_mask;
  std::free(attributes);
  const xcb_void_cookie_t change =
      xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &mask);
  // Waits for the server's answer; null means the change was accepted.
  if (xcb_generic_error_t* error = xcb_request_check(connection, change)) {
    std::free(error);
    return;
  }
  QCoreApplication::instance()->installNativeEventFilter(this);
  watching_ = true;
}

X11DestroyWatch::~X11DestroyWatch() {
  // The application object may already be gone at shutdown.
  if (watching_ && QCoreApplication::instance()) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

bool X11DestroyWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (!watching_ || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks events sent by another client, so it is masked off before comparing
  // types.
  if ((event->response_type & 0x7F) == XCB_CONFIGURE_NOTIFY && onResized_) {
    const auto* configured = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    if (configured->window == window_) onResized_(configured->width, configured->height);
    return false;
  }
  if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
  if (destroyed->window != window_) return false;
  // Cleared before the callback, so onDestroyed_ cannot run twice and the destructor does not
  // remove the filter again.
  watching_ = false;
  QCoreApplication::instance()->removeNativeEventFilter(this);
  if (onDestroyed_) onDestroyed_();
  return false;
}

}  // namespace ruvo
