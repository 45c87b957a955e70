// An X server of the test's own with the openbox window manager on it, for
// the tests of where windows land once a window manager frames them. The
// server takes the first free display number; DISPLAY names it while the
// object lives, so that the test's own connections go there.
#pragma once

#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/X11TestSession.h"

namespace ruvo::test {

class WindowManagerDisplay {
 public:
  explicit WindowManagerDisplay(int width = 1366, int height = 768) {
    const char* old = std::getenv("DISPLAY");
    if (old) oldDisplay_ = old;
    int numberPipe[2];
    if (pipe(numberPipe) != 0) return;
    // The server writes its display number into the pipe once it listens.
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "/usr/bin/Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen", "0",
        std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
        "-noreset"});
    close(numberPipe[1]);
    const std::optional<std::string> number = ReadLine(numberPipe[0], 30000);
    close(numberPipe[0]);
    if (!number) return;
    name_ = ":" + *number;
    setenv("DISPLAY", name_.c_str(), 1);
    manager_ = std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/openbox"},
                                              std::vector<std::string>{"DISPLAY=" + name_});
    X11TestDisplay x;
    managed_ = x.ok() && WaitFor([&] { return Managed(x); }, 30000);
  }
  ~WindowManagerDisplay() {
    manager_.reset();
    if (server_) {
      // Asked to end, the server removes its socket and lock file.
      server_->Signal(SIGTERM);
      server_->WaitExit(10000);
    }
    if (oldDisplay_) {
      setenv("DISPLAY", oldDisplay_->c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }
  WindowManagerDisplay(const WindowManagerDisplay&) = delete;
  WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

  // True once the window manager runs on the server.
  bool ok() const { return managed_; }
  const std::string& name() const { return name_; }

 private:
  static std::optional<std::string> ReadLine(int fd, int ms) {
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      pollfd ready{fd, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char c = 0;
      if (read(fd, &c, 1) != 1) return std::nullopt;
      if (c == '\n') return line;
      line += c;
    }
    return std::nullopt;
  }

  // A window manager announces itself with _NET_SUPPORTING_WM_CHECK on the root.
  static bool Managed(X11TestDisplay& x) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x.connection(),
        xcb_get_property(x.connection(), 0, x.root(), x.Atom("_NET_SUPPORTING_WM_CHECK"),
                         XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool announced = reply && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    return announced;
  }

  std::optional<std::string> oldDisplay_;
  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ChildProcess> manager_;
  std::string name_;
  bool managed_ = false;
};

}  // namespace ruvo::test
