// Whole frames per second of the show loop at 1920 x 1080 with no frame
// delay: the library's advance, the trail blur and the presentation into a
// frame view, with the time of each part reported per frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/FramePresentation.h"
#include "engine/FrameView.h"
#include "engine/LibraryBinding.h"
#include "engine/PerfStats.h"
#include "engine/PropertySet.h"
#include "engine/RenderSurfaceSetup.h"
#include "engine/ShowLoop.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"

namespace ruvo {
namespace {

using Clock = std::chrono::steady_clock;

// Frames shown before timing starts, so that the sky is full of sparks.
constexpr int kWarmupFrames = 600;

// The real library, with the time of its advance and blur calls summed.
struct TimedLibrary {
  RuvoLibraryFunctions real;
  RuvoLibraryFunctions timed;
  double advanceSeconds = 0;
  double blurSeconds = 0;
  double presentSeconds = 0;
  Clock::time_point blurEnd;
};

TimedLibrary& Timed() {
  static TimedLibrary library;
  return library;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Wraps the real library once; later calls find the wrapped table in place.
bool InstallTimedLibrary() {
  static const RuvoLibraryFunctions* real = RuvoLibrary();
  if (!real) return false;
  TimedLibrary& t = Timed();
  t.real = *real;
  t.timed = *real;
  t.timed.SetBrightFireworks = [](auto... args) {
    const Clock::time_point start = Clock::now();
    Timed().real.SetBrightFireworks(args...);
    Timed().advanceSeconds += SecondsSince(start);
  };
  t.timed.CalcHueConeBrightness = [](auto... args) {
    const Clock::time_point start = Clock::now();
    Timed().real.CalcHueConeBrightness(args...);
    Timed().advanceSeconds += SecondsSince(start);
  };
  t.timed.BlendPixelRGB32 = [](auto... args) {
    const Clock::time_point start = Clock::now();
    Timed().real.BlendPixelRGB32(args...);
    Timed().blurEnd = Clock::now();
    Timed().blurSeconds += std::chrono::duration<double>(Timed().blurEnd - start).count();
  };
  SetRuvoLibraryForTesting(&t.timed);
  return true;
}

void BM_ShowLoop(benchmark::State& state, int32_t theme) {
  test::TempConfigHome home;
  WriteSetting("Advanced", "Adv_TimeDelay", 0);
  if (!InstallTimedLibrary()) {
    state.SkipWithError("libRuvoM6.so cannot be loaded");
    return;
  }
  FrameView view;
  view.resize(1920, 1080);
  view.show();
  DisplayMode() = kDisplayModeDialog;
  StopFlag() = false;
  LoadDisplayProps(&view, false, 1.0f);
  ThemeFrameLimit() = 0;
  ThemeFrameCount() = 0;
  LoadPropsInitDX();
  LoadFireworksProps(theme, 1.0f, PerfMult());

  TimedLibrary& t = Timed();
  int frame = 0;
  int64_t timedFrames = 0;
  // The video hook runs once after every presented frame: it closes the
  // presentation's time and drives the benchmark's iterations.
  SetVideoFrameHook([&] {
    if (++frame <= kWarmupFrames) return;
    if (timedFrames == 0) {
      t.advanceSeconds = t.blurSeconds = t.presentSeconds = 0;
    } else {
      t.presentSeconds += SecondsSince(t.blurEnd);
    }
    if (state.KeepRunning()) {
      ++timedFrames;
    } else {
      StopFlag() = true;
    }
  });
  RunFireworksShow();
  SetVideoFrameHook({});

  const double frames = static_cast<double>(std::max<int64_t>(timedFrames, 1));
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(timedFrames), benchmark::Counter::kIsRate);
  state.counters["advance_ms"] = t.advanceSeconds * 1000 / frames;
  state.counters["blur_ms"] = t.blurSeconds * 1000 / frames;
  state.counters["present_ms"] = t.presentSeconds * 1000 / frames;
  state.counters["sparks"] = Perf().ParticleCount;
}

BENCHMARK_CAPTURE(BM_ShowLoop, theme1_1920x1080, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowLoop, theme23_1920x1080, 23)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ruvo
