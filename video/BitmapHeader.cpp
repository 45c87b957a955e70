/*
 * Lays out one uncompressed 24-bit frame in memory together with the headers that describe it.
 * SetupImageProps has to run first: it computes the sizes, replaces the frame buffer that all
 * callers share and serializes the information header into the instance's own format copy. The
 * pointer getters then hand out the two blocks and must be asked again after each new setup.
 */
#include "video/BitmapHeader.h"

#include <cstring>

#include "video/AviWriter.h"

namespace ruvo {

namespace {

constexpr uint16_t kBitmapFileType = 19778;  // "BM"
constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kBitsOffset = kFileHeaderBytes + kInfoHeaderBytes;

// The header in the system's little-endian layout.
void PutInfoHeader(const FrameBitmapHeader& h, uint8_t* out) {
  // Emits a value low byte first, in as many bytes as its type has, so a changed field type would
  // shift the fields after it.
  auto put = [&out](auto value) {
    for (size_t i = 0; i < sizeof value; ++i) {
      *out++ = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    }
  };
  put(h.biSize);
  put(static_cast<uint32_t>(h.biWidth));
  put(static_cast<uint32_t>(h.biHeight));
  put(h.biPlanes);
  put(h.biBitCount);
  put(h.biCompression);
  put(h.biSizeImage);
  put(static_cast<uint32_t>(h.biXPelsPerMeter));
  put(static_cast<uint32_t>(h.biYPelsPerMeter));
  put(h.biClrUsed);
  put(h.biClrImportant);
}

}  // namespace

std::vector<uint8_t>& VideoFrameBytes() {
  static std::vector<uint8_t> bytes;
  return bytes;
}

void clsBitmap::SetupImageProps(int32_t lWidth, int32_t lHeight) {
  // For 320 x 240 this gives 230400, and bfSize becomes 230454.
  const uint32_t imageBytes = static_cast<uint32_t>(lWidth) * static_cast<uint32_t>(lHeight) * 3;
  file_.bfType = kBitmapFileType;
  file_.bfOffBits = kBitsOffset;
  file_.bfReserved1 = 0;
  file_.bfReserved2 = 0;
  file_.bfSize = imageBytes + kBitsOffset;

  info_ = FrameBitmapHeader{};
  info_.biSize = kInfoHeaderBytes;
  info_.biWidth = lWidth;
  info_.biHeight = lHeight;
  info_.biPlanes = 1;
  info_.biBitCount = 24;
  info_.biCompression = 0;  // uncompressed RGB
  info_.biSizeImage = imageBytes;

  // New storage each time: addresses taken before are no longer valid.
  std::vector<uint8_t>(imageBytes + kAviFrameReadTail, 0).swap(VideoFrameBytes());
  std::vector<uint8_t>(file_.bfOffBits - kFileHeaderBytes + 1, 0).swap(format_);
  PutInfoHeader(info_, format_.data());
}

uint8_t* clsBitmap::PointerToBits() const {
  std::vector<uint8_t>& bytes = VideoFrameBytes();
  // The buffer is shared but format_ is not: an instance without a setup gives nullptr even if
  // another has sized the buffer.
  return format_.empty() || bytes.empty() ? nullptr : bytes.data();
}

const uint8_t* clsBitmap::PointerToBitmapInfo() const {
  return format_.empty() ? nullptr : format_.data();
}

clsBitmap& VideoBitmap() {
  static clsBitmap instance;
  return instance;
}

}  // namespace ruvo
