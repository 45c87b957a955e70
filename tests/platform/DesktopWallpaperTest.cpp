/*
 * Checks how a wallpaper is set on different desktops. The GSettings and Xfce tests only compare
 * the command lines that are built and run none of them. The X11 test needs a running X server: it
 * paints the root window and reads single pixels back over connections of its own.
 */
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/DesktopWallpaper.h"

namespace ruvo {
namespace {

// Puts the program and its arguments into one list, so a command is compared argument by argument
// and a path split at a blank would show.
QStringList Line(const DesktopCommand& command) {
  return QStringList{command.program} + command.arguments;
}

TEST(DesktopWallpaperTest, EachDesktopGetsItsOwnSettingWithThePathAsOneArgument) {
  // A path with blanks, quotes and shell characters stays one argument.
  const QString path = "/home/a b/it's $(x);.bmp";
  // Only the blanks are escaped in this address; the quote, dollar sign, brackets and semicolon
  // stay as they are.
  const QString uri = "file:///home/a%20b/it's%20$(x);.bmp";
  struct Case {
    const char* desktop;
    std::vector<QStringList> lines;
  };
  // GNOME is found within a list of names and gets a second command for its dark style. MATE takes
  // the plain path where the other two take the address. XFCE gives nothing here because its
  // commands depend on the properties it has, as the next test shows.
  const Case cases[] = {
      {"ubuntu:GNOME",
       {{"gsettings", "set", "org.gnome.desktop.background", "picture-uri", uri},
        {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", uri}}},
      {"X-Cinnamon", {{"gsettings", "set", "org.cinnamon.desktop.background", "picture-uri", uri}}},
      {"MATE", {{"gsettings", "set", "org.mate.background", "picture-filename", path}}},
      {"XFCE", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<QStringList> lines;
    for (const DesktopCommand& command : GSettingsWallpaperCommands(c.desktop, path)) {
      lines.push_back(Line(command));
    }
    EXPECT_EQ(lines, c.lines) << c.desktop;
  }
}

TEST(DesktopWallpaperTest, XfceSetsEveryBackdropImageProperty) {
  const QStringList properties = {"/backdrop/screen0/monitor0/workspace0/last-image",
                                  "/backdrop/screen0/monitor0/workspace0/image-style",
                                  "/backdrop/screen0/monitorHDMI-1/workspace1/last-image",
                                  "/desktop-icons/style"};
  const std::vector<DesktopCommand> commands = XfceWallpaperCommands(properties, "/p/w.bmp");
  // Of the four properties only the two ending in last-image get a command. The check stops the
  // test before the commands are looked up by index.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(Line(commands[0]),
            (QStringList{"xfconf-query", "-c", "xfce4-desktop", "-p",
                         "/backdrop/screen0/monitor0/workspace0/last-image", "-s", "/p/w.bmp"}));
  EXPECT_EQ(commands[1].arguments[3], "/backdrop/screen0/monitorHDMI-1/workspace1/last-image");
}

// Reads one pixel of the root window. It gives 0 when there is no reply, the same as black, so the
// colours expected below are never black.
uint32_t RootPixel(int x, int y) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  xcb_get_image_reply_t* reply = xcb_get_image_reply(
      connection,
      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, x, y, 1, 1, ~0u), nullptr);
  uint32_t pixel = 0;
  // Reads the pixel as 32 bits and drops the top byte, which holds no colour.
  if (reply) pixel = *reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply)) & 0xFFFFFF;
  // xcb allocates a reply with malloc and leaves it to the caller to free; a null pointer does no
  // harm here.
  std::free(reply);
  xcb_disconnect(connection);
  return pixel;
}

TEST(DesktopWallpaperX11Test, TheRootWindowShowsThePictureStretchedToTheScreen) {
  // A server with no client left resets itself and forgets the background:
  // this connection stays open for the whole test.
  xcb_connection_t* keeper = xcb_connect(nullptr, nullptr);
  QImage picture(4, 2, QImage::Format_RGB32);
  picture.fill(QColor(0x20, 0x40, 0x60));
  picture.setPixel(3, 1, qRgb(0xFF, 0x80, 0x00));
  ASSERT_TRUE(SetRootWindowPicture(picture));
  EXPECT_EQ(RootPixel(1, 1), 0x204060u);
  // The bottom-right quarter of the screen shows the stretched last pixel.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  // Copied before the disconnect, because the screen data belongs to the connection.
  const int width = screen->width_in_pixels;
  const int height = screen->height_in_pixels;
  xcb_disconnect(connection);
  EXPECT_EQ(RootPixel(width - 1, height - 1), 0xFF8000u);
  // A second picture replaces the first.
  picture.fill(QColor(0x01, 0x02, 0x03));
  ASSERT_TRUE(SetRootWindowPicture(picture));
  EXPECT_EQ(RootPixel(width - 1, height - 1), 0x010203u);
  xcb_disconnect(keeper);
}

}  // namespace
}  // namespace ruvo
