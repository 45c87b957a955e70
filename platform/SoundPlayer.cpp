#include "platform/SoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/FileReading.h"
#include "platform/WaveDecoding.h"

namespace ruvo {

namespace {

// What decoding one sound may take: the converter's buffer, and so the
// samples kept, are at most this. A file already in the device's format may
// hold about six minutes (44.1 kHz, 16-bit stereo); one to be converted gets
// less, as the converter needs room for several times the result (about a
// minute and a half of an 11 kHz 8-bit mono file). Either is far longer than
// a burst plays before the next one cuts it off, while the few bytes at 1 Hz
// that would convert to gigabytes are refused.
constexpr std::int64_t kSoundBound = std::int64_t{64} << 20;

// One SDL audio device, opened at the first request; every sound is
// converted once to the device's format and kept while its file is
// unchanged, so that a burst costs no disk access. Of the sounds asked for,
// the kKeptSoundCount played last are kept.
class SdlSoundPlayer final : public SoundPlayer {
 public:
  ~SdlSoundPlayer() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Play(const std::string& path, uint32_t flags) override {
    if (!OpenDevice()) return false;
    if ((flags & kSoundNoStop) && IsPlaying()) return false;
    // Any new sound cuts off the one playing, also one that cannot be played.
    SDL_ClearQueuedAudio(device_);
    const std::vector<uint8_t>* samples = Samples(path);
    if (!samples || samples->empty()) return false;
    if (SDL_QueueAudio(device_, samples->data(), static_cast<Uint32>(samples->size())) != 0) {
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  bool IsPlaying() override { return device_ != 0 && SDL_GetQueuedAudioSize(device_) > 0; }

  void Stop() override {
    if (device_ != 0) SDL_ClearQueuedAudio(device_);
  }

 private:
  // A file as it was when it was decoded: its samples, or none when it
  // cannot be played, so that a refused file is neither read nor reported
  // again until it changes.
  struct KeptSound {
    std::string path;
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    bool playable = false;
    std::vector<uint8_t> samples;
  };

  bool OpenDevice() {
    if (triedOpen_) return device_ != 0;
    triedOpen_ = true;
    // SIGINT and SIGTERM stay the program's: SDL would otherwise put in
    // handlers of its own that only queue a quit event nobody reads, and a
    // show with sounds on would no longer end on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    initialised_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, SDL_AUDIO_ALLOW_ANY_CHANGE);
    return device_ != 0;
  }

  // The file's samples in the device's format; nullptr when it cannot be
  // played. A missing file or one that is no wave file plays nothing without
  // a word; one that cannot be read or would take more than the bound is
  // reported once on stderr.
  const std::vector<uint8_t>* Samples(const std::string& path) {
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) return nullptr;
    // Not a regular file: the read below says so.
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) size = 0;
    const auto found = std::find_if(kept_.begin(), kept_.end(),
                                    [&](const KeptSound& sound) { return sound.path == path; });
    if (found != kept_.end()) {
      KeptSound sound = std::move(*found);
      kept_.erase(found);
      if (sound.modified == modified && sound.size == size) return Keep(std::move(sound));
    }
    KeptSound sound{path, modified, size, false, {}};
    FileRead read = ReadRegularFile(path, WaveFileLimit(kSoundBound));
    if (read.status == FileRead::Status::Missing) return nullptr;
    if (read.status == FileRead::Status::Refused) {
      Report(path, read.reason);
      return Keep(std::move(sound));
    }
    DecodedWave decoded =
        DecodeWave(std::move(read.bytes), {spec_.format, spec_.channels, spec_.freq}, kSoundBound);
    if (decoded.status == DecodedWave::Status::TooLarge) Report(path, decoded.reason);
    sound.playable = decoded.status == DecodedWave::Status::Decoded;
    sound.samples = std::move(decoded.samples);
    return Keep(std::move(sound));
  }

  // Keeps the sound as the one played last, dropping the one played longest
  // ago beyond kKeptSoundCount.
  const std::vector<uint8_t>* Keep(KeptSound sound) {
    if (kept_.size() >= kKeptSoundCount) kept_.erase(kept_.begin());
    kept_.push_back(std::move(sound));
    return kept_.back().playable ? &kept_.back().samples : nullptr;
  }

  static void Report(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "zarurovev: the sound file \"%s\" is not played: %s.\n", path.c_str(),
                 reason.c_str());
  }

  bool triedOpen_ = false;
  bool initialised_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::vector<KeptSound> kept_;  // the one played longest ago first
};

SoundPlayer* testPlayer = nullptr;

}  // namespace

SoundPlayer& ActiveSoundPlayer() {
  if (testPlayer) return *testPlayer;
  static SdlSoundPlayer player;
  return player;
}

void SetSoundPlayerForTesting(SoundPlayer* player) { testPlayer = player; }

}  // namespace ruvo
