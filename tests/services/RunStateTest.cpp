#include <gtest/gtest.h>

#include <cstdint>

#include "services/RunState.h"

namespace ruvo {
namespace {

TEST(RunState, ScreenMetricsFromTheLogicalDpi) {
  const struct {
    double dpi;
    int32_t twips;
  } cases[] = {{96, 15}, {120, 12}, {144, 10}, {72, 20}, {192, 8}};
  for (const auto& c : cases) {
    ScreenMetrics() = {};
    RecordScreenMetrics(c.dpi, c.dpi, 1280, 1024);
    const ScreenMetricsRecord& metrics = ScreenMetrics();
    EXPECT_EQ(metrics.TwipsPerPixelX, c.twips) << c.dpi;
    EXPECT_EQ(metrics.TwipsPerPixelY, c.twips) << c.dpi;
    EXPECT_EQ(metrics.ScreenWidthTwips, 1280 * c.twips) << c.dpi;
    EXPECT_EQ(metrics.ScreenHeightTwips, 1024 * c.twips) << c.dpi;
    EXPECT_EQ(metrics.ScreenWidthPx, 1280) << c.dpi;
    EXPECT_EQ(metrics.ScreenHeightPx, 1024) << c.dpi;
  }
  ScreenMetrics() = {};
  RecordScreenMetrics(0, 96, 1280, 1024);  // no dpi: the step is skipped
  EXPECT_EQ(ScreenMetrics().TwipsPerPixelX, 0);
  EXPECT_EQ(ScreenMetrics().ScreenWidthPx, 0);
}

}  // namespace
}  // namespace ruvo
