// Helpers of the renderer tests: a colour table whose entries tell their own
// row and level, and a frame with room around the drawable area.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "library/LibraryStatics.h"
#include "library/PlotList.h"

namespace ruvo::test {

// Entry (row, level) is the colour R = 4 * level, G = row & 255, B = row >> 8,
// so a pixel tells which entry wrote it.
inline std::vector<uint32_t> DecodableConeTable() {
  std::vector<uint32_t> table(1024 * 64);
  for (uint32_t row = 0; row < 1024; ++row) {
    for (uint32_t level = 0; level < 64; ++level) {
      table[row * 64 + level] = (level * 4) << 16 | (row & 0xFF) << 8 | row >> 8;
    }
  }
  return table;
}

inline int32_t RowOf(uint32_t colour) { return ((colour >> 8) & 0xFF) | (colour & 0xFF) << 8; }
inline int32_t LevelOf(uint32_t colour) { return ((colour >> 16) & 0xFF) / 4; }

// A frame of stride x rows pixels, all 0 at the start.
struct TestFrame {
  TestFrame(int32_t stride, int32_t rows) : stride(stride), rows(rows), pixels(stride * rows, 0) {}
  uint32_t& At(int32_t x, int32_t y) { return pixels[y * stride + x]; }
  int32_t Lit() const {
    int32_t n = 0;
    for (uint32_t p : pixels) n += p != 0;
    return n;
  }
  // The values of the lit pixels, in frame order.
  std::vector<uint32_t> LitPixels() const {
    std::vector<uint32_t> lit;
    for (uint32_t p : pixels)
      if (p != 0) lit.push_back(p);
    return lit;
  }
  // Counts the pixels written outside columns firstX..lastX and rows firstY..lastY.
  int32_t LitOutside(int32_t firstX, int32_t lastX, int32_t firstY, int32_t lastY) const {
    int32_t n = 0;
    for (int32_t y = 0; y < rows; ++y) {
      for (int32_t x = 0; x < stride; ++x) {
        const bool inside = x >= firstX && x <= lastX && y >= firstY && y <= lastY;
        n += !inside && pixels[y * stride + x] != 0;
      }
    }
    return n;
  }
  int32_t stride, rows;
  std::vector<uint32_t> pixels;
};

inline void ExpectPlotStatics(const PlotStatics& expected) {
  EXPECT_EQ(gPlot.xLimit, expected.xLimit);
  EXPECT_EQ(gPlot.yLimit, expected.yLimit);
  EXPECT_EQ(gPlot.rowStride, expected.rowStride);
  EXPECT_EQ(gPlot.colourTable, expected.colourTable);
}

// In-range arguments for the randomised renderer tests, from a fixed seed.
class RandomArguments {
 public:
  explicit RandomArguments(uint32_t seed) : engine_(seed) {}
  int32_t Between(int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(engine_);
  }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine_); }
  // n reals between lo and hi, for a caller's array.
  std::vector<float> Reals(int32_t n, float lo, float hi) {
    std::vector<float> v(n);
    for (float& f : v) f = Real(lo, hi);
    return v;
  }

  // A drawable area and a frame of exactly stride x bottom pixels for it.
  struct Frame {
    int32_t width, bottom, stride;
    std::vector<uint32_t> pixels;
  };
  Frame MakeFrame(int32_t minWidth) {
    Frame f;
    f.width = Between(minWidth, 120);
    f.bottom = Between(3, 90);
    f.stride = f.width + Between(0, 6);
    f.pixels.assign(static_cast<size_t>(f.stride) * f.bottom, 0);
    return f;
  }

 private:
  std::mt19937 engine_;
};

// Counts the pixels of after that differ from before outside columns
// firstX..lastX and rows firstY..lastY, or inside them without being
// brighter (sum of the colour bytes) than they were: a renderer may only
// brighten pixels within its limits.
inline int32_t ForbiddenChanges(const std::vector<uint32_t>& before, const TestFrame& after,
                                int32_t firstX, int32_t lastX, int32_t firstY, int32_t lastY) {
  int32_t n = 0;
  for (int32_t y = 0; y < after.rows; ++y) {
    for (int32_t x = 0; x < after.stride; ++x) {
      const uint32_t old = before[y * after.stride + x], now = after.pixels[y * after.stride + x];
      if (old == now) continue;
      const bool inside = x >= firstX && x <= lastX && y >= firstY && y <= lastY;
      n += !inside || ColourBrightness(now) <= ColourBrightness(old);
    }
  }
  return n;
}

}  // namespace ruvo::test
