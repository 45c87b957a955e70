// The file chooser under a window manager, on an X server of the test's own:
// however often it is opened and closed, it comes back where it was.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QTest>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/FileChooser.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"
#include "tests/support/WindowManagerDisplay.h"

namespace ruvo {
namespace {

// Where the window's inside lies on the screen, as the X server has it.
QPoint ShownAt(test::X11TestDisplay& x, const QWidget& window) {
  xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
      x.connection(),
      xcb_translate_coordinates(x.connection(), static_cast<xcb_window_t>(window.winId()), x.root(),
                                0, 0),
      nullptr);
  if (!place) return {-1, -1};
  const QPoint at(place->dst_x, place->dst_y);
  std::free(place);
  return at;
}

class FileChooserPlacementTest : public ::testing::Test {
 protected:
  // The application connects to the server of the window manager, which
  // therefore stays until the program ends.
  static void SetUpTestSuite() {
    display_ = new test::WindowManagerDisplay();
    if (display_->ok()) test::TestApplication();
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(display_->ok()) << "needs Xvfb and openbox";
    RecordScreenMetrics(96, 96, 1366, 768);
  }

  test::TempConfigHome config_;
  static test::WindowManagerDisplay* display_;
};

test::WindowManagerDisplay* FileChooserPlacementTest::display_ = nullptr;

TEST_F(FileChooserPlacementTest, OpenedAndClosedAgainAndAgainItStaysWhereItWas) {
  test::X11TestDisplay x;
  ASSERT_TRUE(x.ok());
  struct Caller {
    bool open;
    const char* title;
    std::string_view types;
    const char* extension;
  };
  // Open Template, Save Template As and the sound dialog's file button.
  const Caller callers[] = {
      {true, "Select Template to Open", "Zarurovev Templates (*.fwx)|*.fwx|", "FWX"},
      {false, "Enter or Select Template to Save", "Zarurovev Templates (*.fwx)|*.fwx|", "FWX"},
      {true, "Select Special Effects Audio File", kWaveFileTypes, "wav"}};
  std::optional<QPoint> first;
  std::string firstStored;
  for (const Caller& caller : callers) {
    for (int opening = 0; opening < 3; ++opening) {
      FileChooser chooser;
      chooser.FormLet(caller.open, false, caller.title, std::string(caller.types),
                      caller.extension);
      chooser.show();
      // Framed by the window manager, and where the program sees it.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            return chooser.frameGeometry().top() < chooser.geometry().top() &&
                   ShownAt(x, chooser) == chooser.geometry().topLeft();
          },
          30000))
          << caller.title << " " << opening;
      const QPoint at = ShownAt(x, chooser);
      chooser.reject();
      const std::string stored = ReadSettingRaw("General\\Template", "WindowSize", "");
      if (!first) {
        first = at;
        firstStored = stored;
        continue;
      }
      EXPECT_EQ(at, *first) << caller.title << " " << opening;
      EXPECT_EQ(stored, firstStored) << caller.title << " " << opening;
    }
  }
}

}  // namespace
}  // namespace ruvo

// Readable places in test failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QPoint& point, std::ostream* out) {
  *out << point.x() << ", " << point.y();
}
QT_END_NAMESPACE
