// Windows of any program on the X display, known by their X11 window ids:
// find a top-level one by its caption, bring it to the front, ask whether
// it still exists and how large its client area is, find the virtual root,
// and place a widget of ours inside such a window; and the claim on the X
// screen by which only one process at a time takes a role.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

struct xcb_connection_t;

namespace ruvo {

struct X11DisplayClose {
  void operator()(xcb_connection_t* connection) const;
};
using X11DisplayConnection = std::unique_ptr<xcb_connection_t, X11DisplayClose>;

// A connection of its own to the X display of that name (as in $DISPLAY;
// nullptr: $DISPLAY's); null when no X server answers there. Keep it until the next connection
// to the display is open: a server that resets when its last client leaves
// (Xvfb does) would otherwise refuse that one while it resets. screenNumber,
// when given, receives the number of the screen the name chooses.
X11DisplayConnection OpenX11Display(const char* displayName, int* screenNumber = nullptr);

// The program's X connection: Qt's on the xcb platform, otherwise one of our
// own to $DISPLAY, opened at the first call. Null without an X display.
xcb_connection_t* ProgramX11Connection();

// The first top-level window whose caption (_NET_WM_NAME, or WM_NAME when
// that is not set) is exactly caption, hidden windows included; 0 when there
// is none. Windows inside a window manager's frames count as top-level.
uint32_t FindTopLevelWindow(std::string_view caption);

// Asks the window manager to activate the window (_NET_ACTIVE_WINDOW) and
// raises its frame above its siblings. False when the window does not exist.
bool BringWindowToFront(uint32_t window);

// True while the window exists; false for 0 and without an X display.
bool HostWindowExists(uint32_t window);

struct WindowClientSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The size of the window's client area in pixels; empty when it cannot be learnt.
std::optional<WindowClientSize> HostWindowClientSize(uint32_t window);

// The size of the X screen in pixels: its root window, which every monitor
// lies in, so no window shows more of itself than this. Empty without an X
// display.
std::optional<WindowClientSize> X11ScreenSize();

// The window that a show "on the root window" draws into: the virtual root
// that a screen-saver host or a desktop puts over the root (a child of the
// root window whose __SWM_VROOT property names it), else the first screen's
// root window. 0 without an X display.
uint32_t VirtualRootWindow();

// Makes widget a native child window of the foreign window host, at the
// host's top-left corner and of the widget's present size, and shows it
// without activating it; extraFlags join the frameless window's flags.
// False when host does not exist (the widget left as it was) or cannot hold
// it, as an input-only window or a window of another X screen cannot (the
// widget left a hidden window of its own).
bool EmbedInForeignWindow(QWidget* widget, uint32_t host, Qt::WindowFlags extraFlags = {});

// Claims the selection named prefix + "_S" + the number of $DISPLAY's
// screen for the life of the process, on a connection of its own, as window
// managers hold WM_S0: the server gives a selection to one client at a time
// and takes it back the moment that client goes, however it ends. True when
// this process holds it now, or there is no X display to claim it on; false
// while another process holds it. Of two processes that claim it at the
// same instant, one gets it: the test and the taking are made under a grab
// of the server.
bool ClaimScreenSelection(std::string_view prefix);

}  // namespace ruvo
