/*
 * Keeps the run's shared values in function-local statics that start at their defaults and are
 * returned by reference, so a write through an accessor is what later callers read.
 * RecordScreenMetrics derives the screen record from dots per inch and sizes.
 */
#include "services/RunState.h"

#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

constexpr double kTwipsPerInch = 1440.0;

}  // namespace

ScreenMetricsRecord& ScreenMetrics() {
  static ScreenMetricsRecord metrics;
  return metrics;
}

void RecordScreenMetrics(double logicalDpiX, double logicalDpiY, int widthLogical,
                         int heightLogical, int widthDevice, int heightDevice) {
  // Written as a negation so that NaN is turned away along with zero and negative values.
  if (!(logicalDpiX > 0 && logicalDpiY > 0)) return;
  ScreenMetricsRecord& metrics = ScreenMetrics();
  int32_t twipsX = 0, twipsY = 0, widthTwips = 0, heightTwips = 0;
  // Works on locals first, so a failed conversion leaves the record untouched. At 96 dpi 1440 / 96
  // gives 15 twips, and 1920 pixels become 28800.
  if (!RoundToLong(kTwipsPerInch / logicalDpiX, twipsX) ||
      !RoundToLong(kTwipsPerInch / logicalDpiY, twipsY) ||
      !RoundToLong(static_cast<double>(widthLogical) * twipsX, widthTwips) ||
      !RoundToLong(static_cast<double>(heightLogical) * twipsY, heightTwips)) {
    return;
  }
  metrics.TwipsPerPixelX = twipsX;
  metrics.TwipsPerPixelY = twipsY;
  metrics.ScreenWidthTwips = widthTwips;
  metrics.ScreenHeightTwips = heightTwips;
  // Above 2880 dpi the twips round to 0; returning here avoids a division by zero and keeps the
  // earlier pixel sizes.
  if (twipsX == 0 || twipsY == 0) return;
  // Must precede the device sizes, which fall back on these results axis by axis.
  RoundToLong(static_cast<double>(widthTwips) / twipsX, metrics.ScreenWidthLogical);
  RoundToLong(static_cast<double>(heightTwips) / twipsY, metrics.ScreenHeightLogical);
  metrics.ScreenWidthPx = widthDevice > 0 ? widthDevice : metrics.ScreenWidthLogical;
  metrics.ScreenHeightPx = heightDevice > 0 ? heightDevice : metrics.ScreenHeightLogical;
}

MonitorListRecord& Monitors() {
  static MonitorListRecord monitors;
  return monitors;
}

int32_t& PlatformId() {
  static int32_t id = 0;
  return id;
}

int32_t& DisplayMode() {
  static int32_t mode = kDisplayModeDialog;
  return mode;
}

bool& StopFlag() {
  static bool stop = false;
  return stop;
}

uint32_t& PreviewParentHwnd() {
  static uint32_t window = 0;
  return window;
}

uint32_t& SaverHostWindow() {
  static uint32_t window = 0;
  return window;
}

std::string& HelpFilePath() {
  static std::string path;
  return path;
}

int16_t& MultiMonitor() {
  static int16_t multiMonitor = 0;
  return multiMonitor;
}

std::string& TemplateExtension() {
  static std::string extension = "FWX";
  return extension;
}

std::string& TemplateFileFilter() {
  static std::string filter = "Zarurovev Templates (*.fwx)|*.fwx|All Files (*.*)|*.*|";
  return filter;
}

int32_t& ColorDepth() {
  static int32_t depth = 32;
  return depth;
}

}  // namespace ruvo
