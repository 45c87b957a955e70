// The program on a screen whose device pixel ratio is above 1, on the X
// server of xvfb-run: QT_SCALE_FACTOR of the test's environment (2, and 1.5
// in a second run) scales every window of ours, as a desktop at 200 % or
// 150 % does. Shows draw at the screen's device pixels, the resolution
// list and the diagnostics count them, and windows and their controls keep
// their design size in logical pixels.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/Twips.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/DisplaySettings.h"
#include "engine/FramePresentation.h"
#include "engine/FrameView.h"
#include "engine/RenderSurfaceSetup.h"
#include "engine/ScreenMessage.h"
#include "host/Startup.h"
#include "info/SystemDiagWindow.h"
#include "platform/ScreenPixels.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/dialogs/ProgramWindows.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestApplication.h"
#include "tests/support/X11TestSession.h"

namespace ruvo {
namespace {

// How many neighbouring columns (0 and 1, 2 and 3, ...) of a picture of
// 32-bit pixels are lit, and how many of those are copies of each other, as
// every pair is when a frame of half the size is doubled pixel by pixel.
struct ColumnPairs {
  int lit = 0;
  int copies = 0;
};
ColumnPairs NeighbourColumns(const std::vector<uint8_t>& pixels, int width, int height) {
  ColumnPairs pairs;
  if (pixels.size() < static_cast<size_t>(width) * height * 4) return pairs;
  const auto* words = reinterpret_cast<const uint32_t*>(pixels.data());
  for (int x = 0; x + 1 < width; x += 2) {
    bool lit = false;
    bool copy = true;
    for (int y = 0; y < height; ++y) {
      const uint32_t a = words[y * width + x] & 0xFFFFFF;
      const uint32_t b = words[y * width + x + 1] & 0xFFFFFF;
      lit = lit || a != 0 || b != 0;
      copy = copy && a == b;
    }
    pairs.lit += lit;
    pairs.copies += lit && copy;
  }
  return pairs;
}

// The window comes to show a running show drawn at device pixels: enough
// of it is lit, and at most a few of its lit column pairs are copies (the
// dim edges of a trail may be). Before its first frame a loaded machine may
// show the window's plain background, every pair a copy, so the picture is
// grabbed again until the show is there; a show drawn at half the pixels
// and doubled never gets there.
void ExpectDrawnAtDevicePixels(test::X11TestDisplay& display, xcb_window_t window, int width,
                               int height) {
  ColumnPairs pairs;
  test::WaitFor(
      [&] {
        pairs = NeighbourColumns(test::Grab(display, window, 0, 0, width, height), width, height);
        return pairs.lit >= width / 16 && pairs.copies * 4 < pairs.lit;
      },
      20000);
  EXPECT_GE(pairs.lit, width / 16) << pairs.lit << " lit column pairs";
  EXPECT_LT(pairs.copies * 4, pairs.lit) << pairs.copies << " of " << pairs.lit << " are copies";
}

// A hue wheel's picture has a pixel for each device pixel of the screen,
// and the screen shows it so: the window's pixels where the wheel stands
// are the picture's, at most a device pixel off for the rounding of its
// place.
void ExpectWheelAtDevicePixels(test::X11TestDisplay& display, const QLabel& wheel, double ratio) {
  const QPixmap pixmap = wheel.pixmap();
  const QSize device(DevicePixelsOf(wheel.width(), ratio), DevicePixelsOf(wheel.height(), ratio));
  ASSERT_EQ(pixmap.size(), device) << "drawn at " << pixmap.width() << " x " << pixmap.height();
  const QImage picture = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
  const QWidget* window = wheel.window();
  const QPoint at = (QPointF(wheel.mapTo(window, QPoint())) * ratio).toPoint();
  const int w = device.width() + 2;
  const int h = device.height() + 2;
  auto shownAt = [&](const std::vector<uint8_t>& grabbed, int dx, int dy) {
    const auto* words = reinterpret_cast<const uint32_t*>(grabbed.data());
    for (int y = 0; y < device.height(); ++y) {
      for (int x = 0; x < device.width(); ++x) {
        if ((words[(y + dy) * w + x + dx] & 0xFFFFFF) != (picture.pixel(x, y) & 0xFFFFFF)) {
          return false;
        }
      }
    }
    return true;
  };
  const bool shown = test::WaitFor([&] {
    QCoreApplication::processEvents();
    const std::vector<uint8_t> grabbed = test::Grab(
        display, static_cast<xcb_window_t>(window->winId()), at.x() - 1, at.y() - 1, w, h);
    if (grabbed.size() < static_cast<size_t>(w) * h * 4) return false;
    for (int dy = 0; dy <= 2; ++dy) {
      for (int dx = 0; dx <= 2; ++dx) {
        if (shownAt(grabbed, dx, dy)) return true;
      }
    }
    return false;
  });
  EXPECT_TRUE(shown) << wheel.window()->objectName().toStdString();
}

class HighDpi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }
  void SetUp() override {
    ASSERT_TRUE(display_.ok()) << "needs the X server of xvfb-run";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    primary_ = QGuiApplication::primaryScreen();
    ASSERT_NE(primary_, nullptr);
    ratio_ = primary_->devicePixelRatio();
    ASSERT_GT(ratio_, 1.0) << "needs QT_SCALE_FACTOR above 1";
    device_ = QSize(test::ScreenWidth(display_), test::ScreenHeight(display_));
  }

  // Main's start: the screen, the resolution list, the first-use render
  // size; the road itself does nothing.
  static void Start() {
    StartupRoads roads;
    roads.windowExists = [](std::string_view) { return false; };
    roads.showProperties = [] { return 0; };
    Main("/c", roads);
  }

  std::unique_ptr<test::ChildProcess> StartProgram(const std::vector<std::string>& arguments) {
    return test::StartProgram(ZARUROVEV_PATH, arguments, folder_.path().string());
  }

  test::X11TestDisplay display_;
  test::TempConfigHome home_;
  test::TempFolder folder_;
  QScreen* primary_ = nullptr;
  double ratio_ = 1;
  QSize device_;  // the X screen's pixels
};

TEST_F(HighDpi, TheScreenIsCountedInDevicePixelsAndTwipsInLogicalOnes) {
  Start();
  const ScreenMetricsRecord& metrics = ScreenMetrics();
  EXPECT_EQ(metrics.ScreenWidthPx, device_.width());
  EXPECT_EQ(metrics.ScreenHeightPx, device_.height());
  const QSize logical = primary_->geometry().size();
  EXPECT_EQ(metrics.ScreenWidthLogical, logical.width());
  EXPECT_EQ(metrics.ScreenHeightLogical, logical.height());
  EXPECT_EQ(metrics.TwipsPerPixelX, 15);
  EXPECT_EQ(metrics.ScreenWidthTwips, logical.width() * 15);
  // The first use stores the screen's pixels as the render size.
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinWidth", 0), device_.width());
  EXPECT_EQ(ReadSettingLong("DirectX", "DX_WinHeight", 0), device_.height());

  // The dialog's resolution list tops at the screen's pixels and shows them.
  WriteSetting("General", "ResetSettings", 1);
  WriteSetting("General", "AnimationType", 0);
  PropertiesDialog dialog;
  dialog.Load();
  auto* list = dialog.findChild<QComboBox*>("cboResolution");
  ASSERT_NE(list, nullptr);
  const QString screenItem = QString("%1 * %2").arg(device_.width()).arg(device_.height());
  EXPECT_EQ(list->itemText(list->count() - 1), screenItem);
  EXPECT_EQ(list->currentText(), screenItem);
  // Its controls keep their design size: twips in logical pixels.
  auto* accept = dialog.findChild<QPushButton*>("cmdAccept");
  ASSERT_NE(accept, nullptr);
  EXPECT_EQ(accept->height(), PixelsFromTwipsY(360));

  // The diagnostics show the screen in twips of logical pixels and in its pixels.
  SystemDiagWindow diagnostics;
  diagnostics.Load();
  EXPECT_EQ(diagnostics.BoxText(0), QString::number(logical.width() * 15));
  EXPECT_EQ(diagnostics.BoxText(9), QString::number(device_.width()));
  EXPECT_EQ(diagnostics.BoxText(10), QString::number(device_.height()));
  EXPECT_TRUE(
      diagnostics.BoxText(32).startsWith(QString("Primary Monitor:        Width=%1  Height=%2")
                                             .arg(device_.width())
                                             .arg(device_.height())));
}

TEST_F(HighDpi, APreviewPictureGetsOneFramePixelOnEachDevicePixel) {
  Start();
  DisplayMode() = kDisplayModeDialog;
  FrameView picture;
  picture.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  picture.setGeometry(20, 20, 159, 101);
  picture.show();
  ASSERT_TRUE(test::WaitFor([&] {
    QCoreApplication::processEvents();
    return picture.windowHandle() && picture.windowHandle()->isExposed();
  }));
  LoadDisplayProps(&picture, false, 1.0f);
  const RenderSurface& surface = Surface();
  // The picture's pixels, the width made up to whole groups of four, for
  // which the picture is widened.
  const int deviceHeight = static_cast<int>(std::ceil(101 * ratio_ - 1e-6));
  EXPECT_EQ(surface.RenderHeight, deviceHeight);
  EXPECT_GE(surface.RenderWidth, 159 * ratio_);
  EXPECT_LT(surface.RenderWidth, 159 * ratio_ + 4);
  EXPECT_GE(picture.width() * ratio_, surface.RenderWidth);

  // Columns of their own colour, drawn through the real presentation.
  std::vector<uint32_t>& frame = Surface().FrameBuf;
  for (int y = 0; y < surface.RenderHeight; ++y) {
    for (int x = 0; x < surface.RenderWidth; ++x) {
      frame[static_cast<size_t>(y) * surface.RenderWidth + x] =
          (x % 2 ? 0xC0C0C0u : 0x404040u) + static_cast<uint32_t>(x % 7) * 0x080808u;
    }
  }
  ASSERT_TRUE(BlendBlitNonDX(-1, -1)) << "needs libRuvoM6.so beside the test";
  QCoreApplication::processEvents();
  const int rows = surface.RenderHeight / 2;
  const std::vector<uint8_t> shown = test::Grab(
      display_, static_cast<xcb_window_t>(picture.winId()), 0, rows, surface.RenderWidth, 1);
  ASSERT_EQ(shown.size(), static_cast<size_t>(surface.RenderWidth) * 4);
  const auto* pixels = reinterpret_cast<const uint32_t*>(shown.data());
  for (int x = 0; x < surface.RenderWidth; ++x) {
    const uint32_t drawn = frame[static_cast<size_t>(rows) * surface.RenderWidth + x] & 0xFFFFFF;
    EXPECT_EQ(pixels[x] & 0xFFFFFF, drawn) << "device column " << x;
  }
}

TEST_F(HighDpi, BothHueWheelsAreDrawnAtTheScreensPixels) {
  Start();
  WriteSetting("General", "ResetSettings", 1);
  WriteSetting("General", "AnimationType", 0);
  PropertiesDialog dialog;
  dialog.Load();
  dialog.move(0, 0);
  dialog.show();
  ASSERT_TRUE(test::WaitFor([&] {
    QCoreApplication::processEvents();
    return dialog.windowHandle() && dialog.windowHandle()->isExposed();
  }));
  ExpectWheelAtDevicePixels(display_, dialog.HueWheelImage(), ratio_);
  test::WhileWindowOpen(
      "frmAdvanced", [&] { dialog.Button("cmdSetThemes")->click(); },
      [&](QDialog& advanced) {
        auto* wheel = advanced.findChild<QLabel*>("imgHueWheel");
        ASSERT_NE(wheel, nullptr);
        ASSERT_TRUE(test::WaitFor([&] {
          QCoreApplication::processEvents();
          return advanced.windowHandle() && advanced.windowHandle()->isExposed();
        }));
        ExpectWheelAtDevicePixels(display_, *wheel, ratio_);
      });
}

TEST_F(HighDpi, TheOnScreenMessageKeepsItsSizeInPoints) {
  // 60 points are 80 logical pixels, as many device pixels times the ratio:
  // the "H" stands about 0.7 of that high in the frame's pixels.
  FrameView target;
  target.resize(400, 300);
  LoadDisplayProps(&target, false, 1.0f);
  RenderMessagePoints("H", "Liberation Sans", 60, 0xFFFFFF);
  const MessagePointList& points = MessagePoints();
  ASSERT_GT(points.PointCount, 0);
  const auto rows =
      std::minmax_element(points.PointY.begin(), points.PointY.begin() + points.PointCount);
  const double capHeight = *rows.second - *rows.first + 1;
  EXPECT_NEAR(capHeight / (80 * ratio_), 0.72, 0.1) << capHeight;
}

TEST_F(HighDpi, TheFullScreenShowIsDrawnAtTheScreensPixels) {
  Start();
  WriteSetting("General", "ResetSettings", 1);
  WriteSetting("General", "AnimationType", 0);
  auto saver = StartProgram({"/S"});
  const xcb_window_t window = test::WaitForWindowByCaption(display_, test::kSaverCaption);
  ASSERT_NE(window, 0u);
  // Qt places it at the screen's logical size: at 150 % its 683 logical
  // rows of 1024 pixels come to 1025.
  const test::WindowGeometry geometry = test::Geometry(display_, window);
  EXPECT_GE(geometry.width, device_.width());
  EXPECT_LE(geometry.width, device_.width() + 1);
  EXPECT_GE(geometry.height, device_.height());
  EXPECT_LE(geometry.height, device_.height() + 1);
  ExpectDrawnAtDevicePixels(display_, window, device_.width(), device_.height());
  test::Xdotool({"key", "x"});
  EXPECT_EQ(saver->WaitExit(10000), 0);
}

TEST_F(HighDpi, TheHostsWindowIsCoveredAndDrawnAtItsPixels) {
  struct Case {
    const char* road;
    uint16_t width, height;
    int extra;  // the host preview's picture is a pixel larger each way
  };
  const Case cases[] = {{"--window-id", 600, 400, 0}, {"/p", 300, 200, 1}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    const xcb_window_t host =
        display_.CreateWindow("Host", test::X11TestDisplay::Name::Both, 0, c.width, c.height);
    auto show = StartProgram({c.road, std::to_string(host)});
    xcb_window_t shown = 0;
    ASSERT_TRUE(test::WaitFor([&] {
      const std::vector<xcb_window_t> children = test::Children(display_, host);
      shown = children.empty() ? 0 : children.front();
      return shown != 0 && test::Viewable(display_, shown);
    }));
    // Its size in logical pixels, made whole, may come to a device pixel
    // more, and its width is made up to the frame's whole groups of four.
    const test::WindowGeometry geometry = test::Geometry(display_, shown);
    EXPECT_GE(geometry.width, c.width + c.extra);
    EXPECT_LE(geometry.width, c.width + c.extra + 4);
    EXPECT_GE(geometry.height, c.height + c.extra);
    EXPECT_LE(geometry.height, c.height + c.extra + 1);
    ExpectDrawnAtDevicePixels(display_, shown, c.width, c.height);
    display_.Destroy(host);
    EXPECT_EQ(show->WaitExit(10000), 0);
  }
}

}  // namespace
}  // namespace ruvo
