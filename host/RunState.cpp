/*
 * Holds the run's shared settings and flags as function-local statics handed out by reference.
 * Each is built on its first call, so it is ready even during static initialization, and a write
 * through the reference is seen by later callers.
 */
#include "host/RunState.h"

namespace ruvo {

ScreenMetricsRecord& ScreenMetrics() {
  static ScreenMetricsRecord metrics;
  return metrics;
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
  // Dialog mode holds until a run sets another; SaverWndProc goes through EndSaver only in
  // full-screen mode.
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
