// What a window tells the desktop about itself, read from the X server as a
// task bar reads it: its class (WM_CLASS) and its icons (_NET_WM_ICON).
#pragma once

#include <xcb/xcb.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/X11TestWindows.h"

namespace ruvo::test {

// The window's instance and class names; empty when it has none.
inline std::pair<std::string, std::string> WindowClass(X11TestDisplay& x, xcb_window_t window) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      x.connection(),
      xcb_get_property(x.connection(), 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
      nullptr);
  std::pair<std::string, std::string> names;
  if (reply) {
    const std::string both(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    const size_t end = both.find('\0');
    names.first = both.substr(0, end);
    if (end != std::string::npos)
      names.second = both.substr(end + 1, both.find('\0', end + 1) - end - 1);
    std::free(reply);
  }
  return names;
}

// One icon of a window: its size and its pixels, 0xAARRGGBB row by row.
struct WindowIcon {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// The icons the window carries, as many sizes as it gives.
inline std::vector<WindowIcon> WindowIcons(X11TestDisplay& x, xcb_window_t window) {
  std::vector<WindowIcon> icons;
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(x.connection(),
                             xcb_get_property(x.connection(), 0, window, x.Atom("_NET_WM_ICON"),
                                              XCB_ATOM_CARDINAL, 0, 1 << 20),
                             nullptr);
  if (!reply) return icons;
  const auto* words = static_cast<const uint32_t*>(xcb_get_property_value(reply));
  // The length is in bytes, the icons in 32-bit words.
  const size_t count = static_cast<size_t>(xcb_get_property_value_length(reply)) / 4;
  for (size_t at = 0; at + 2 <= count;) {
    WindowIcon icon{static_cast<int>(words[at]), static_cast<int>(words[at + 1]), {}};
    const size_t size = static_cast<size_t>(icon.width) * icon.height;
    if (at + 2 + size > count) break;
    icon.pixels.assign(words + at + 2, words + at + 2 + size);
    icons.push_back(std::move(icon));
    at += 2 + size;
  }
  std::free(reply);
  return icons;
}

// Whether one of the icons is picture, pixel for pixel.
inline bool HoldsPicture(const std::vector<WindowIcon>& icons, const QImage& picture) {
  return std::any_of(icons.begin(), icons.end(), [&](const WindowIcon& icon) {
    if (QSize(icon.width, icon.height) != picture.size()) return false;
    for (int y = 0; y < icon.height; ++y) {
      for (int x = 0; x < icon.width; ++x) {
        if (icon.pixels[static_cast<size_t>(y) * icon.width + x] != picture.pixel(x, y)) {
          return false;
        }
      }
    }
    return true;
  });
}

}  // namespace ruvo::test
