/*
 * Chooses the saver window's rectangle from the recorded screen and monitor lists, so both must be
 * filled beforehand.
 */
#include "services/SaverPlacement.h"

#include <cstdint>

#include "services/RunState.h"

namespace ruvo {

SaverPlacement SaverWindowPlacement() {
  const ScreenMetricsRecord& screen = ScreenMetrics();
  const MonitorListRecord& monitors = Monitors();
  SaverPlacement placement;
  placement.rect = QRect(0, 0, screen.ScreenWidthLogical, screen.ScreenHeightLogical);
  if (monitors.MonitorCount != 0 && MultiMonitor() != 2) {
    for (int32_t i = 0; i < monitors.MonitorCount; ++i) {
      // The union can move the origin: a 1280-wide monitor at left -1280 beside a 1920-wide
      // primary gives x -1280, width 3200.
      placement.rect |= QRect(monitors.MonitorLeft[i], monitors.MonitorTop[i],
                              monitors.MonitorWidth[i], monitors.MonitorHeight[i]);
    }
  } else {
    placement.maximised = true;
  }
  return placement;
}

}  // namespace ruvo
