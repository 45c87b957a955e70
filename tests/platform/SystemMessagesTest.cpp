// The sources of the system messages that end a saver run: the destruction
// of a foreign X11 window and logind's announcement of a suspend.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "platform/PowerEvents.h"
#include "platform/X11DestroyWatch.h"
#include "tests/support/FakeLogind.h"

namespace ruvo {
namespace {

// Pumps events until done() or the time (ms) has passed.
template <typename Done>
bool PumpUntil(Done done, int ms = 2000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return done();
}

class SystemMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "system_messages_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }
  std::unique_ptr<QGuiApplication> app_;
};

TEST_F(SystemMessages, ADestroyedForeignWindowIsReported) {
  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(other));
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
  const xcb_window_t window = xcb_generate_id(other);
  xcb_create_window(other, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 100, 80, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  xcb_map_window(other, window);
  // A round trip: the window exists before the watch starts.
  std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));

  int calls = 0;
  X11DestroyWatch watch(window, [&] { ++calls; });
  ASSERT_TRUE(watch.Watching());
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_EQ(calls, 0);  // nothing while the window lives

  xcb_destroy_window(other, window);
  xcb_flush(other);
  EXPECT_TRUE(PumpUntil([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  xcb_disconnect(other);
}

TEST_F(SystemMessages, AMissingWindowIsNotWatched) {
  X11DestroyWatch watch(0x7FFFFF0, [] {});
  EXPECT_FALSE(watch.Watching());
  X11DestroyWatch none(0, [] {});
  EXPECT_FALSE(none.Watching());
}

TEST_F(SystemMessages, PrepareForSleepAnnouncesASuspend) {
  test::FakeLogind logind;
  ASSERT_TRUE(logind.ok());
  {
    QDBusConnection listenerBus = QDBusConnection::connectToBus(logind.address(), "listener");
    ASSERT_TRUE(listenerBus.isConnected());
    int suspends = 0;
    PowerEvents power(listenerBus, [&] { ++suspends; });
    ASSERT_TRUE(power.Listening());
    ASSERT_TRUE(logind.AnnounceSleep(false));  // waking up is no reason to end
    ASSERT_TRUE(logind.AnnounceSleep(true));
    EXPECT_TRUE(PumpUntil([&] { return suspends > 0; }));
    PumpUntil([] { return false; }, 200);  // no second call follows
    EXPECT_EQ(suspends, 1);
  }
  QDBusConnection::disconnectFromBus("listener");
}

TEST_F(SystemMessages, NoBusMeansNoListening) {
  PowerEvents power(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "nobus"), [] {});
  EXPECT_FALSE(power.Listening());
}

}  // namespace
}  // namespace ruvo
