/*
 * Resets the run's record at the display start, then gathers presentation times frame by frame and
 * builds a statistics line when LogThreshold frames have gone by. LoadPropsInitDX needs the render
 * width to be set already, and the IntervalStartTick it zeroes tells the first UpdatePerfStats to
 * open an interval. Measured time and interval count build up over the run, so StatsLine gives an
 * average since its start and not the rate of the last interval alone.
 */
#include "engine/PerfStats.h"

#include <cinttypes>
#include <cstdio>
#include <limits>

#include "engine/FramePresentation.h"
#include "services/FramePacing.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"

namespace ruvo {

namespace {

// sum += d when the result still fits; false (sum unchanged) otherwise.
bool AddMilliseconds(int32_t& sum, int64_t d) {
  const int64_t total = static_cast<int64_t>(sum) + d;
  if (total > std::numeric_limits<int32_t>::max()) return false;
  sum = static_cast<int32_t>(total);
  return true;
}

std::string TwoDigits(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%02" PRId64, value);
  return text;
}

// A counter at the largest whole number stays there.
void CountRun(std::string_view key) {
  const int32_t runs = ReadSettingLong("General", key, 0);
  if (runs < std::numeric_limits<int32_t>::max()) WriteSetting("General", key, runs + 1);
}

}  // namespace

PerfStats& Perf() {
  static PerfStats stats;
  return stats;
}

std::string FormatStatsLine(int64_t frames, int64_t measuredMs, const QDateTime& now) {
  const double seconds = static_cast<double>(measuredMs) * 0.001;
  // Halves go to the even number: 62500 ms is 62.5 s and counts as 62, so the clock part reads
  // 00:01:02.
  const auto wholeSeconds = static_cast<int64_t>(RoundHalfEven(seconds));
  // "###.00": two decimals and no zero in front of the point.
  char rate[48];
  std::snprintf(rate, sizeof rate, "%.2f", static_cast<double>(frames) / seconds);
  std::string fps = rate;
  // Only a zero right before the point is dropped: 0.50 becomes .50, while 10.00 stays.
  if (fps.rfind("0.", 0) == 0) fps.erase(0, 1);
  return "fps: " + fps + "  F: " + std::to_string(frames) +
         "  T: " + TwoDigits(static_cast<int64_t>(seconds / 86400)) + ":" +
         TwoDigits(wholeSeconds % 86400 / 3600) + ":" + TwoDigits(wholeSeconds % 3600 / 60) + ":" +
         TwoDigits(wholeSeconds % 60) + "  " + now.toString("MM/dd/yyyy HH:mm").toStdString();
}

void LoadPropsInitDX() {
  PerfStats& stats = Perf();
  RenderSurface& surface = Surface();
  stats.RecordedDepth = ColorDepth();
  // Rows carry no padding: one pitch is exactly the render width in pixels.
  surface.RowPitch = surface.RenderWidth;
  if (DisplayMode() == kDisplayModeFullScreen && SaverHostWindow() == 0) HideCursor();
  stats.MathMs = stats.BlendMs = stats.BltMs = 0;
  stats.IntervalStartTick = stats.MathStartTick = 0;
  stats.MeasuredMs = stats.IntervalCount = stats.FrameCounter = 0;
  if (DisplayMode() == kDisplayModeDialog) CountRun("UseCountPreview");
  if (DisplayMode() == kDisplayModeFullScreen) CountRun("UseCountSaver");
}

void UpdatePerfStats(uint32_t blitStartTick) {
  PerfStats& stats = Perf();
  if (stats.LogThreshold <= 0) return;
  const uint32_t now = TickCount();
  const int64_t blit = TickDistance(now, blitStartTick);
  if (blit > 0 && !AddMilliseconds(stats.BltMs, blit)) return;
  // The next frame's calculation time is counted from here, so that presenting is not part of it.
  stats.MathStartTick = now;
  if (stats.IntervalStartTick == 0) {
    stats.IntervalStartTick = now;
    stats.MeasuredMs = 0;
    stats.IntervalCount = 0;
  }
  stats.FrameCounter += 1;
  if (stats.FrameCounter != stats.LogThreshold) return;
  stats.FrameCounter = 0;
  const int64_t interval = TickDistance(now, stats.IntervalStartTick);
  // FormatStatsLine divides by the measured time, so a first interval too short for the tick clock
  // must not reach it.
  if (interval == 0) return;
  if (!AddMilliseconds(stats.MeasuredMs, interval)) return;
  stats.IntervalCount += 1;
  // With a threshold of 100, the third interval gives 300 frames; over 12000 ms in all that is
  // 25.00 fps.
  const int64_t frames = static_cast<int64_t>(stats.IntervalCount) * stats.LogThreshold;
  stats.StatsLine = FormatStatsLine(frames, stats.MeasuredMs, QDateTime::currentDateTime());
  stats.IntervalStartTick = now;
}

}  // namespace ruvo
