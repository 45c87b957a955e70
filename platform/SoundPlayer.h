// Wave-file playback: one voice, asynchronous. A new sound cuts off the one
// playing unless it asks to play only when nothing plays. A file that cannot
// be played (missing, unreadable, without samples, or too large once
// decoded) cuts it off too, then plays nothing (there is no default sound).
// Without an audio device every call is silently dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ruvo {

// Flags of a play request, with the values the show uses.
constexpr uint32_t kSoundAsync = 0x0001;      // return at once; the sound plays on
constexpr uint32_t kSoundNoDefault = 0x0002;  // a missing file plays nothing
constexpr uint32_t kSoundNoStop = 0x0010;     // dropped while any sound is playing
constexpr uint32_t kSoundFileName = 0x20000;  // the name is a file path

// How many decoded sounds the player keeps: at least the show's nine (its
// launch and eight kinds of burst), so that a show never reads a file twice.
constexpr size_t kKeptSoundCount = 9;

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Plays the wave file at path. Returns false when nothing plays now (no
  // device, a file that cannot be played, or kSoundNoStop while a sound
  // plays).
  virtual bool Play(const std::string& path, uint32_t flags) = 0;
  // True while a sound is still being played.
  virtual bool IsPlaying() = 0;
  // Stops the sound that is playing, if any.
  virtual void Stop() = 0;
};

// The program's player: SDL2 audio, opened at the first request.
SoundPlayer& ActiveSoundPlayer();

// Replaces the player (a recording fake in tests); nullptr restores SDL's.
void SetSoundPlayerForTesting(SoundPlayer* player);

}  // namespace ruvo
