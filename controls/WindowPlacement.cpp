/*
 * Stores window placements as text settings, applies them again, and works out places for windows
 * that open centred or beside another. Stored positions are relative to the primary screen's
 * corner, which is subtracted on saving and added back on restoring. RestoreFormPlacement hands
 * over to CenterForm when no state is stored. OpenBeside gathers the room and the frame allowance,
 * has PlaceBeside compute a frame rectangle from them, and applies the result.
 */
#include "controls/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <string>

#include "controls/Twips.h"
#include "engine/PropertyCycling.h"
#include "services/NumberText.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"

namespace ruvo {
namespace {

constexpr std::string_view kStateValue = "WindowState";
constexpr std::string_view kSizeValue = "WindowSize";
constexpr int32_t kStateNormal = 0;
constexpr int32_t kStateMinimised = 1;
constexpr int32_t kStateMaximised = 2;
constexpr int32_t kFieldMax = 99999;

QPoint PrimaryOrigin() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? primary->geometry().topLeft() : QPoint();
}

std::string Field(int32_t twips) {
  char text[8];
  // Clamping first guarantees exactly five digits, as the reader cuts the fields by position: 1500
  // becomes "01500".
  std::snprintf(text, sizeof text, "%05d", std::clamp(twips, 0, kFieldMax));
  return text;
}

bool IsSizable(const QWidget& window) { return window.minimumSize() != window.maximumSize(); }

}  // namespace

void SaveFormPlacement(const QWidget& window, std::string_view section) {
  WriteSetting(section, kStateValue, window.isMaximized() ? "2" : "0");
  // An earlier stored size stays in place for a minimised window.
  if (window.isMinimized()) return;
  // pos() is the frame's corner while width() and height() are the inner size; move and resize
  // take them back in the same terms.
  const QPoint position = window.pos() - PrimaryOrigin();
  const std::string size =
      Field(TwipsFromPixelsX(position.x())) + Field(TwipsFromPixelsY(position.y())) +
      Field(TwipsFromPixelsX(window.width())) + Field(TwipsFromPixelsY(window.height()));
  WriteSetting(section, kSizeValue, size);
}

void RestoreFormPlacement(QWidget& window, std::string_view section) {
  const int32_t state = ReadSettingLong(section, kStateValue, -1);
  if (state == -1) {
    CenterForm(window);
    return;
  }
  if (state == kStateNormal) {
    window.setWindowState(Qt::WindowNoState);
  } else if (state == kStateMinimised) {
    window.setWindowState(Qt::WindowMinimized);
  } else if (state == kStateMaximised) {
    window.setWindowState(Qt::WindowMaximized);
  }
  // A state outside the three known ones, such as 7, also ends here, with the window left as it
  // was.
  if (state != kStateNormal) return;
  const std::string text(TrimBlanks(ReadSettingRaw(section, kSizeValue, "")));
  if (text.empty()) return;
  // Five characters a field; a short or empty slice reads as 0. A field
  // holds 0 to 99999 twips, and a slice that reads beyond that ("1e308", a
  // hand-edited "-9999") is taken as the nearer end.
  auto slice = [&text](size_t k) {
    // In "01500007500600004500", slice(1) is "00750", 50 pixels at 15 twips each. The length test
    // keeps substr from throwing when the text ends before the field.
    const double twips =
        LeadingNumber(k * 5 < text.size() ? std::string_view(text).substr(k * 5, 5) : "");
    return std::clamp(twips, 0.0, double{kFieldMax});
  };
  const QPoint origin = PrimaryOrigin();
  window.move(origin.x() + PixelsFromTwipsX(slice(0)), origin.y() + PixelsFromTwipsY(slice(1)));
  if (IsSizable(window)) window.resize(PixelsFromTwipsX(slice(2)), PixelsFromTwipsY(slice(3)));
}

void CenterForm(QWidget& window) {
  if (window.windowState() != Qt::WindowNoState) return;
  const ScreenMetricsRecord& metrics = ScreenMetrics();
  double screenWidth = metrics.ScreenWidthTwips;
  double screenHeight = metrics.ScreenHeightTwips;
  if (screenWidth <= 0 || screenHeight <= 0) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return;
    screenWidth = TwipsFromPixelsX(primary->geometry().width());
    screenHeight = TwipsFromPixelsY(primary->geometry().height());
  }
  const QSize outer = window.frameGeometry().size();
  // A screen of 28800 twips and a window of 6000 give 11400, or 760 pixels at 15. A window larger
  // than the screen gets a negative offset and overhangs both sides equally.
  const double left = (screenWidth - TwipsFromPixelsX(outer.width())) * 0.5;
  const double top = (screenHeight - TwipsFromPixelsY(outer.height())) * 0.5;
  const QPoint origin = PrimaryOrigin();
  window.move(origin.x() + PixelsFromTwipsX(left), origin.y() + PixelsFromTwipsY(top));
}

QRect ScreenRoom(const QWidget& window) {
  const QScreen* shown = window.screen();
  return shown ? shown->availableGeometry() : QRect();
}

QSize WindowFrameExtra(const QWidget& window) {
  const QSize frame = window.frameGeometry().size() - window.size();
  // Both extents must be above 0 for the measured frame to count.
  if (window.isVisible() && !frame.isEmpty()) return frame;
  // Not framed yet: room for a window manager's borders and title bar.
  const QStyle* style = window.style();
  const int border = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &window);
  return QSize(2 * border,
               style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + 2 * border);
}

QRect PlaceBeside(const QRect& room, const QRect& asker, QSize wanted, int leastWidth,
                  QSize frame) {
  const QSize most = (wanted + frame).boundedTo(room.size());
  // Capped by most, so that the clamp of the width below never gets a lower bound above its upper
  // one.
  const int narrowest = std::min(leastWidth + frame.width(), most.width());
  if (asker.isEmpty()) {
    QRect place(QPoint(), most);
    place.moveCenter(room.center());
    return place;
  }
  // right() is the last column inside a rectangle, so the difference counts the free columns: 1919
  // less 1199 leaves 720. For the same reason the neighbouring place starts at right() + 1.
  const int onRight = room.right() - asker.right();
  const int onLeft = asker.left() - room.left();
  QRect place(QPoint(), most);
  if (onRight >= most.width()) {
    place.moveLeft(asker.right() + 1);
  } else if (onLeft >= most.width()) {
    place.moveRight(asker.left() - 1);
  } else {
    // With 720 free on the right, 500 on the left and 1000 wanted, the width becomes 720 and just
    // fits. With 200 on both sides and a narrowest of 400, it becomes 400 and covers 200 columns
    // of asker.
    place.setWidth(std::clamp(std::max(onRight, onLeft), narrowest, most.width()));
    if (onRight >= onLeft) {
      place.moveRight(room.right());
    } else {
      place.moveLeft(room.left());
    }
  }
  // The height is already within the room, so the upper bound is never above the room's top. In a
  // room of 0 to 1079, a height of 800 moves a top of 500 up to 280.
  place.moveTop(std::clamp(asker.top(), room.top(), room.bottom() + 1 - place.height()));
  return place;
}

void OpenBeside(QWidget& window, const QWidget* asker, QSize wanted) {
  QRect room = asker ? ScreenRoom(*asker) : QRect();
  if (room.isEmpty()) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return;
    room = primary->availableGeometry();
  }
  const QSize frame = WindowFrameExtra(window);
  const QRect place = PlaceBeside(room, asker ? asker->frameGeometry() : QRect(), wanted,
                                  window.sizeHint().width(), frame);
  // The place includes the frame, but resize takes the inner size, so the same allowance that
  // PlaceBeside added comes off here; move takes the frame's corner as it is.
  window.resize(place.size() - frame);
  window.move(place.topLeft());
}

}  // namespace ruvo
