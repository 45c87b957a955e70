// The settings store with a full set of settings (about 350 values, as the
// program stores them): a read opens and reads the file each time, a write
// locks, re-reads, writes a temporary file, syncs it and renames it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/RegistryFile.h"
#include "platform/UserRegistry.h"
#include "services/SettingsStore.h"

namespace {

constexpr int kSections = 10;
constexpr int kValuesPerSection = 35;

// A settings folder of its own, filled once.
void PrepareStore() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  static std::string folder =
      (std::filesystem::temp_directory_path() / "ruvo-bench-XXXXXX").string();
  setenv("XDG_CONFIG_HOME", mkdtemp(folder.data()), 1);
  std::atexit([] { std::filesystem::remove_all(folder); });
  for (int s = 0; s < kSections; ++s) {
    for (int v = 0; v < kValuesPerSection; ++v) {
      ruvo::WriteSetting("Section" + std::to_string(s), "Value" + std::to_string(v),
                         std::to_string(v * 37) + ".25");
    }
  }
}

void ReadLong(benchmark::State& state) {
  PrepareStore();
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ruvo::ReadSettingLong("Section7", "Value" + std::to_string(n++ % 35), 0));
  }
}
BENCHMARK(ReadLong);

void ReadSingle(benchmark::State& state) {
  PrepareStore();
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ruvo::ReadSettingSingle("Section3", "Value" + std::to_string(n++ % 35), 0.0f));
  }
}
BENCHMARK(ReadSingle);

void WriteChangedValue(benchmark::State& state) {
  PrepareStore();
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ruvo::WriteSetting("Section5", "Value9", n++));
  }
}
BENCHMARK(WriteChangedValue)->Unit(benchmark::kMillisecond);

void ParseFullStore(benchmark::State& state) {
  PrepareStore();
  std::string bytes;
  {
    std::FILE* file = std::fopen(ruvo::UserRegistryFilePath().c_str(), "rb");
    char buffer[4096];
    size_t count;
    while (file && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
      bytes.append(buffer, count);
    if (file) std::fclose(file);
  }
  for (auto _ : state) benchmark::DoNotOptimize(ruvo::RegistryDocument::Parse(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ParseFullStore)->Unit(benchmark::kMicrosecond);

// A batch that adds many new values to a section in the middle of the file,
// as the advanced dialog's OK does with thousands of template names.
void AddManyValuesToOneSection(benchmark::State& state) {
  const std::string key = "HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\Section3";
  std::string bytes;
  {
    ruvo::RegistryDocument full = ruvo::RegistryDocument::Parse("");
    for (int s = 0; s < kSections; ++s) {
      for (int v = 0; v < kValuesPerSection; ++v) {
        full.SetText("HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\Section" + std::to_string(s),
                     "Value" + std::to_string(v), std::to_string(v * 37) + ".25");
      }
    }
    bytes = full.Serialize();
  }
  for (auto _ : state) {
    ruvo::RegistryDocument document = ruvo::RegistryDocument::Parse(bytes);
    for (int64_t i = 0; i < state.range(0); ++i) {
      document.SetText(key, "Adv_TempFile" + std::to_string(i), "show.fwx");
    }
    benchmark::DoNotOptimize(document);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AddManyValuesToOneSection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
