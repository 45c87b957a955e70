/*
 * Checks that RecordScreenMetrics turns a logical dpi and a screen size into the shared record
 * that ScreenMetrics() gives access to. The record outlives a call, so each case empties it first;
 * otherwise a skipped step would show the values of the case before. Twips per pixel come out as
 * 1440 / dpi: 96 dpi gives 15, and a width of 1280 pixels then measures 19200 twips.
 */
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
    EXPECT_EQ(metrics.ScreenWidthLogical, 1280) << c.dpi;
    EXPECT_EQ(metrics.ScreenHeightLogical, 1024) << c.dpi;
  }
  ScreenMetrics() = {};
  // The vertical dpi is valid here, yet the pixel width stays 0 as well, although it needs no
  // division by the dpi.
  RecordScreenMetrics(0, 96, 1280, 1024);  // no dpi: the step is skipped
  EXPECT_EQ(ScreenMetrics().TwipsPerPixelX, 0);
  EXPECT_EQ(ScreenMetrics().ScreenWidthPx, 0);
}

TEST(RunState, AScaledScreenMeasuresTwipsInLogicalPixelsAndItsPixelsInDevicePixels) {
  // 2560 x 1600 at 200 %, and 1280 x 1024 at 150 % (Qt rounds 682.67 up).
  const struct {
    int logicalWidth, logicalHeight, deviceWidth, deviceHeight;
  } cases[] = {{1280, 800, 2560, 1600}, {853, 683, 1280, 1024}};
  for (const auto& c : cases) {
    ScreenMetrics() = {};
    // The twips go by the logical size: 1280 logical pixels at 15 twips give 19200, although the
    // device is 2560 pixels wide.
    RecordScreenMetrics(96, 96, c.logicalWidth, c.logicalHeight, c.deviceWidth, c.deviceHeight);
    const ScreenMetricsRecord& metrics = ScreenMetrics();
    EXPECT_EQ(metrics.TwipsPerPixelX, 15);
    EXPECT_EQ(metrics.ScreenWidthTwips, c.logicalWidth * 15);
    EXPECT_EQ(metrics.ScreenHeightTwips, c.logicalHeight * 15);
    EXPECT_EQ(metrics.ScreenWidthLogical, c.logicalWidth);
    EXPECT_EQ(metrics.ScreenHeightLogical, c.logicalHeight);
    EXPECT_EQ(metrics.ScreenWidthPx, c.deviceWidth);
    EXPECT_EQ(metrics.ScreenHeightPx, c.deviceHeight);
  }
}

}  // namespace
}  // namespace ruvo
