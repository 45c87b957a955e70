// The wave decoder on any bytes (the whole input is the file), for one of
// the formats sound devices take, within a small bound: it decodes whole
// frames of the device's format or refuses with a reason, and it never
// allocates beyond the bound (ctest runs it with a malloc limit).
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/WaveDecoding.h"

namespace {

using ruvo::AudioFormat;
using ruvo::DecodedWave;
using ruvo::fuzz::Require;

const AudioFormat kDevices[] = {
    {AUDIO_S16SYS, 2, 44100},
    {AUDIO_F32SYS, 1, 48000},
    {AUDIO_U8, 6, 8000},
};
constexpr std::int64_t kBound = 16 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const AudioFormat& device = kDevices[size % std::size(kDevices)];
  const DecodedWave wave =
      ruvo::DecodeWave(std::string(reinterpret_cast<const char*>(data), size), device, kBound);
  if (wave.status == DecodedWave::Status::Decoded) {
    const size_t frame = SDL_AUDIO_BITSIZE(device.format) / 8 * device.channels;
    Require(wave.samples.size() <= kBound, "the samples fit the bound");
    Require(wave.samples.size() % frame == 0, "the samples are whole frames of the device");
  } else {
    Require(wave.samples.empty() && !wave.reason.empty(), "a refusal says why and plays nothing");
  }
  return 0;
}
