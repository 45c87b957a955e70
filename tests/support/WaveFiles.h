// Writes small wave files for the sound tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace ruvo::test {

// A mono 8-bit PCM wave file of the given length, a square tone; 0 gives a
// data chunk without samples.
inline void WriteWave(const std::filesystem::path& path, int milliseconds) {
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

}  // namespace ruvo::test
