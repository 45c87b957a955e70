// Decoding a wave file's bytes into samples a sound device plays, with a
// bound on the memory it may take. Pure: it needs no audio device and no
// SDL_Init, and it is safe for any bytes (a file someone else put in the
// way, or a fuzzer's input).
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ruvo {

// What a sound device plays: sample format, channels and frames a second.
struct AudioFormat {
  SDL_AudioFormat format = AUDIO_S16SYS;
  uint8_t channels = 2;
  int32_t rate = 44100;
};

struct DecodedWave {
  enum class Status {
    Decoded,     // samples holds the sound in whole frames of the device's format
                 // (none for empty data)
    Unplayable,  // not a wave file that can be played; reason says why
    TooLarge,    // it would take more than the bound; reason says so
  };
  Status status = Status::Unplayable;
  std::vector<uint8_t> samples;
  std::string reason;
};

// SDL's loader expands compressed samples (ADPCM) up to four-fold before
// they are converted, so a file may hold at most a quarter of the bound.
constexpr std::int64_t WaveFileLimit(std::int64_t bound) { return bound / 4; }

// The sound in bytes converted to the device's format. Nothing it allocates
// is larger than bound: the file may hold at most WaveFileLimit(bound)
// bytes, no chunk is taken to be longer than the bytes that follow it, and
// the converter's buffer is sized from the two formats before it is made.
// A bound above 2 GB counts as 2 GB (SDL counts in ints).
DecodedWave DecodeWave(std::string bytes, const AudioFormat& device, std::int64_t bound);

}  // namespace ruvo
