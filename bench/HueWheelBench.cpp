// The per-frame colour step of a show: with a still bubble it costs one
// comparison, with a moving bubble the palette is re-brightened every frame.
#include <benchmark/benchmark.h>

#include "engine/HueWheel.h"
#include "engine/ThemeTable.h"

namespace {

void ColourStep(benchmark::State& state, const ruvo::HueWheelValues& wheel) {
  ruvo::LoadHueWheel(wheel);
  ruvo::BuildHuePalette(true, true);
  ruvo::LoadColorCone(ruvo::GetThemeString(1), ruvo::kThemeColorField);
  double hue = 0;
  double phase = 0;
  int32_t wedge = 0;
  for (auto _ : state) {
    ruvo::AnimateHueCone(hue, phase, wedge, false, false, nullptr);
    benchmark::DoNotOptimize(ruvo::HuePalette().data());
  }
}

// No bubble: the palette stays as it was built.
void BM_ColourStepWithoutBubble(benchmark::State& state) {
  ColourStep(state, {100, 150, 180, 255, 315, 0, 0, 0, 0});
}
BENCHMARK(BM_ColourStepWithoutBubble);

// A bubble of half the wheel moving more than one unit a frame: every
// frame copies the base palette and brightens 1025 entries.
void BM_ColourStepMovingWideBubble(benchmark::State& state) {
  ColourStep(state, {100, 150, 180, 255, 315, 0, 60, 5000, 1500});
}
BENCHMARK(BM_ColourStepMovingWideBubble);

void BM_BuildHuePalette(benchmark::State& state) {
  ruvo::LoadHueWheel({100, 150, 180, 255, 315, 0, 0, 0, 0});
  for (auto _ : state) {
    ruvo::BuildHuePalette(true, false);
    benchmark::DoNotOptimize(ruvo::HueBasePalette().data());
  }
}
BENCHMARK(BM_BuildHuePalette);

}  // namespace

BENCHMARK_MAIN();
