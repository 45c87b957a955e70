#include "engine/ScreenMessage.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <cmath>
#include <optional>

#include "engine/HueWheel.h"
#include "services/FramePacing.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/ValueHelpers.h"

namespace ruvo {

namespace {

// The frame geometry the stored points were clipped against; a point list
// made for another surface is rasterised again before it is plotted.
struct RasterGeometry {
  int32_t width = 0;
  int32_t height = 0;
  int32_t top = 0;
  bool operator==(const RasterGeometry&) const = default;
};

struct MessageState {
  std::optional<double> MessageHue;
  std::optional<double> CountdownStart;
  double MinutesLeft = 0;
  std::optional<std::string> LastMessageText;
  RasterGeometry rasterGeometry;
};

MessageState& State() {
  static MessageState state;
  return state;
}

RasterGeometry CurrentGeometry() {
  const RenderSurface& surface = Surface();
  return {surface.RenderWidth, surface.RenderHeight, MessageSettings().Adv_FontTOff};
}

}  // namespace

MessagePointList& MessagePoints() {
  static MessagePointList points;
  return points;
}

std::string CountdownText(const std::string& message, const std::string& timeToken,
                          int32_t minutesLeft) {
  std::string count = std::to_string(minutesLeft) + " minute";
  if (minutesLeft >= 2) count += "s";
  const bool tokenUsable = timeToken.find_first_not_of(' ') != std::string::npos;
  const size_t at = tokenUsable ? message.find(timeToken) : std::string::npos;
  if (at == std::string::npos) return message + " " + count;
  std::string text = message;
  text.replace(at, timeToken.size(), count);
  return text;
}

namespace {

// The text due now: the message, the message with its minutes count, or the
// zero text once the countdown has run out.
std::string DueText(const ScreenMessageSettings& message, MessageState& state) {
  if (message.Adv_CMinutes == 0) return message.LockMessage;
  const double now = TickCount() * 0.001;
  if (!state.CountdownStart) state.CountdownStart = now;
  const double elapsed = std::fabs(now - *state.CountdownStart);
  state.MinutesLeft = std::floor((message.Adv_CMinutes * 60.0 + 59 - elapsed) / 60);
  if (state.MinutesLeft <= 0) return message.Adv_ZeroText;
  return CountdownText(message.LockMessage, message.Adv_TimeText,
                       static_cast<int32_t>(state.MinutesLeft));
}

}  // namespace

void UpdateScreenMessage() {
  if (DisplayMode() != kDisplayModeFullScreen) return;
  const ScreenMessageSettings& message = MessageSettings();
  if (message.LockMessage.empty()) return;
  MessageState& state = State();
  state.MessageHue = state.MessageHue.value_or(message.Adv_FontHueV) + message.Adv_FontHInc * 0.04;
  const std::string text = DueText(message, state);
  // Points clipped for another surface are made again for this one.
  if (text == state.LastMessageText && state.rasterGeometry == CurrentGeometry()) return;
  state.LastMessageText = text;
  int32_t hue = 0;
  if (!RoundToLong(*state.MessageHue, hue)) return;
  RenderMessagePoints(text, message.Adv_FontName, message.Adv_FontSize, HueColorDegrees(hue % 360));
}

void RenderMessagePoints(const std::string& text, const std::string& fontName, int32_t fontSize,
                         uint32_t colour) {
  MessagePointList& points = MessagePoints();
  const RasterGeometry geometry = CurrentGeometry();
  State().rasterGeometry = geometry;
  points.PointCount = 0;

  // Points at the screen's own density: the frame has its device pixels,
  // twice as many a side at 200 % as the logical ones points are counted in.
  const QWidget* target = Surface().RenderTarget;
  const double ratio = target ? target->devicePixelRatioF() : 1.0;
  QFont font(QString::fromStdString(fontName));
  font.setPointSizeF(fontSize * ratio);
  font.setBold(false);
  // Hard-edged glyphs: every lit pixel becomes a point of the message.
  font.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics metrics(font);
  const QString line = QString::fromStdString(text);
  const int width = metrics.horizontalAdvance(line);
  const int height = metrics.height();
  if (width <= 0 || height <= 0) return;

  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::black);
  {
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    painter.drawText(0, metrics.ascent(), line);
  }

  const int32_t left = static_cast<int32_t>(RoundHalfEven((geometry.width - width) * 0.5));
  int32_t stored = 0;
  for (int row = 0; row < height && stored < kMessagePointCapacity; ++row) {
    // Wide, whatever top offset the settings hold.
    const int64_t frameRow = int64_t{geometry.top} + row;
    if (frameRow < 0 || frameRow >= geometry.height) continue;
    const auto* pixels = reinterpret_cast<const uint32_t*>(picture.constScanLine(row));
    for (int column = 0; column < width && stored < kMessagePointCapacity; ++column) {
      const int32_t x = left + column;
      if ((pixels[column] & 0xFFFFFF) == 0 || x < 0 || x >= geometry.width) continue;
      points.PointX[stored] = x;
      points.PointY[stored] = row;
      ++stored;
    }
  }
  points.PointCount = stored;
}

}  // namespace ruvo
