// Sets the desktop wallpaper: the picture becomes the background of the X
// root window (what plain X servers and most window managers show) and,
// where the running desktop keeps its own background setting (GNOME and its
// relatives, Cinnamon, MATE, Xfce), that setting is pointed at the picture's
// file too. The desktop's tools are run as programs with argument lists,
// never through a shell.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace ruvo {

// image is shown on the root window (stretched to the X screen); filePath is
// the saved copy of it that the desktop settings refer to. True when the root
// window was set.
bool SetDesktopWallpaper(const QImage& image, const QString& filePath);

// Puts image (stretched to the screen) as the X root window's background
// and publishes it as _XROOTPMAP_ID / ESETROOT_PMAP_ID. False without an X
// server or with a display format it cannot fill.
bool SetRootWindowPicture(const QImage& image);

struct DesktopCommand {
  QString program;
  QStringList arguments;
};

// The setting commands for the desktops named in currentDesktop (the
// colon-separated XDG_CURRENT_DESKTOP) that keep their background in
// gsettings; Xfce is handled by XfceWallpaperCommands.
std::vector<DesktopCommand> GSettingsWallpaperCommands(const QString& currentDesktop,
                                                       const QString& filePath);

// Xfce keeps one "last-image" property per monitor and workspace: one
// xfconf-query command for each such property in the listed properties.
std::vector<DesktopCommand> XfceWallpaperCommands(const QStringList& properties,
                                                  const QString& filePath);

}  // namespace ruvo
