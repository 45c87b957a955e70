// Frames per second of SetBrightFireworks alone on a 1920 x 1080 frame, for
// shows of the sizes the program runs, after a warm-up that puts bursts in
// flight. The trail blur runs between frames, as in the program, but outside
// the timing. ns_per_live_spark divides the frame time by the sparks alive.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "tests/support/FireworksShow.h"

namespace {

void BM_SetBrightFireworks(benchmark::State& state) {
  const int32_t shells = static_cast<int32_t>(state.range(0));
  const int32_t sparks = static_cast<int32_t>(state.range(1));
  const int32_t warmUp = static_cast<int32_t>(state.range(2));
  ruvo::test::FireworksShow show(ruvo::test::FireworksProps{}, ruvo::test::FrameValues{}, 1920,
                                 1080);
  show.props().SetView(1920, 1080);
  show.values().shells = shells;
  show.values().sparksPerShell = sparks;
  show.Start();
  for (int32_t frame = 0; frame < warmUp; ++frame) {
    show.Frame();
    show.BlurTrails();
  }
  double liveSparks = 0;
  for (auto _ : state) {
    show.Frame();
    state.PauseTiming();
    show.BlurTrails();
    liveSparks += static_cast<double>(show.LiveSparks());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());  // items per second = frames per second
  state.counters["live_sparks"] =
      benchmark::Counter(liveSparks / static_cast<double>(state.iterations()));
  state.counters["ns_per_live_spark"] =
      benchmark::Counter(liveSparks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// {shells, sparks per shell, warm-up frames}; the last row lets every shell
// of the default show start (one every 78 frames) before timing.
BENCHMARK(BM_SetBrightFireworks)
    ->Args({18, 5000, 300})
    ->Args({40, 4999, 300})
    ->Args({99, 2020, 300})
    ->Args({18, 5000, 1500})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
