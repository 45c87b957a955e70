// Writes small wave files for the sound tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace ruvo::test {

// The format chunk of a PCM wave file.
struct WaveShape {
  uint16_t channels = 1;
  uint32_t rate = 11025;
  uint16_t bits = 8;
};

// The bytes of a wave file holding data as its samples; declaredData, when
// given, is the length its data chunk claims instead of data's own.
inline std::string WaveBytes(const WaveShape& shape, std::string_view data,
                             std::optional<uint32_t> declaredData = {}) {
  std::string out;
  const auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto u16 = [&](uint16_t v) {
    out.append({static_cast<char>(v), static_cast<char>(v >> 8)});
  };
  const uint16_t blockAlign = static_cast<uint16_t>(shape.channels * shape.bits / 8);
  out.append("RIFF");
  u32(static_cast<uint32_t>(36 + data.size()));
  out.append("WAVEfmt ");
  u32(16);
  u16(1);  // PCM
  u16(shape.channels);
  u32(shape.rate);
  u32(shape.rate * blockAlign);  // bytes per second
  u16(blockAlign);
  u16(shape.bits);
  out.append("data");
  u32(declaredData.value_or(static_cast<uint32_t>(data.size())));
  out.append(data);
  return out;
}

// A mono 8-bit PCM wave file of the given length at the rate, a square
// tone; 0 gives a data chunk without samples.
inline void WriteWave(const std::filesystem::path& path, int milliseconds, uint32_t rate = 11025) {
  const uint64_t samples = uint64_t{rate} * milliseconds / 1000;
  std::string data(samples, '\0');
  for (uint64_t i = 0; i < samples; ++i) data[i] = static_cast<char>((i / 10) % 2 ? 200 : 56);
  std::ofstream(path, std::ios::binary) << WaveBytes({1, rate, 8}, data);
}

}  // namespace ruvo::test
