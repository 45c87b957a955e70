#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/SoundPlayer.h"
#include "tests/support/WaveFiles.h"

namespace ruvo {
namespace {

using test::WriteWave;

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("ruvo-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(folder_);
    WriteWave(folder_ / "long.wav", 2000);
    WriteWave(folder_ / "short.wav", 60);
    WriteWave(folder_ / "empty.wav", 0);  // a data chunk with no samples
    std::ofstream(folder_ / "broken.wav") << "not a wave file";
  }
  void TearDown() override {
    ActiveSoundPlayer().Stop();
    std::filesystem::remove_all(folder_);
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

constexpr uint32_t kBurst = kSoundFileName | kSoundNoDefault | kSoundAsync;
constexpr uint32_t kLaunch = kBurst | kSoundNoStop;

TEST_F(SoundPlayerTest, PlaysAsynchronouslyOnOneVoice) {
  SoundPlayer& player = ActiveSoundPlayer();
  ASSERT_TRUE(player.Play(Path("long.wav"), kBurst));
  EXPECT_TRUE(player.IsPlaying());
  // A launch sound is dropped while any sound plays; a burst cuts it off.
  EXPECT_FALSE(player.Play(Path("short.wav"), kLaunch));
  EXPECT_TRUE(player.Play(Path("short.wav"), kBurst));
  // The short sound ends on its own.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (player.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(player.Play(Path("short.wav"), kLaunch));
}

// A file that cannot be played (missing, not a wave file, no samples) is
// still a new sound: it cuts off the one playing, then plays nothing. A
// launch sound is dropped before its file is looked at.
TEST_F(SoundPlayerTest, AMissingBrokenOrEmptyFileCutsOffTheSoundAndPlaysNothing) {
  SoundPlayer& player = ActiveSoundPlayer();
  for (const char* name : {"missing.wav", "broken.wav", "empty.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(player.Play(Path(name), kBurst));
    EXPECT_FALSE(player.IsPlaying());
    ASSERT_TRUE(player.Play(Path("long.wav"), kBurst));
    EXPECT_FALSE(player.Play(Path(name), kLaunch));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(player.Play(Path(name), kBurst));
    EXPECT_FALSE(player.IsPlaying());
  }
  // Twice: the second time from what was kept of the first.
  EXPECT_FALSE(player.Play(Path("empty.wav"), kBurst));
  ASSERT_TRUE(player.Play(Path("long.wav"), kBurst));
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SoundPlayerTest, WithoutAnAudioDeviceDropsEveryRequestSilently) {
  // An audio driver that does not exist: no device can be opened.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(ActiveSoundPlayer().Play(Path("long.wav"), kBurst));
  EXPECT_FALSE(ActiveSoundPlayer().IsPlaying());
}

}  // namespace
}  // namespace ruvo
