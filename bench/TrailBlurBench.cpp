// The trail blur, the hot path of every frame, beside a memcpy of the same
// frame: each blur line carries "x_memcpy", its time over the time of a
// memcpy of the frame measured in the same iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "library/RuvoM6.h"
#include "library/TrailBlur.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kFactor = 805;

struct Shape {
  int32_t width, height;
};
constexpr Shape kShapes[] = {{640, 480}, {1920, 1080}, {3840, 2160}};

// Tap pairs in rows: the default vertical offset -2 (both one row below) and
// offset 0 (one row above, already blurred, and one below).
constexpr int32_t kTapRows[][2] = {{1, 1}, {-1, 1}};

std::vector<uint32_t> TestFrame(const Shape& s) {
  std::vector<uint32_t> frame(static_cast<size_t>(s.width) * s.height);
  uint32_t x = 12345;
  for (uint32_t& p : frame) p = (x = x * 1664525u + 1013904223u) >> 8;
  return frame;
}

template <class Blur>
void MeasureAgainstMemcpy(benchmark::State& state, const Shape& s, Blur blur) {
  std::vector<uint32_t> frame = TestFrame(s), copy(frame.size());
  const size_t bytes = frame.size() * sizeof(uint32_t);
  Clock::duration blurTime{}, copyTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    blur(frame.data());
    const auto t1 = Clock::now();
    blurTime += t1 - t0;
    state.PauseTiming();
    const auto c0 = Clock::now();
    std::memcpy(copy.data(), frame.data(), bytes);
    benchmark::DoNotOptimize(copy.data());
    copyTime += Clock::now() - c0;
    state.ResumeTiming();
  }
  benchmark::ClobberMemory();
  state.counters["x_memcpy"] =
      std::chrono::duration<double>(blurTime) / std::chrono::duration<double>(copyTime);
  state.counters["memcpy_ms"] =
      1e3 * std::chrono::duration<double>(copyTime).count() / state.iterations();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_BlendPixelRGB32(benchmark::State& state) {
  const Shape& s = kShapes[state.range(0)];
  const int32_t tapA = kTapRows[state.range(1)][0] * 4 * s.width;
  const int32_t tapB = kTapRows[state.range(1)][1] * 4 * s.width;
  MeasureAgainstMemcpy(state, s, [&](uint32_t* frame) {
    BlendPixelRGB32(frame, s.width, s.height, kFactor, tapA, tapB);
  });
}

// Each engine on its own, at 1920 x 1080.
void BM_TrailBlurEngine(benchmark::State& state) {
  const auto engine = static_cast<ruvo::BlurEngine>(state.range(0));
  if (!ruvo::BlurEngineAvailable(engine)) {
    state.SkipWithError("engine not available on this processor");
    return;
  }
  const Shape s = kShapes[1];
  const int32_t tapA = kTapRows[state.range(1)][0] * 4 * s.width;
  const int32_t tapB = kTapRows[state.range(1)][1] * 4 * s.width;
  MeasureAgainstMemcpy(state, s, [&](uint32_t* frame) {
    ruvo::TrailBlurWith(engine, frame, s.width, s.height, kFactor, tapA, tapB);
  });
}

// The blur with a second buffer: a masked copy, or the desktop cross-fade.
void BM_BlendWithSecondBuffer(benchmark::State& state) {
  const Shape s = kShapes[1];
  const int32_t row = 4 * s.width;
  std::vector<uint32_t> output(static_cast<size_t>(s.width) * s.height);
  std::vector<uint8_t> desktop(3 * output.size(), 40);
  const uint8_t* desktopTop = desktop.data() + 3 * s.width * (s.height - 1);
  if (state.range(0) == 0) {
    MeasureAgainstMemcpy(state, s, [&](uint32_t* frame) {
      BlendPixel32Filter(frame, output.data(), s.width, s.height, kFactor, row, row, 1, 0x00FF00FF);
    });
  } else {
    MeasureAgainstMemcpy(state, s, [&](uint32_t* frame) {
      BlendPixelDeskRGB32Mask(frame, desktopTop, output.data(), s.width, s.height, kFactor, 128,
                              row, row, 0, 0);
    });
  }
}

}  // namespace

// Arguments: shape (0: 640 x 480, 1: 1920 x 1080, 2: 3840 x 2160), taps (0: both
// one row below, 1: one above and one below).
BENCHMARK(BM_BlendPixelRGB32)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"shape", "taps"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Arguments: engine (0 portable, 1 SSE2, 2 AVX2), taps.
BENCHMARK(BM_TrailBlurEngine)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"engine", "taps"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Arguments: 0 the filtered copy, 1 the desktop cross-fade.
BENCHMARK(BM_BlendWithSecondBuffer)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("output")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
