/*
 * Asks the X server about a window by its id over the connection Qt already holds, so neither
 * query opens or closes one. Each waits for one round trip and takes a null reply, as for a
 * destroyed window, to mean that nothing is there.
 */
#include "platform/ForeignWindow.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

namespace ruvo {

namespace {

xcb_connection_t* QtConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

bool ForeignWindowExists(uint32_t window) {
  xcb_connection_t* connection = QtConnection();
  if (!connection || window == 0) return false;
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr);
  const bool exists = attributes != nullptr;
  // xcb allocates replies with malloc; free also accepts the null of a failed query.
  std::free(attributes);
  return exists;
}

std::optional<QSize> ForeignWindowSize(uint32_t window) {
  xcb_connection_t* connection = QtConnection();
  if (!connection || window == 0) return std::nullopt;
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  if (!geometry) return std::nullopt;
  const QSize size(geometry->width, geometry->height);
  std::free(geometry);
  return size;
}

}  // namespace ruvo
