// The default sound files made at build time: each is a 16-bit PCM mono
// wave file beside the program, of a sensible length and loudness, without
// clipping and without a click at either end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "engine/SoundSettings.h"
#include "tests/support/TempFiles.h"

namespace ruvo {
namespace {

uint32_t Get32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}
uint16_t Get16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                               (static_cast<uint8_t>(b[at + 1]) << 8));
}

TEST(DefaultSoundFiles, WaveFilesBesideTheProgram) {
  std::set<std::string_view> files;
  for (const SoundKind& kind : kSoundKinds) files.insert(kind.defaultFile);
  ASSERT_EQ(files.size(), 8u);
  for (std::string_view file : files) {
    SCOPED_TRACE(std::string(file));
    const std::string bytes =
        test::ReadWhole(std::string(RUVO_PROGRAM_DIR) + "/" + std::string(file));
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(Get32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Get32(bytes, 16), 16u);
    EXPECT_EQ(Get16(bytes, 20), 1);  // PCM
    EXPECT_EQ(Get16(bytes, 22), 1);  // mono
    const uint32_t rate = Get32(bytes, 24);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(Get32(bytes, 28), rate * 2);
    EXPECT_EQ(Get16(bytes, 32), 2);
    EXPECT_EQ(Get16(bytes, 34), 16);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    const uint32_t dataBytes = Get32(bytes, 40);
    ASSERT_EQ(dataBytes, bytes.size() - 44);
    const size_t count = dataBytes / 2;
    const double seconds = static_cast<double>(count) / rate;
    EXPECT_GE(seconds, 0.5);
    EXPECT_LE(seconds, 3.0);

    std::vector<double> s(count);
    for (size_t i = 0; i < count; ++i) {
      s[i] = static_cast<int16_t>(Get16(bytes, 44 + 2 * i)) / 32768.0;
    }
    double peak = 0, sum = 0, squares = 0;
    for (double v : s) {
      peak = std::max(peak, std::abs(v));
      sum += v;
      squares += v * v;
    }
    const double rms = std::sqrt(squares / count);
    EXPECT_LE(peak, 0.9);  // no clipping, and headroom
    EXPECT_GE(peak, 0.3);  // clearly audible
    EXPECT_GE(rms, 0.02);
    EXPECT_LE(rms, 0.35);
    EXPECT_LT(std::abs(sum / count), 0.01);  // no offset
    EXPECT_EQ(s.front(), 0.0);
    EXPECT_EQ(s.back(), 0.0);
    // Sounds die away: the last tenth is quieter than the loudest tenth.
    const size_t tenth = count / 10;
    double loudest = 0, last = 0;
    for (size_t part = 0; part < 10; ++part) {
      double e = 0;
      for (size_t i = part * tenth; i < (part + 1) * tenth; ++i) e += s[i] * s[i];
      loudest = std::max(loudest, e);
      if (part == 9) last = e;
    }
    EXPECT_LT(last, loudest * 0.5);
  }
}

}  // namespace
}  // namespace ruvo
