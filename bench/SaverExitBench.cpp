// How long the full-screen saver takes to end after a short and after a
// longer run: the time from the ending key (the window's unload, with its
// fade-out) until the run has tidied up (the cursor back, the performance
// log appended, the window gone), after the show has cycled through a
// number of templates (about 0.15 s each here), with sounds and statistics
// on. A run of minutes is added by
//   RUVO_SAVER_EXIT_SHOWS=2000 scripts/bench --benchmark_filter=BM_SaverExit
// And the fade-out's sixteen closing frames alone, at common screen sizes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FramePresentation.h"
#include "engine/FrameView.h"
#include "engine/LibraryBinding.h"
#include "engine/RenderSurfaceSetup.h"
#include "engine/ThemeCycling.h"
#include "host/SaverRun.h"
#include "host/SaverWindow.h"
#include "services/FramePacing.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TempFiles.h"

namespace ruvo {
namespace {

using Clock = std::chrono::steady_clock;

// Templates of small shows, so that a run cycles through many of them fast.
constexpr int kTemplateCount = 500;

// A run's settings: every show one of the templates for the fewest frames a
// theme may have, no frame delay, the template's name on the screen and
// statistics every 100 frames.
struct RunSetting {
  const char* section;
  const char* key;
  int32_t value;
};
constexpr RunSetting kRunSettings[] = {
    {"Advanced", "Adv_TempFileCount", kTemplateCount},
    {"Advanced", "Adv_ThemeFlags", 0},
    {"Advanced", "Adv_RaduCycle", 1},
    {"Advanced", "Adv_EffectFPC", 100},
    {"Advanced", "Adv_TimeDelay", 0},
    {"Advanced", "Adv_DispTempName", 1},
    {"General", "UseCountSaver", 5},
    {"DirectX", "DX_WriteLog", 100},
};

// The templates (with sounds on) and the run's settings, on a screen of
// width x height.
void PrepareRun(const std::filesystem::path& templates, int32_t width, int32_t height) {
  SettingsWriteBatch batch;
  for (int k = 0; k < kTemplateCount; ++k) {
    const std::string name = "show" + std::to_string(k) + ".fwx";
    test::WriteWhole(templates / name,
                     "[Admin]\nProduct=Ruvo Zarurovev\n\n[SoundFX]\nSoundFX_ON=1\n\n"
                     "[Zarurovev]\nFireWorks=" +
                         std::to_string(2 + k % 5) + "\nFireSparks=" + std::to_string(20 + k) +
                         "\n");
    WriteSetting("Advanced", TemplateFileKey(k), name);
  }
  WriteSetting("Advanced", "Adv_TempDirectory", templates.string());
  for (const RunSetting& setting : kRunSettings) {
    WriteSetting(setting.section, setting.key, setting.value);
  }
  WriteSetting("DirectX", "DX_WinWidth", width);
  WriteSetting("DirectX", "DX_WinHeight", height);
  batch.Commit();
  RecordScreenMetrics(96, 96, width, height);
}

// Runs the saver through `shows` shows, then ends it as a key does and
// returns the seconds from the key until the run has tidied up.
double SecondsToEndAfter(int shows) {
  SaverWindow* saver = StartSaverRun();
  int started = 0;
  Clock::time_point ending;
  // A show's first frame is the first of its budget.
  SetVideoFrameHook([&] {
    if (ThemeFrameCount() != 1 || ++started <= shows) return;
    QTimer::singleShot(0, saver, [&] {
      ending = Clock::now();
      saver->EndSaver();
    });
  });
  saver->DisplayEffects();
  EndSaverRun(saver);
  SetVideoFrameHook({});
  return std::chrono::duration<double>(Clock::now() - ending).count();
}

void BM_SaverExit(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  test::TempConfigHome home;
  if (!RuvoLibrary()) {
    state.SkipWithError("libRuvoM6.so cannot be loaded");
    return;
  }
  const test::TempFolder templates;
  // The performance log goes to the folder the saver runs in.
  const test::TempFolder folder;
  const std::filesystem::path caller = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  PrepareRun(templates.path(), 320, 240);
  const int shows = static_cast<int>(state.range(0));
  for (auto _ : state) state.SetIterationTime(SecondsToEndAfter(shows));
  std::filesystem::current_path(caller);
}

// Each iteration is a whole run; its exit alone is timed.
void RegisterSaverExits() {
  std::vector<int64_t> shows = {1, 10};
  if (const char* more = std::getenv("RUVO_SAVER_EXIT_SHOWS")) shows.push_back(std::atoll(more));
  for (const int64_t count : shows) {
    benchmark::RegisterBenchmark("BM_SaverExit", BM_SaverExit)
        ->ArgName("shows")
        ->Arg(count)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

const bool registered = (RegisterSaverExits(), true);

// The closing frames of a run at width x height, on a full sky.
void BM_FadeOut(benchmark::State& state) {
  test::TempConfigHome home;
  if (!RuvoLibrary()) {
    state.SkipWithError("libRuvoM6.so cannot be loaded");
    return;
  }
  const auto width = static_cast<int32_t>(state.range(0));
  const auto height = static_cast<int32_t>(state.range(1));
  WriteSetting("DirectX", "DX_WinWidth", width);
  WriteSetting("DirectX", "DX_WinHeight", height);
  RecordScreenMetrics(96, 96, width, height);
  FrameView view;
  view.resize(width, height);
  view.show();
  DisplayMode() = kDisplayModeFullScreen;
  LoadDisplayProps(&view, false, 1.0f);
  for (uint32_t& pixel : Surface().FrameBuf) pixel = 0x00808080;
  for (auto _ : state) FadeOutDisplay(16, 5);
  DisplayMode() = kDisplayModeDialog;
}

BENCHMARK(BM_FadeOut)
    ->ArgNames({"width", "height"})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ruvo
