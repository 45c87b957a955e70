// Hostile settings and files through the program's real roads, on the X
// server of xvfb-run. The sanitizer build runs these too: a sanitizer report
// ends the program at once with a failure status, so "it shows, keeps
// running and ends on a key with status 0" also says "no report".
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/SoundSettings.h"
#include "host/SettingsStore.h"
#include "tests/host/X11TestSession.h"
#include "tests/settings/TemplateTestFiles.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/WaveFiles.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

struct HostileCase {
  const char* what;
  // Puts the hostile settings into the store and files into folder.
  std::function<void(const fs::path& folder)> prepare;
};

// Sounds on, and every sound a wave file whose data chunk is empty.
void EmptySoundsOn(const fs::path& folder) {
  const fs::path empty = folder / "empty.wav";
  test::WriteWave(empty, 0);
  WriteSetting("SoundFX", "SoundFX_ON", "1");
  for (const SoundKind& kind : kSoundKinds) WriteSetting("SoundFX", kind.key, empty.string());
}

// What the first runs leave in the store, so that the values a case stores
// are used as they are rather than replaced by first-use defaults.
void AfterTheFirstRun(test::X11TestDisplay& display) {
  WriteSetting("DirectX", "DX_WinWidth", test::ScreenWidth(display));
  WriteSetting("DirectX", "DX_WinHeight", test::ScreenHeight(display));
  WriteSetting("General", "ResetSettings", 1);
  WriteSetting("General", "AnimationType", 0);
}

const HostileCase kSaverCases[] = {
    {"an empty-data wave file with sounds on", EmptySoundsOn},
};

TEST(HostileInput, TheSaverShowsAndEndsOnAKey) {
  test::X11TestDisplay display;
  ASSERT_TRUE(display.ok()) << "needs the X server of xvfb-run";
  test::Xdotool({"mousemove", "300", "300"});
  for (const HostileCase& c : kSaverCases) {
    SCOPED_TRACE(c.what);
    test::TempConfigHome config;
    test::TempFolder folder;
    AfterTheFirstRun(display);
    c.prepare(folder.path());
    auto saver = test::StartProgram(ZARUROVEV_PATH, {"/S"}, folder.path().string());
    const xcb_window_t window = test::WaitForWindowByCaption(display, test::kSaverCaption);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(test::ShowsRunningShow(display, window, test::ScreenWidth(display),
                                       test::ScreenHeight(display)));
    // Shells launch and burst meanwhile, each with its sound.
    EXPECT_FALSE(saver->WaitExit(1500).has_value());
    test::Xdotool({"key", "x"});
    EXPECT_EQ(saver->WaitExit(10000), 0);
  }
}

}  // namespace
}  // namespace ruvo
