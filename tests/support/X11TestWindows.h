// Top-level windows that a test creates on the X display of xvfb-run, with
// the caption set as _NET_WM_NAME, as WM_NAME, or both.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace ruvo::test {

class X11TestDisplay {
 public:
  // On the display of that name; nullptr: $DISPLAY's.
  explicit X11TestDisplay(const char* name = nullptr) : connection_(xcb_connect(name, nullptr)) {
    if (xcb_connection_has_error(connection_)) {
      xcb_disconnect(connection_);
      connection_ = nullptr;
      return;
    }
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  }
  ~X11TestDisplay() {
    if (connection_) xcb_disconnect(connection_);
  }
  X11TestDisplay(const X11TestDisplay&) = delete;
  X11TestDisplay& operator=(const X11TestDisplay&) = delete;

  bool ok() const { return connection_ != nullptr; }
  xcb_connection_t* connection() const { return connection_; }
  xcb_window_t root() const { return screen_->root; }

  enum class Name { Both, NetWmOnly, WmOnly };

  // A mapped window with the caption, a child of parent (the first screen's
  // root by default).
  xcb_window_t CreateWindow(const std::string& caption, Name name = Name::Both,
                            xcb_window_t parent = 0, uint16_t width = 200, uint16_t height = 100) {
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, parent ? parent : root(), 10, 10,
                      width, height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0,
                      nullptr);
    if (name != Name::WmOnly) {
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_NAME"),
                          Atom("UTF8_STRING"), 8, static_cast<uint32_t>(caption.size()),
                          caption.data());
    }
    if (name != Name::NetWmOnly) {
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                          XCB_ATOM_STRING, 8, static_cast<uint32_t>(caption.size()),
                          caption.data());
    }
    xcb_map_window(connection_, window);
    Sync();
    return window;
  }

  void Destroy(xcb_window_t window) {
    xcb_destroy_window(connection_, window);
    Sync();
  }

  // The root's children, bottom of the stack first.
  std::vector<xcb_window_t> Stack() {
    std::vector<xcb_window_t> stack;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root()), nullptr);
    if (!tree) return stack;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    // The children lie inside the reply, so they are copied before it is freed.
    stack.assign(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    return stack;
  }

  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
  }

  // From now on, notes the windows that get mapped as children of the root
  // window of any screen.
  void WatchMappedWindows() {
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_)); it.rem;
         xcb_screen_next(&it)) {
      xcb_change_window_attributes(connection_, it.data->root, XCB_CW_EVENT_MASK, &mask);
    }
    MappedWindows();
  }

  // How many windows were mapped since the last call (or the watch began).
  int MappedWindows() {
    Sync();
    int mapped = 0;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) ++mapped;
      std::free(event);
    }
    return mapped;
  }

  // Waits until the server has handled every request sent so far.
  void Sync() {
    // The server handles the requests of one connection in order, so a reply to this one shows
    // that the earlier ones are done.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }

 private:
  xcb_connection_t* connection_;
  xcb_screen_t* screen_ = nullptr;
};

}  // namespace ruvo::test
