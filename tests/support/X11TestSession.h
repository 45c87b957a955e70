// Helpers for the tests that drive the program on the X server of xvfb-run,
// beside the windows of tests/support/X11TestWindows.h: windows found by
// caption, their geometry, stacking and pixels, the program run as a child
// process, input sent with xdotool, and an X server of a test's own.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/X11TestWindows.h"

extern char** environ;

namespace ruvo::test {

struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowGeometry&) const = default;
};

inline std::vector<xcb_window_t> Children(X11TestDisplay& x, xcb_window_t window) {
  std::vector<xcb_window_t> result;
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(x.connection(), xcb_query_tree(x.connection(), window), nullptr);
  if (!tree) return result;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  result.assign(children, children + xcb_query_tree_children_length(tree));
  std::free(tree);
  return result;  // bottom of the stacking order first
}

inline std::string Caption(X11TestDisplay& x, xcb_window_t window) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(x.connection(),
                             xcb_get_property(x.connection(), 0, window, XCB_ATOM_WM_NAME,
                                              XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                             nullptr);
  if (!reply) return {};
  std::string caption(static_cast<const char*>(xcb_get_property_value(reply)),
                      xcb_get_property_value_length(reply));
  std::free(reply);
  return caption;
}

inline bool Viewable(X11TestDisplay& x, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
      x.connection(), xcb_get_window_attributes(x.connection(), window), nullptr);
  const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  return viewable;
}

// The viewable top-level windows with exactly this caption.
inline std::vector<xcb_window_t> FindByCaption(X11TestDisplay& x, const std::string& caption) {
  std::vector<xcb_window_t> found;
  for (xcb_window_t w : Children(x, x.root())) {
    if (Viewable(x, w) && Caption(x, w) == caption) found.push_back(w);
  }
  return found;
}

// The highest viewable child of the root window.
inline xcb_window_t TopmostViewable(X11TestDisplay& x) {
  const std::vector<xcb_window_t> children = Children(x, x.root());
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Viewable(x, *it)) return *it;
  }
  return 0;
}

// Position relative to the parent window and size.
inline WindowGeometry Geometry(X11TestDisplay& x, xcb_window_t window) {
  WindowGeometry g;
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(x.connection(), xcb_get_geometry(x.connection(), window), nullptr);
  if (!geometry) return g;
  g = {geometry->x, geometry->y, geometry->width, geometry->height};
  std::free(geometry);
  return g;
}

inline int ScreenWidth(X11TestDisplay& x) {
  return xcb_setup_roots_iterator(xcb_get_setup(x.connection())).data->width_in_pixels;
}
inline int ScreenHeight(X11TestDisplay& x) {
  return xcb_setup_roots_iterator(xcb_get_setup(x.connection())).data->height_in_pixels;
}

// The pixels of a rectangle of the window as the server holds them.
inline std::vector<uint8_t> Grab(X11TestDisplay& x, xcb_window_t window, int left, int top,
                                 int width, int height) {
  std::vector<uint8_t> pixels;
  xcb_get_image_reply_t* image =
      xcb_get_image_reply(x.connection(),
                          xcb_get_image(x.connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, left,
                                        top, width, height, ~0u),
                          nullptr);
  if (!image) return pixels;
  const uint8_t* data = xcb_get_image_data(image);
  pixels.assign(data, data + xcb_get_image_data_length(image));
  std::free(image);
  return pixels;
}

// The number of bytes that are not 0 (black).
inline size_t LitBytes(const std::vector<uint8_t>& pixels) {
  size_t lit = 0;
  for (uint8_t b : pixels) lit += b != 0;
  return lit;
}

// Polls until done() or the time is up; true when done.
inline bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The one window with that caption once it is shown; 0 when none appeared.
inline xcb_window_t WaitForWindowByCaption(X11TestDisplay& x, const std::string& caption) {
  xcb_window_t window = 0;
  WaitFor([&] {
    const auto found = FindByCaption(x, caption);
    if (found.size() == 1) window = found.front();
    return window != 0;
  });
  return window;
}

// Waits until a rectangle of the window at its top-left corner shows a
// running show: some pixels lit, and changing from one look to the next.
inline bool ShowsRunningShow(X11TestDisplay& x, xcb_window_t window, int width, int height) {
  std::vector<uint8_t> first;
  return WaitFor([&] {
    std::vector<uint8_t> now = Grab(x, window, 0, 0, width, height);
    const bool drawing = !first.empty() && LitBytes(now) > 0 && now != first;
    first = std::move(now);
    return drawing;
  });
}

// The environment entries ("NAME=value") with the given ones in place of
// those of the same name.
inline std::vector<std::string> ReplacedBy(const std::vector<std::string>& entries,
                                           const std::vector<std::string>& given) {
  std::vector<std::string> replaced;
  for (const std::string& entry : entries) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool isGiven = false;
    for (const std::string& g : given) isGiven |= g.rfind(name, 0) == 0;
    if (!isGiven) replaced.push_back(entry);
  }
  replaced.insert(replaced.end(), given.begin(), given.end());
  return replaced;
}

// A child process started with arguments (the program's path first), extra
// environment entries and a working folder. Killed when still running at
// the end of the test, and ended when the test process dies.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& env = {}, const std::string& folder = {}) {
    // The given entries replace inherited ones of the same name.
    std::vector<std::string> inherited;
    for (char** e = environ; *e; ++e) inherited.emplace_back(*e);
    const std::vector<std::string> environment = ReplacedBy(inherited, env);
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t test = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      // A test that dies takes its child along: a child left running (an X
      // server, a window manager) would hold the test's output open, and
      // CTest would wait for it without end.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != test) _exit(125);
      if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
  }
  ~ChildProcess() {
    if (Running()) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Running() {
    if (pid_ <= 0 || exitStatus_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      endingSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      return false;
    }
    return true;
  }

  // Sends the process a signal.
  void Signal(int signal) {
    if (Running()) kill(pid_, signal);
  }

  // The exit status once the process has ended within ms (128 + the signal's
  // number when a signal ended it, as a shell says); nullopt otherwise.
  std::optional<int> WaitExit(int ms) {
    WaitFor([&] { return !Running(); }, ms);
    return exitStatus_;
  }

  // The signal that ended the process once it has ended within ms, 0 when it
  // exited by itself; nullopt while it runs.
  std::optional<int> WaitEndingSignal(int ms) {
    WaitFor([&] { return !Running(); }, ms);
    return endingSignal_;
  }

  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> exitStatus_;
  std::optional<int> endingSignal_;
};

// An X server of the test's own (Xvfb), for screens unlike xvfb-run's: its
// screens given as Xvfb's arguments ({"-screen", "0", "800x600x8"}), on a
// display number it finds free itself. SIGTERM ends it, so it leaves no
// socket or lock file behind.
class OwnXServer {
 public:
  explicit OwnXServer(const std::vector<std::string>& screens) {
    // Xvfb writes its display number into the pipe once it is ready.
    int ready[2];
    if (pipe(ready) != 0) return;
    std::vector<std::string> command{"/usr/bin/Xvfb", "-displayfd", std::to_string(ready[1]),
                                     "-nolisten",     "tcp",        "-noreset"};
    command.insert(command.end(), screens.begin(), screens.end());
    server_ = std::make_unique<ChildProcess>(command);
    close(ready[1]);
    std::string number;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      pollfd wait{ready[0], POLLIN, 0};
      char c = 0;
      if (poll(&wait, 1, 100) == 1 && read(ready[0], &c, 1) == 1) {
        if (c == '\n') {
          name_ = ":" + number;
          break;
        }
        number += c;
      } else if (!server_->Running()) {
        break;
      }
    }
    close(ready[0]);
  }
  ~OwnXServer() {
    if (!server_) return;
    server_->Signal(SIGTERM);
    server_->WaitExit(10000);
  }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  bool ok() const { return !name_.empty(); }
  // Its display name, as in DISPLAY (":93").
  const std::string& name() const { return name_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
};

// The full-screen saver window's caption.
inline constexpr const char* kSaverCaption = "RADU:Ruvo Zarurovev 3.2";

// The program at path with the arguments, on the X server, in folder, with
// the extra environment entries (which may replace the Qt platform and the
// desktop given here).
inline std::unique_ptr<ChildProcess> StartProgram(const std::string& path,
                                                  const std::vector<std::string>& arguments,
                                                  const std::string& folder,
                                                  const std::vector<std::string>& env = {}) {
  std::vector<std::string> command{path};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return std::make_unique<ChildProcess>(
      command, ReplacedBy({"QT_QPA_PLATFORM=xcb", "XDG_CURRENT_DESKTOP="}, env), folder);
}

// xdotool with the arguments (key, mousemove, click ...); its exit status.
inline int Xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"/usr/bin/xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ChildProcess child(command);
  return child.WaitExit(10000).value_or(-1);
}

}  // namespace ruvo::test
