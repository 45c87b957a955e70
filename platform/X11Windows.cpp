#include "platform/X11Windows.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ruvo {
namespace {

// Replies and errors of xcb are malloc'ed.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

// Takes a reply, consuming its error too: an error left to the event queue
// would reach Qt's as a warning.
template <typename T>
XcbReply<T> Take(T* reply, xcb_generic_error_t* error) {
  std::free(error);
  return XcbReply<T>(reply);
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  xcb_generic_error_t* error = nullptr;
  auto reply = Take(
      xcb_intern_atom_reply(
          connection,
          xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), &error),
      error);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<xcb_window_t> Roots(xcb_connection_t* connection) {
  std::vector<xcb_window_t> roots;
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
       xcb_screen_next(&it)) {
    roots.push_back(it.data->root);
  }
  return roots;
}

// A property's bytes; nullopt when the window does not carry it.
std::optional<std::string> PropertyText(xcb_connection_t* connection,
                                        xcb_get_property_cookie_t cookie) {
  xcb_generic_error_t* error = nullptr;
  auto reply = Take(xcb_get_property_reply(connection, cookie, &error), error);
  if (!reply || reply->type == XCB_ATOM_NONE) return std::nullopt;
  const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::string(bytes, static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

// The window's parent, or 0 when it has none or does not exist.
xcb_window_t ParentOf(xcb_connection_t* connection, xcb_window_t window, xcb_window_t& root) {
  xcb_generic_error_t* error = nullptr;
  auto tree =
      Take(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), &error), error);
  if (!tree) return 0;
  root = tree->root;
  return tree->parent;
}

// The child of the root window that holds window: its window manager's
// frame, or the window itself when it is not framed.
xcb_window_t FrameOf(xcb_connection_t* connection, xcb_window_t window) {
  for (int depth = 0; depth < 16; ++depth) {
    xcb_window_t root = 0;
    const xcb_window_t parent = ParentOf(connection, window, root);
    if (parent == 0 || parent == root) return window;
    window = parent;
  }
  return window;
}

// Clients of reparenting window managers sit one or two levels below the
// root inside their frames; deeper windows are parts of other windows.
constexpr int kTopLevelDepth = 3;

}  // namespace

void X11DisplayClose::operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }

X11DisplayConnection OpenX11Display(const char* displayName, int* screenNumber) {
  X11DisplayConnection connection(xcb_connect(displayName, screenNumber));
  if (xcb_connection_has_error(connection.get())) connection.reset();
  return connection;
}

xcb_connection_t* ProgramX11Connection() {
  if (qGuiApp) {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
      if (xcb_connection_t* connection = x11->connection()) return connection;
    }
  }
  // Kept for the life of the process.
  static xcb_connection_t* own =
      std::getenv("DISPLAY") ? OpenX11Display(nullptr).release() : nullptr;
  return own;
}

uint32_t FindTopLevelWindow(std::string_view caption) {
  xcb_connection_t* connection = ProgramX11Connection();
  if (!connection) return 0;
  const xcb_atom_t netWmName = InternAtom(connection, "_NET_WM_NAME");
  const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING");
  std::vector<xcb_window_t> level = Roots(connection);
  for (int depth = 0; depth < kTopLevelDepth && !level.empty(); ++depth) {
    // One level at a time, every request sent before the first reply is read.
    std::vector<xcb_query_tree_cookie_t> trees;
    for (xcb_window_t window : level) trees.push_back(xcb_query_tree(connection, window));
    std::vector<xcb_window_t> children;
    for (xcb_query_tree_cookie_t cookie : trees) {
      xcb_generic_error_t* error = nullptr;
      auto tree = Take(xcb_query_tree_reply(connection, cookie, &error), error);
      if (!tree) continue;
      const xcb_window_t* list = xcb_query_tree_children(tree.get());
      // Topmost first, as the stacking order lists them bottom to top.
      for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
        children.push_back(list[i]);
      }
    }
    struct Names {
      xcb_get_property_cookie_t netName, name;
    };
    std::vector<Names> names;
    for (xcb_window_t window : children) {
      names.push_back({xcb_get_property(connection, 0, window, netWmName, utf8, 0, 1024),
                       xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME,
                                        XCB_GET_PROPERTY_TYPE_ANY, 0, 1024)});
    }
    uint32_t found = 0;
    for (size_t i = 0; i < children.size(); ++i) {
      // Every reply is read, so that none is left waiting on the connection.
      std::optional<std::string> name = PropertyText(connection, names[i].netName);
      std::optional<std::string> oldName = PropertyText(connection, names[i].name);
      if (!name) name = std::move(oldName);
      if (!found && name && *name == caption) found = children[i];
    }
    if (found) return found;
    level = std::move(children);
  }
  return 0;
}

bool BringWindowToFront(uint32_t window) {
  xcb_connection_t* connection = ProgramX11Connection();
  if (!connection || !HostWindowExists(window)) return false;
  xcb_window_t root = 0;
  ParentOf(connection, window, root);
  // A window manager activates the window (and restores it when minimised).
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = InternAtom(connection, "_NET_ACTIVE_WINDOW");
  message.data.data32[0] = 2;  // from a pager: a request on the user's behalf
  message.data.data32[1] = XCB_CURRENT_TIME;
  std::free(xcb_request_check(
      connection, xcb_send_event_checked(
                      connection, 0, root,
                      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                      reinterpret_cast<const char*>(&message))));
  // Without a window manager, or one that ignores the request, raise it ourselves.
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  std::free(xcb_request_check(connection,
                              xcb_configure_window_checked(connection, FrameOf(connection, window),
                                                           XCB_CONFIG_WINDOW_STACK_MODE, &above)));
  return true;
}

bool HostWindowExists(uint32_t window) {
  xcb_connection_t* connection = ProgramX11Connection();
  if (!connection || window == 0) return false;
  xcb_generic_error_t* error = nullptr;
  auto attributes = Take(xcb_get_window_attributes_reply(
                             connection, xcb_get_window_attributes(connection, window), &error),
                         error);
  return attributes != nullptr;
}

std::optional<WindowClientSize> HostWindowClientSize(uint32_t window) {
  xcb_connection_t* connection = ProgramX11Connection();
  if (!connection || window == 0) return std::nullopt;
  xcb_generic_error_t* error = nullptr;
  auto geometry =
      Take(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &error), error);
  if (!geometry) return std::nullopt;
  return WindowClientSize{geometry->width, geometry->height};
}

std::optional<WindowClientSize> X11ScreenSize() {
  xcb_connection_t* connection = ProgramX11Connection();
  if (!connection) return std::nullopt;
  return HostWindowClientSize(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root);
}

uint32_t VirtualRootWindow() {
  xcb_connection_t* connection = ProgramX11Connection();
  if (!connection) return 0;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t vroot = InternAtom(connection, "__SWM_VROOT");
  xcb_generic_error_t* error = nullptr;
  auto tree =
      Take(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), &error), error);
  if (!tree || vroot == XCB_ATOM_NONE) return root;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    const std::optional<std::string> value = PropertyText(
        connection, xcb_get_property(connection, 0, children[i], vroot, XCB_ATOM_WINDOW, 0, 1));
    if (value && value->size() == sizeof(xcb_window_t)) {
      xcb_window_t named = 0;
      std::memcpy(&named, value->data(), sizeof named);
      if (named != 0) return named;
    }
  }
  return root;
}

bool EmbedInForeignWindow(QWidget* widget, uint32_t host, Qt::WindowFlags extraFlags) {
  if (!widget || host == 0 || !HostWindowExists(host)) return false;
  QWindow* hostWindow = QWindow::fromWinId(host);
  if (!hostWindow) return false;
  // The widget becomes a native window of its own, then a child of the host.
  const QSize size = widget->size();
  widget->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint | extraFlags);
  widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
  widget->winId();
  widget->windowHandle()->setParent(hostWindow);
  // The server refuses a host that cannot hold the window and leaves it a
  // top-level one, which must not be shown.
  xcb_window_t root = 0;
  if (ParentOf(ProgramX11Connection(), static_cast<xcb_window_t>(widget->winId()), root) != host) {
    return false;
  }
  widget->setGeometry(QRect(QPoint(0, 0), size));
  widget->show();
  return true;
}

bool ClaimScreenSelection(std::string_view prefix) {
  // The connections of the claims held, each kept open for the life of the
  // process: closing one gives its selection back.
  static std::map<std::string, X11DisplayConnection, std::less<>> held;
  int screenNumber = 0;
  X11DisplayConnection connection = OpenX11Display(nullptr, &screenNumber);
  if (!connection) return true;
  xcb_connection_t* c = connection.get();
  const std::vector<xcb_window_t> roots = Roots(c);
  if (screenNumber < 0 || static_cast<size_t>(screenNumber) >= roots.size()) return true;
  const std::string name = std::string(prefix) + "_S" + std::to_string(screenNumber);
  if (held.contains(name)) return true;
  const xcb_atom_t selection = InternAtom(c, name.c_str());
  if (selection == XCB_ATOM_NONE) return true;
  // The selection's owner: a window of this connection that is never shown.
  const xcb_window_t owner = xcb_generate_id(c);
  xcb_create_window(c, 0, owner, roots[static_cast<size_t>(screenNumber)], -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const auto ownerNow = [c, selection] {
    xcb_generic_error_t* error = nullptr;
    auto reply = Take(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), &error), error);
    return reply ? reply->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
  };
  xcb_grab_server(c);
  if (ownerNow() == XCB_WINDOW_NONE) {
    xcb_set_selection_owner(c, owner, selection, XCB_CURRENT_TIME);
  }
  const bool claimed = ownerNow() == owner;
  xcb_ungrab_server(c);
  xcb_flush(c);
  if (claimed) held.emplace(name, std::move(connection));
  return claimed;
}

}  // namespace ruvo
