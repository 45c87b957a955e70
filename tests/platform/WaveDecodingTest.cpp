// Wave bytes of every kind decoded for a 44.1 kHz 16-bit stereo device:
// what plays, what is refused and why, and that nothing SDL allocates on
// the way is larger than the bound, whatever the bytes claim.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/WaveDecoding.h"
#include "tests/support/WaveFiles.h"

namespace ruvo {
namespace {

using test::WaveBytes;
using Status = DecodedWave::Status;

constexpr std::int64_t kBound = 64 << 20;
const AudioFormat kDevice{AUDIO_S16SYS, 2, 44100};

// SDL's allocations while it is installed: the largest request is kept,
// and one larger than the bound fails as it would on a machine without
// that much memory.
class SdlAllocationWatch {
 public:
  SdlAllocationWatch() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    largest = 0;
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
  }
  ~SdlAllocationWatch() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  static inline size_t largest = 0;

 private:
  static bool Allowed(size_t bytes) {
    largest = std::max(largest, bytes);
    return bytes <= static_cast<size_t>(kBound);
  }
  static void* Malloc(size_t bytes) { return Allowed(bytes) ? std::malloc(bytes) : nullptr; }
  static void* Calloc(size_t count, size_t size) {
    return count <= kBound && Allowed(count * size) ? std::calloc(count, size) : nullptr;
  }
  static void* Realloc(void* memory, size_t bytes) {
    return Allowed(bytes) ? std::realloc(memory, bytes) : nullptr;
  }
  SDL_malloc_func malloc_;
  SDL_calloc_func calloc_;
  SDL_realloc_func realloc_;
  SDL_free_func free_;
};

std::string Samples(size_t count) {
  std::string data(count, '\0');
  for (size_t i = 0; i < count; ++i) data[i] = static_cast<char>(i * 37);
  return data;
}

// The header's block size (bytes 32 and 33) set to 4, half a frame of a
// 32-bit stereo file.
std::string HalfFrameBlocks(std::string bytes) {
  bytes[32] = 4;
  bytes[33] = 0;
  return bytes;
}

TEST(WaveDecoding, PlaysWhatFitsTheBoundAndRefusesEverythingElseSafely) {
  const std::string inDeviceFormat = Samples(400);
  const std::string good = WaveBytes({1, 11025, 8}, Samples(1000));
  const struct {
    const char* what;
    std::string bytes;
    std::int64_t bound;
    Status status;
    size_t sampleBytes;  // for Decoded
    const char* reason;  // the start of the reason, for a refusal
  } cases[] = {
      // 11025 Hz mono 8-bit: every sample becomes four frames of four bytes.
      {"an 8-bit mono file", good, kBound, Status::Decoded, 16000, ""},
      {"a file in the device's format", WaveBytes({2, 44100, 16}, inDeviceFormat), kBound,
       Status::Decoded, 400, ""},
      {"a data chunk without samples", WaveBytes({1, 11025, 8}, ""), kBound, Status::Decoded, 0,
       ""},
      {"data claiming 4 GB", WaveBytes({1, 11025, 8}, Samples(100), 0xfffffff0u), kBound,
       Status::Decoded, 1600, ""},
      // A bare "WAVE" stands for a missing RIFF header.
      {"no RIFF header, data claiming 4 GB",
       WaveBytes({1, 11025, 8}, Samples(100), 0xfffffff0u).substr(8), kBound, Status::Decoded, 1600,
       ""},
      {"data claiming 2 GB, odd", WaveBytes({1, 11025, 8}, Samples(99), 0x7fffffffu), kBound,
       Status::Decoded, 1584, ""},
      // One whole 32-bit stereo frame and half of one: the whole one plays.
      {"blocks of half a frame", HalfFrameBlocks(WaveBytes({2, 44100, 32}, Samples(12))), kBound,
       Status::Decoded, 4, ""},
      // A sample a second: each becomes 44100 frames.
      {"three samples at 1 Hz", WaveBytes({1, 1, 8}, Samples(3)), kBound, Status::Decoded,
       3 * 44100 * 4, ""},
      {"40000 samples at 1 Hz (14 GB to convert)", WaveBytes({1, 1, 8}, Samples(40000)), kBound,
       Status::TooLarge, 0, "converted for the sound device it would take more than 64 MB"},
      {"a file larger than a quarter of the bound", good, 4096, Status::TooLarge, 0,
       "it is larger than 1 KB"},
      {"cut off in its header", good.substr(0, 30), kBound, Status::Unplayable, 0, ""},
      {"no bytes", "", kBound, Status::Unplayable, 0, ""},
      {"not a wave file", "This is my shopping list.\n", kBound, Status::Unplayable, 0, ""},
      {"a rate of 0", WaveBytes({1, 0, 8}, Samples(100)), kBound, Status::Unplayable, 0, ""},
      {"a rate of 8 MHz", WaveBytes({1, 8000000, 8}, Samples(100)), kBound, Status::Unplayable, 0,
       ""},
      {"255 channels", WaveBytes({255, 11025, 8}, Samples(510)), kBound, Status::Unplayable, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SdlAllocationWatch watch;
    const DecodedWave decoded = DecodeWave(c.bytes, kDevice, c.bound);
    EXPECT_EQ(decoded.status, c.status) << decoded.reason;
    EXPECT_LE(SdlAllocationWatch::largest, std::max<size_t>(4 * c.bytes.size(), 65536));
    if (c.status == Status::Decoded) {
      EXPECT_EQ(decoded.samples.size(), c.sampleBytes);
    } else {
      EXPECT_TRUE(decoded.samples.empty());
      EXPECT_EQ(decoded.reason.rfind(c.reason, 0), 0u) << decoded.reason;
      EXPECT_FALSE(decoded.reason.empty());
    }
  }
  // Samples already in the device's format are handed on as they are.
  const DecodedWave same = DecodeWave(WaveBytes({2, 44100, 16}, inDeviceFormat), kDevice, kBound);
  EXPECT_EQ(std::string(same.samples.begin(), same.samples.end()), inDeviceFormat);
}

}  // namespace
}  // namespace ruvo
