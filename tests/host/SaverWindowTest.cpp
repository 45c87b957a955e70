// The saver window in the process, on Qt's offscreen platform: where it goes
// with one or two monitors (a two-screen layout from the platform's
// configuration file), where the frame is drawn in it, and the system
// messages that end a run or a host preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <memory>
#include <string>

#include "engine/FramePresentation.h"
#include "engine/RenderSurfaceSetup.h"
#include "host/SaverMessages.h"
#include "host/SaverWindow.h"
#include "host/Startup.h"
#include "services/RunState.h"
#include "services/SaverPlacement.h"
#include "tests/engine/FakeRuvoLibrary.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"

namespace ruvo {
namespace {

// A Qt application on the offscreen platform with the screens given as
// JSON objects (the platform makes the first name in sorting order the
// primary one), and the run state that the start-up takes from them.
class OffscreenScreens {
 public:
  explicit OffscreenScreens(const std::string& screens) {
    const auto config = folder_.path() / "screens.json";
    test::WriteWhole(config, "{\"screens\": [" + screens + "]}");
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str());
    app_ = std::make_unique<QApplication>(argc_, argv_);
    Monitors() = MonitorListRecord{};
    EnumerateMonitors();
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    RecordScreenMetrics(96, 96, primary.width(), primary.height());
  }

 private:
  test::TempFolder folder_;
  int argc_ = 1;
  char name_[16] = "saver_window";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

std::string Screen(const char* name, int x, int y, int width, int height) {
  return "{\"name\": \"" + std::string(name) + "\", \"x\": " + std::to_string(x) +
         ", \"y\": " + std::to_string(y) + ", \"width\": " + std::to_string(width) +
         ", \"height\": " + std::to_string(height) +
         ", \"logicalDpiX\": 96, \"logicalDpiY\": 96, \"dpr\": 1}";
}

TEST(SaverPlacement, TheWindowCoversEveryMonitorOrThePrimaryAlone) {
  struct Case {
    const char* what;
    std::string screens;
    int16_t multiMonitor;
    QRect placement;  // relative to the primary monitor
    bool maximised;
  };
  const std::string primary = Screen("0-primary", 0, 0, 1280, 1024);
  const Case cases[] = {
      {"one monitor", primary, 0, QRect(0, 0, 1280, 1024), true},
      {"a second monitor to the right", primary + "," + Screen("1-right", 1280, 0, 1280, 1024), 0,
       QRect(0, 0, 2560, 1024), false},
      {"extra monitors left black", primary + "," + Screen("1-right", 1280, 0, 1280, 1024), 1,
       QRect(0, 0, 2560, 1024), false},
      {"the primary monitor alone", primary + "," + Screen("1-right", 1280, 0, 1280, 1024), 2,
       QRect(0, 0, 1280, 1024), true},
      {"a monitor left of and above the primary",
       Screen("0-primary", 1024, 300, 1280, 1024) + "," + Screen("1-left", 0, 0, 1024, 768), 0,
       QRect(-1024, -300, 2304, 1324), false},
  };
  for (const Case& c : cases) {
    OffscreenScreens screens(c.screens);
    MultiMonitor() = c.multiMonitor;
    const SaverPlacement placement = SaverWindowPlacement();
    EXPECT_EQ(placement.rect, c.placement) << c.what;
    EXPECT_EQ(placement.maximised, c.maximised) << c.what;
  }
  MultiMonitor() = 0;
}

TEST(SaverPlacement, TheFrameIsDrawnOnEveryMonitorInsideTheWindow) {
  // The primary monitor right of the second one: the window starts at the
  // second monitor's corner and the primary's frame lies 1024 pixels in.
  OffscreenScreens screens(Screen("0-primary", 1024, 0, 1280, 1024) + "," +
                           Screen("1-left", 0, 0, 1024, 768));
  test::TempConfigHome config;
  test::FakeRuvoLibrary::Instance().Install();
  DisplayMode() = kDisplayModeFullScreen;
  SaverWindow saver;
  const SaverPlacement placement = SaverWindowPlacement();
  saver.setGeometry(
      placement.rect.translated(QGuiApplication::primaryScreen()->geometry().topLeft()));
  saver.show();
  EXPECT_EQ(saver.geometry(), QRect(0, 0, 2304, 1024));
  LoadDisplayProps(saver.picScreen(), false, 1.0f);
  zDX8_BlendBlit_Surface(-1, -1);
  ASSERT_EQ(saver.Parts().size(), 2u);
  EXPECT_EQ(saver.Parts()[0].destination, QRect(1024, 0, 1280, 1024));  // the primary
  EXPECT_EQ(saver.Parts()[1].destination, QRect(0, 0, 1024, 768));
  SetRuvoLibraryForTesting(nullptr);
}

TEST(SaverMessages, TheEndingMessages) {
  struct Case {
    int32_t message, wordParam;
    bool ends;
  };
  const Case cases[] = {
      {kMsgDestroy, 0, true},
      {kMsgDestroy, 99, true},
      {kMsgSysCommand, 61808, true},
      {kMsgSysCommand, 61760, false},  // the screen-saver command
      {kMsgSysCommand, 61536, false},  // close
      {kMsgPowerBroadcast, 4, true},
      {kMsgPowerBroadcast, 5, true},
      {kMsgPowerBroadcast, 7, false},  // resuming
      {16, 0, false},                  // a close message
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsEndingMessage(c.message, c.wordParam), c.ends) << c.message << " " << c.wordParam;
  }
}

class SaverMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
    StopFlag() = false;
  }
  void TearDown() override { app_.reset(); }

  test::TempConfigHome config_;
  int argc_ = 1;
  char name_[16] = "saver_messages";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

TEST_F(SaverMessagesTest, InTheFullScreenRunTheyEndItThroughTheUnload) {
  DisplayMode() = kDisplayModeFullScreen;
  SaverWindow saver;
  saver.show();
  SubclassSaverWindow(&saver, true);
  SaverWindow other;
  // Other messages, and messages for another window, are passed on.
  EXPECT_FALSE(SaverWndProc(&saver, kMsgSysCommand, 61760));
  EXPECT_FALSE(SaverWndProc(&other, kMsgPowerBroadcast, kPowerSuspend));
  EXPECT_FALSE(saver.Unloaded());

  EXPECT_TRUE(SaverWndProc(&saver, kMsgPowerBroadcast, kPowerSuspend));
  EXPECT_TRUE(saver.Unloaded());
  EXPECT_TRUE(StopFlag());
  EXPECT_FALSE(saver.isVisible());
  // The unload took the handler off.
  EXPECT_FALSE(SaverWndProc(&saver, kMsgDestroy, 0));
}

TEST_F(SaverMessagesTest, InTheHostPreviewTheySetTheStopFlag) {
  DisplayMode() = kDisplayModeHostPreview;
  QWidget preview;
  QWidget picture(&preview);
  SubclassSaverWindow(&preview, true);
  SubclassPreviewPicture(&picture, &preview, true);
  EXPECT_FALSE(PreviewWndProc(&picture, kMsgSysCommand, 61536));
  EXPECT_FALSE(StopFlag());
  EXPECT_TRUE(SaverWndProc(&preview, kMsgSysCommand, kSysCommandMonitorPower));
  EXPECT_TRUE(StopFlag());

  StopFlag() = false;
  EXPECT_TRUE(PreviewWndProc(&picture, kMsgPowerBroadcast, kPowerStandby));
  EXPECT_TRUE(StopFlag());
  EXPECT_EQ(picture.parentWidget(), &preview);  // back home
  SubclassPreviewPicture(&picture, &preview, false);
  SubclassSaverWindow(&preview, false);
  StopFlag() = false;
  EXPECT_FALSE(PreviewWndProc(&picture, kMsgDestroy, 0));
  EXPECT_FALSE(StopFlag());
}

}  // namespace
}  // namespace ruvo
