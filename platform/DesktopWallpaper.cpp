/*
 * Shows a picture on the X root window over a short-lived xcb connection, then starts the settings
 * tools of the running desktop. SetDesktopWallpaper does the root window first and collects
 * commands from the two builder functions, which only assemble argument lists and run nothing. The
 * root pixmap is created, filled, set as background and published in two properties before the
 * connection closes, and it stays on the server afterwards. The desktop commands are started
 * without waiting, so the returned value speaks for the root window alone.
 */
#include "platform/DesktopWallpaper.h"

#include <xcb/xcb.h>

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ruvo {

namespace {

// The 0 asks the server to create the atom if it does not exist yet, so the properties can be
// written even when no program has used them before. A failed request gives XCB_ATOM_NONE, which
// callers check for.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// Reads one 32-bit unit of the property. A missing property, another type or a short value gives
// XCB_NONE, so the caller never acts on an id that was not stored as a pixmap.
xcb_pixmap_t PixmapProperty(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
  if (atom == XCB_ATOM_NONE) return XCB_NONE;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, atom, XCB_ATOM_PIXMAP, 0, 1), nullptr);
  xcb_pixmap_t pixmap = XCB_NONE;
  if (reply && reply->type == XCB_ATOM_PIXMAP && reply->format == 32 &&
      xcb_get_property_value_length(reply) >= 4) {
    std::memcpy(&pixmap, xcb_get_property_value(reply), sizeof pixmap);
  }
  std::free(reply);
  return pixmap;
}

// Screens are reached only by iteration, so number counts down to 0 on the wanted one; null when
// the server has fewer screens.
xcb_screen_t* ScreenOf(xcb_connection_t* connection, int number) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (; it.rem > 0; --number, xcb_screen_next(&it)) {
    if (number == 0) return it.data;
  }
  return nullptr;
}

// True when pixels of the root's depth are 32-bit 0x00RRGGBB words in the
// host's byte order: the one layout this writes (every common X server).
bool RootTakesRgb32(xcb_connection_t* connection, const xcb_screen_t* screen) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool formatOk = false;
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0; xcb_format_next(&it)) {
    if (it.data->depth == screen->root_depth) {
      formatOk = it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    }
  }
  if (!formatOk) return false;
  // The root visual is listed under one of the allowed depths, so all of them are searched; the
  // colour masks of the matching visual settle the answer.
  for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem > 0;
       xcb_depth_next(&depth)) {
    for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem > 0;
         xcb_visualtype_next(&visual)) {
      const xcb_visualtype_t* v = visual.data;
      if (v->visual_id != screen->root_visual) continue;
      return v->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v->red_mask == 0xFF0000 &&
             v->green_mask == 0xFF00 && v->blue_mask == 0xFF;
    }
  }
  return false;
}

void PutPicture(xcb_connection_t* connection, xcb_pixmap_t pixmap, uint8_t depth,
                const QImage& picture) {
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  xcb_create_gc(connection, gc, pixmap, 0, nullptr);
  // Format_RGB32 rows are width * 4 bytes without padding, so consecutive rows lie end to end and
  // a band can be sent as one block from its first scan line.
  const uint32_t rowBytes = static_cast<uint32_t>(picture.width()) * 4;
  // Stay within the server's request size: the picture goes in bands of rows.
  const uint32_t maximum = xcb_get_maximum_request_length(connection) * 4;
  // The 64 bytes leave room for the request header. With a limit of 262140 bytes and a width of
  // 1920, a row takes 7680 bytes and a band holds 34 rows, so 1080 rows go out in 32 bands, the
  // last with 26.
  const int rowsPerBand = std::max<int>(1, static_cast<int>((maximum - 64) / rowBytes));
  for (int top = 0; top < picture.height(); top += rowsPerBand) {
    const int rows = std::min(rowsPerBand, picture.height() - top);
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, picture.width(), rows, 0, top,
                  0, depth, rowBytes * rows, picture.constScanLine(top));
  }
  xcb_free_gc(connection, gc);
}

QString FileUri(const QString& filePath) {
  return QString::fromUtf8(QUrl::fromLocalFile(filePath).toEncoded());
}

}  // namespace

bool SetRootWindowPicture(const QImage& image) {
  if (image.isNull()) return false;
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection)) {
    // xcb_connect returns a connection object even on failure, and it must still be released.
    xcb_disconnect(connection);
    return false;
  }
  xcb_screen_t* screen = ScreenOf(connection, screenNumber);
  if (!screen || !RootTakesRgb32(connection, screen)) {
    xcb_disconnect(connection);
    return false;
  }
  const xcb_window_t root = screen->root;
  // Scaled to exactly the screen size, because the pixmap created below has that size and
  // PutPicture writes the picture at its own size from the top left corner.
  const QImage picture = image
                             .scaled(screen->width_in_pixels, screen->height_in_pixels,
                                     Qt::IgnoreAspectRatio, Qt::FastTransformation)
                             .convertToFormat(QImage::Format_RGB32);

  const xcb_pixmap_t pixmap = xcb_generate_id(connection);
  xcb_create_pixmap(connection, screen->root_depth, pixmap, root, screen->width_in_pixels,
                    screen->height_in_pixels);
  PutPicture(connection, pixmap, screen->root_depth, picture);

  // A background left by an earlier setter of the same convention is freed:
  // both properties naming one pixmap mean it was kept alive for them alone.
  const xcb_atom_t rootPixmapAtom = InternAtom(connection, "_XROOTPMAP_ID");
  const xcb_atom_t setRootAtom = InternAtom(connection, "ESETROOT_PMAP_ID");
  // Both old values must be read before the properties are overwritten further down, or the
  // earlier pixmap could no longer be found.
  const xcb_pixmap_t oldRoot = PixmapProperty(connection, root, rootPixmapAtom);
  const xcb_pixmap_t oldSetRoot = PixmapProperty(connection, root, setRootAtom);
  if (oldRoot != XCB_NONE && oldRoot == oldSetRoot) xcb_kill_client(connection, oldRoot);

  xcb_change_window_attributes(connection, root, XCB_CW_BACK_PIXMAP, &pixmap);
  // A new background pixmap does not repaint what is already visible; clearing with width and
  // height 0 covers the whole window and makes the server draw it.
  xcb_clear_area(connection, 0, root, 0, 0, 0, 0);
  for (const xcb_atom_t atom : {rootPixmapAtom, setRootAtom}) {
    if (atom != XCB_ATOM_NONE) {
      xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom, XCB_ATOM_PIXMAP, 32, 1,
                          &pixmap);
    }
  }
  // The pixmap must outlive this connection: the root window keeps showing it.
  xcb_set_close_down_mode(connection, XCB_CLOSE_DOWN_RETAIN_PERMANENT);
  // The reply itself is not needed. Waiting for it makes sure that the server has processed the
  // requests queued before it, so the connection check below comes after them.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  const bool ok = !xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  return ok;
}

std::vector<DesktopCommand> GSettingsWallpaperCommands(const QString& currentDesktop,
                                                       const QString& filePath) {
  // Upper case makes the comparison independent of spelling: "ubuntu:GNOME" becomes UBUNTU and
  // GNOME, which yields the two GNOME commands. A name that matches no group yields an empty list.
  const QStringList desktops = currentDesktop.toUpper().split(':', Qt::SkipEmptyParts);
  const auto any = [&](std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return desktops.contains(name); });
  };
  const QString uri = FileUri(filePath);
  std::vector<DesktopCommand> commands;
  const auto set = [&](const char* schema, const char* key, const QString& value) {
    commands.push_back({"gsettings", {"set", schema, key, value}});
  };
  if (any({"GNOME", "UNITY", "BUDGIE", "PANTHEON"})) {
    set("org.gnome.desktop.background", "picture-uri", uri);
    set("org.gnome.desktop.background", "picture-uri-dark", uri);
  }
  if (any({"X-CINNAMON", "CINNAMON"})) set("org.cinnamon.desktop.background", "picture-uri", uri);
  // MATE's key takes a plain path, unlike the URI keys above.
  if (any({"MATE"})) set("org.mate.background", "picture-filename", filePath);
  return commands;
}

std::vector<DesktopCommand> XfceWallpaperCommands(const QStringList& properties,
                                                  const QString& filePath) {
  std::vector<DesktopCommand> commands;
  for (const QString& property : properties) {
    const QString name = property.trimmed();
    // Keeps "/backdrop/screen0/monitor0/workspace0/last-image" and drops other backdrop settings
    // such as image style or colour, which must not be overwritten with a path.
    if (!name.startsWith("/backdrop/") || !name.endsWith("/last-image")) continue;
    commands.push_back({"xfconf-query", {"-c", "xfce4-desktop", "-p", name, "-s", filePath}});
  }
  return commands;
}

namespace {

QStringList XfceDesktopProperties() {
  if (QStandardPaths::findExecutable("xfconf-query").isEmpty()) return {};
  QProcess query;
  query.start("xfconf-query", {"-c", "xfce4-desktop", "-l"});
  // Waits at most three seconds, so a hanging query cannot block the caller for good; a timeout or
  // an error exit gives an empty list and hence no Xfce commands.
  if (!query.waitForFinished(3000) || query.exitCode() != 0) {
    query.kill();
    return {};
  }
  return QString::fromUtf8(query.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

bool SetDesktopWallpaper(const QImage& image, const QString& filePath) {
  const bool rootSet = SetRootWindowPicture(image);
  const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
  std::vector<DesktopCommand> commands = GSettingsWallpaperCommands(desktop, filePath);
  // Checked first because listing the properties runs a program and waits for it.
  if (desktop.toUpper().split(':').contains("XFCE")) {
    for (DesktopCommand& command : XfceWallpaperCommands(XfceDesktopProperties(), filePath)) {
      commands.push_back(std::move(command));
    }
  }
  for (const DesktopCommand& command : commands) {
    // A tool that is not installed is skipped without affecting the others or the result.
    if (QStandardPaths::findExecutable(command.program).isEmpty()) continue;
    QProcess::startDetached(command.program, command.arguments);
  }
  return rootSet;
}

}  // namespace ruvo
