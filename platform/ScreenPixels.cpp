#include "platform/ScreenPixels.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/X11Windows.h"

namespace ruvo {
namespace {

// A product that lies within this of a whole number counts as that number,
// so that 160 x 1.5 is 240 and not 241.
constexpr double kWholeTolerance = 1e-6;

// The size RandR gives the monitor whose top-left corner is the screen's
// (Qt keeps a screen's position in device pixels) and whose size Qt's
// logical one comes from; nullopt when RandR 1.5 is not there or no
// monitor fits.
std::optional<QSize> RandrMonitorSize(const QScreen& screen) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  xcb_connection_t* connection = ProgramX11Connection();
  if (!connection) return std::nullopt;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
  if (!extension || !extension->present) return std::nullopt;
  xcb_generic_error_t* error = nullptr;
  xcb_randr_query_version_reply_t* version =
      xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), &error);
  std::free(error);
  const bool monitorsKnown =
      version &&
      (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 5));
  std::free(version);
  if (!monitorsKnown) return std::nullopt;

  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  error = nullptr;
  xcb_randr_get_monitors_reply_t* monitors =
      xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1), &error);
  std::free(error);
  if (!monitors) return std::nullopt;
  const QRect logical = screen.geometry();
  const double ratio = screen.devicePixelRatio();
  std::optional<QSize> found;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors); it.rem && !found;
       xcb_randr_monitor_info_next(&it)) {
    const xcb_randr_monitor_info_t& m = *it.data;
    if (m.x == logical.x() && m.y == logical.y() && qRound(m.width / ratio) == logical.width() &&
        qRound(m.height / ratio) == logical.height()) {
      found = QSize(m.width, m.height);
    }
  }
  std::free(monitors);
  return found;
}

}  // namespace

int DevicePixelsOf(double logical, double ratio) {
  return static_cast<int>(std::ceil(logical * ratio - kWholeTolerance));
}

int LogicalPixelsFor(double device, double ratio) {
  if (!(ratio > 0)) return static_cast<int>(device);
  return static_cast<int>(std::ceil(device / ratio - kWholeTolerance));
}

QSize ScreenDevicePixels(const QScreen& screen) {
  if (const std::optional<QSize> size = RandrMonitorSize(screen)) return *size;
  const double ratio = screen.devicePixelRatio();
  const QSize logical = screen.geometry().size();
  return QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

}  // namespace ruvo
