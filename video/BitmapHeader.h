// clsBitmap describes the 24-bit picture of a video recording: for a frame
// size it fills a bitmap information header and the values of a bitmap file
// header, sizes the program's one video frame buffer VideoFrameBytes and
// keeps a 41-byte copy of the information header that serves as the
// stream's format. It only describes memory; nothing here touches a file.
#pragma once

#include <cstdint>
#include <vector>

#include "services/RenderSurface.h"

namespace ruvo {

// The values of the system's bitmap file header.
struct BitmapFileHeaderValues {
  uint16_t bfType = 0;
  uint32_t bfSize = 0;
  uint16_t bfReserved1 = 0;
  uint16_t bfReserved2 = 0;
  uint32_t bfOffBits = 0;
};

// One converted video frame: rows of exactly 3 x width bytes, bottom row
// first, each pixel blue, green, red, no padding; after the frame a tail of
// kAviFrameReadTail zero bytes that the video converters may read past the
// last row. Sized by SetupImageProps.
std::vector<uint8_t>& VideoFrameBytes();

class clsBitmap {
 public:
  // Fills both headers for a width x height frame (no row padding: the
  // recording rounds the width to a multiple of 4 first), makes
  // VideoFrameBytes anew with SizeImage zero bytes (and the tail) and the
  // format copy anew with the information header and one zero byte.
  void SetupImageProps(int32_t lWidth, int32_t lHeight);

  // The platform's 40-byte information header, here of a 24-bit picture
  // whose positive height stores its rows bottom-up.
  const FrameBitmapHeader& InfoHeader() const { return info_; }
  const BitmapFileHeaderValues& FileHeader() const { return file_; }

  int32_t Width() const { return info_.biWidth; }
  int32_t Height() const { return info_.biHeight; }
  int32_t SizeImage() const { return static_cast<int32_t>(info_.biSizeImage); }
  // The first byte of VideoFrameBytes; nullptr before SetupImageProps.
  uint8_t* PointerToBits() const;
  // The format copy; nullptr before SetupImageProps.
  const uint8_t* PointerToBitmapInfo() const;
  // The bytes in the format copy: 41, 0 before SetupImageProps.
  int32_t SizeBitmapInfo() const { return static_cast<int32_t>(format_.size()); }

 private:
  FrameBitmapHeader info_{0, 0, 0, 0, 0};
  BitmapFileHeaderValues file_;
  std::vector<uint8_t> format_;
};

// The program's one instance, made on first use.
clsBitmap& VideoBitmap();

}  // namespace ruvo
