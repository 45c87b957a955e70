#include "platform/WaveDecoding.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/FileReading.h"

namespace ruvo {
namespace {

constexpr size_t kChunkHeaderBytes = 8;  // the chunk's name and length

uint32_t ReadLittleEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

void WriteLittleEndian32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xff);
}

// SDL's loader allocates a data chunk's claimed length before it reads it,
// so a few bytes claiming 4 GB would take 4 GB. The chunks are walked as the
// loader walks them (after "RIFF", the size and "WAVE", or after a bare
// "WAVE" that stands for a missing RIFF header; each chunk padded to an even
// length) and one that claims more than the bytes after its header is cut
// to those bytes: the loader then reads the same samples.
void CutChunksToTheBytesPresent(std::string& bytes) {
  size_t position = 0;
  if (bytes.rfind("RIFF", 0) == 0) {
    position = 12;
  } else if (bytes.rfind("WAVE", 0) == 0) {
    position = 4;
  } else {
    return;  // the loader refuses it without reading further
  }
  while (position + kChunkHeaderBytes <= bytes.size()) {
    const size_t present = bytes.size() - position - kChunkHeaderBytes;
    uint32_t length = ReadLittleEndian32(bytes, position + 4);
    if (length > present) {
      length = static_cast<uint32_t>(present);
      WriteLittleEndian32(bytes, position + 4, length);
    }
    position += kChunkHeaderBytes + length + (length & 1);
  }
}

DecodedWave Refusal(DecodedWave::Status status, std::string reason) {
  DecodedWave result;
  result.status = status;
  result.reason = std::move(reason);
  return result;
}

DecodedWave TooLarge(std::int64_t bound) {
  return Refusal(DecodedWave::Status::TooLarge,
                 "converted for the sound device it would take more than " + SizeText(bound));
}

struct WaveBufferFree {
  void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

}  // namespace

DecodedWave DecodeWave(std::string bytes, const AudioFormat& device, std::int64_t bound) {
  // SDL counts the bytes it reads and converts in ints.
  bound = std::min<std::int64_t>(bound, std::numeric_limits<int>::max());
  if (static_cast<std::int64_t>(bytes.size()) > WaveFileLimit(bound)) {
    return Refusal(DecodedWave::Status::TooLarge,
                   "it is larger than " + SizeText(WaveFileLimit(bound)));
  }
  CutChunksToTheBytesPresent(bytes);

  SDL_AudioSpec fileSpec{};
  Uint8* loaded = nullptr;
  Uint32 length = 0;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source || !SDL_LoadWAV_RW(source, 1, &fileSpec, &loaded, &length)) {
    return Refusal(DecodedWave::Status::Unplayable, SDL_GetError());
  }
  const std::unique_ptr<Uint8, WaveBufferFree> owned(loaded);
  // Whole frames only: a header whose block size is smaller than a frame of
  // its channels lets the loader end within a frame, and the part of one
  // would shift every sound queued after it on the device by those bytes.
  const Uint32 frameBytes = SDL_AUDIO_BITSIZE(fileSpec.format) / 8 * fileSpec.channels;
  if (frameBytes > 0) length -= length % frameBytes;
  DecodedWave result;
  result.status = DecodedWave::Status::Decoded;
  if (!loaded || length == 0) return result;  // a data chunk without samples

  SDL_AudioCVT cvt{};
  const int needed = SDL_BuildAudioCVT(&cvt, fileSpec.format, fileSpec.channels, fileSpec.freq,
                                       device.format, device.channels, device.rate);
  if (needed < 0) return Refusal(DecodedWave::Status::Unplayable, SDL_GetError());
  // The converter works in place in a buffer len_mult times the file's
  // samples (SDL derives it from the two rates, channel counts and sample
  // sizes); the converted sound is never larger. Both factors are below
  // 2^32, so their product fits in 64 bits.
  const uint64_t multiple = needed > 0 ? static_cast<uint64_t>(cvt.len_mult) : 1;
  const uint64_t workBytes = static_cast<uint64_t>(length) * multiple;
  if (workBytes > static_cast<uint64_t>(bound)) return TooLarge(bound);

  std::vector<uint8_t> work(static_cast<size_t>(workBytes));
  std::memcpy(work.data(), loaded, length);
  if (needed == 0) {
    result.samples = std::move(work);
    return result;
  }
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0) return Refusal(DecodedWave::Status::Unplayable, SDL_GetError());
  // Only the converted samples are kept, not the converter's spare room.
  result.samples.assign(work.begin(), work.begin() + cvt.len_cvt);
  return result;
}

}  // namespace ruvo
