#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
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
    // 40000 samples at 1 Hz: 14 GB to convert for a 44.1 kHz stereo device.
    WriteWave(folder_ / "1hz.wav", 40000 * 1000, 1);
    mkfifo(Path("fifo.wav").c_str(), 0600);
    std::filesystem::create_directory(folder_ / "folder.wav");
  }
  void TearDown() override {
    ActiveSoundPlayer().Stop();
    std::filesystem::remove_all(folder_);
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

constexpr uint32_t kBurst = kSoundFileName | kSoundNoDefault | kSoundAsync;

// No more address space for this process than it has now and the extra.
void LimitAddressSpaceToCurrentPlus(std::int64_t extra) {
  std::int64_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + extra);
  const rlimit bound{limit, limit};
  setrlimit(RLIMIT_AS, &bound);
}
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

// A file that cannot be played (missing, not a wave file, no samples, not
// a regular file, too large once decoded) is still a new sound: it cuts off
// the one playing, then plays nothing; none of them makes it wait. A launch
// sound is dropped before its file is looked at. What could not be read or
// would take too much memory is said once on stderr, the rest not at all.
TEST_F(SoundPlayerTest, AFileThatCannotBePlayedCutsOffTheSoundAndPlaysNothing) {
  SoundPlayer& player = ActiveSoundPlayer();
  const struct {
    const char* name;
    const char* reason;  // of the one line on stderr; nullptr for none
  } cases[] = {
      {"missing.wav", nullptr},
      {"broken.wav", nullptr},
      {"empty.wav", nullptr},
      {"fifo.wav", "it is not a regular file"},
      {"folder.wav", "it is a folder"},
      {"1hz.wav", "converted for the sound device it would take more than 64 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(player.Play(Path(c.name), kBurst));
    EXPECT_FALSE(player.IsPlaying());
    ASSERT_TRUE(player.Play(Path("long.wav"), kBurst));
    EXPECT_FALSE(player.Play(Path(c.name), kLaunch));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(player.Play(Path(c.name), kBurst));
    EXPECT_FALSE(player.IsPlaying());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, c.reason ? "zarurovev: the sound file \"" + Path(c.name) +
                                   "\" is not played: " + c.reason + ".\n"
                             : "");
  }
  // Twice: the second time from what was kept of the first.
  EXPECT_FALSE(player.Play(Path("empty.wav"), kBurst));
  ASSERT_TRUE(player.Play(Path("long.wav"), kBurst));
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
}

// Converting the 1 Hz file took 14 GB; it is refused before anything of
// that size is allocated, so a child process under a memory limit far below
// it refuses it and goes on.
TEST_F(SoundPlayerTest, AFileThatWouldTakeGigabytesIsRefusedUnderAMemoryLimit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = Path("1hz.wav");
  EXPECT_EXIT(
      {
        LimitAddressSpaceToCurrentPlus(std::int64_t{1} << 30);
        const bool played = ActiveSoundPlayer().Play(path, kBurst);
        // The child ran the fixture's set-up anew (it is started again, not
        // forked) but leaves without its tear-down: its folder goes here.
        std::filesystem::remove_all(folder_);
        std::_Exit(played ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "is not played: converted for the sound device");
}

// The sounds played last are kept decoded, as many as the show names: a
// file changed behind the player's back (same size and time) still plays
// as it was while it is kept, and is read anew once nine others came after.
TEST_F(SoundPlayerTest, KeepsTheSoundsPlayedLastAsManyAsTheShowNames) {
  SoundPlayer& player = ActiveSoundPlayer();
  const auto others = [&](size_t count) {
    for (size_t i = 0; i < count; ++i) {
      const std::string other = Path(("other" + std::to_string(i) + ".wav").c_str());
      WriteWave(other, 60);
      ASSERT_TRUE(player.Play(other, kBurst));
    }
  };
  const auto spoil = [&](const std::string& path) {
    const auto modified = std::filesystem::last_write_time(path);
    const auto size = std::filesystem::file_size(path);
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    std::filesystem::last_write_time(path, modified);
  };
  const std::string kept = Path("kept.wav"), dropped = Path("dropped.wav");
  WriteWave(kept, 60);
  WriteWave(dropped, 60);
  ASSERT_TRUE(player.Play(dropped, kBurst));
  ASSERT_TRUE(player.Play(kept, kBurst));
  others(kKeptSoundCount - 1);
  spoil(kept);
  spoil(dropped);
  EXPECT_TRUE(player.Play(kept, kBurst));
  EXPECT_FALSE(player.Play(dropped, kBurst));
}

TEST_F(SoundPlayerTest, WithoutAnAudioDeviceDropsEveryRequestSilently) {
  // An audio driver that does not exist: no device can be opened.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(ActiveSoundPlayer().Play(Path("long.wav"), kBurst));
  EXPECT_FALSE(ActiveSoundPlayer().IsPlaying());
}

}  // namespace
}  // namespace ruvo
