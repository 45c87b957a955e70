#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/SoundPlayer.h"

namespace ruvo {
namespace {

// Writes a mono 8-bit PCM wave file of the given length.
void WriteWave(const std::filesystem::path& path, int milliseconds) {
  const uint32_t rate = 11025;
  const uint32_t samples = rate * milliseconds / 1000;
  std::vector<uint8_t> data(samples);
  for (uint32_t i = 0; i < samples; ++i) data[i] = (i / 10) % 2 ? 200 : 56;
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate);  // bytes per second
  u16(1);     // block align
  u16(8);     // bits per sample
  out.write("data", 4);
  u32(samples);
  out.write(reinterpret_cast<const char*>(data.data()), samples);
}

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("ruvo-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(folder_);
    WriteWave(folder_ / "long.wav", 2000);
    WriteWave(folder_ / "short.wav", 60);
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

TEST_F(SoundPlayerTest, AMissingOrBrokenFilePlaysNothingAndLeavesTheSoundPlaying) {
  SoundPlayer& player = ActiveSoundPlayer();
  EXPECT_FALSE(player.Play(Path("missing.wav"), kBurst));
  EXPECT_FALSE(player.Play(Path("broken.wav"), kBurst));
  EXPECT_FALSE(player.IsPlaying());
  ASSERT_TRUE(player.Play(Path("long.wav"), kBurst));
  EXPECT_FALSE(player.Play(Path("missing.wav"), kBurst));
  EXPECT_TRUE(player.IsPlaying());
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
