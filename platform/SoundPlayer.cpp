#include "platform/SoundPlayer.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

namespace ruvo {

namespace {

// One SDL audio device, opened at the first request; every sound is
// converted once to the device's format and kept while its file is unchanged,
// so that a burst costs no disk access.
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
  struct CachedSound {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    std::vector<uint8_t> samples;
  };

  bool OpenDevice() {
    if (triedOpen_) return device_ != 0;
    triedOpen_ = true;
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

  // The file's samples in the device's format; nullptr when it cannot be read.
  const std::vector<uint8_t>* Samples(const std::string& path) {
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) return nullptr;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return nullptr;
    auto found = cache_.find(path);
    if (found != cache_.end() && found->second.modified == modified && found->second.size == size) {
      return &found->second.samples;
    }
    CachedSound sound{modified, size, {}};
    if (!Decode(path, sound.samples)) {
      cache_.erase(path);
      return nullptr;
    }
    return &(cache_[path] = std::move(sound)).samples;
  }

  // The file's samples in the device's format; none for a file whose data
  // is empty. False when it cannot be read or converted.
  bool Decode(const std::string& path, std::vector<uint8_t>& out) {
    SDL_AudioSpec fileSpec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &fileSpec, &buffer, &length)) return false;
    if (!buffer || length == 0) {
      SDL_FreeWAV(buffer);
      out.clear();
      return true;
    }
    SDL_AudioCVT cvt{};
    const int needed = SDL_BuildAudioCVT(&cvt, fileSpec.format, fileSpec.channels, fileSpec.freq,
                                         spec_.format, spec_.channels, spec_.freq);
    bool ok = needed >= 0;
    if (ok) {
      out.assign(static_cast<size_t>(length) * (needed > 0 ? cvt.len_mult : 1), 0);
      std::memcpy(out.data(), buffer, length);
      if (needed > 0) {
        cvt.len = static_cast<int>(length);
        cvt.buf = out.data();
        ok = SDL_ConvertAudio(&cvt) == 0;
        if (ok) out.resize(static_cast<size_t>(cvt.len_cvt));
      }
    }
    SDL_FreeWAV(buffer);
    return ok;
  }

  bool triedOpen_ = false;
  bool initialised_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::map<std::string, CachedSound> cache_;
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
