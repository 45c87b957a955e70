// One frame of the credits backdrop and of the five related renderers on a
// 320 x 240 frame with the scenes of the snapshot tool.
#include <benchmark/benchmark.h>

#include <vector>

#include "tests/support/RendererScenes.h"

namespace {

using namespace ruvo::scenes;

template <typename Scene>
void BM_Frame(benchmark::State& state) {
  Scene scene;
  std::vector<uint32_t> pixels(kSceneWidth * kSceneHeight, 0);
  for (auto _ : state) {
    scene.DrawFrame(pixels.data());
    benchmark::DoNotOptimize(pixels.data());
  }
}

BENCHMARK(BM_Frame<CreditsScene>)->Name("CreditsBackdrop/1200Stars");
BENCHMARK(BM_Frame<MorvaneScene>)->Name("Morvane/4Attractors8000Particles");
BENCHMARK(BM_Frame<BrevondScene>)->Name("Brevond/30000Particles");
BENCHMARK(BM_Frame<QuellanScene>)->Name("Quellan/6Emitters24000Particles");
BENCHMARK(BM_Frame<VelnorScene>)->Name("Velnor/20000Stars");
BENCHMARK(BM_Frame<CalipseScene>)->Name("Calipse/6Systems30000Particles");

}  // namespace

BENCHMARK_MAIN();
