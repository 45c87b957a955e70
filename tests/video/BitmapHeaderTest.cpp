// The video frame's bitmap headers, the format copy and the frame buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "video/AviWriter.h"
#include "video/BitmapHeader.h"

namespace ruvo {
namespace {

// Sets up frames of known size and compares the header fields, the byte copy of the format and the
// pixel buffer with sizes worked out by hand. The two helpers copy integers out of the byte array
// with memcpy, so its alignment does not matter. The pixels are reached through VideoFrameBytes(),
// outside the bitmap object, so a test calls SetupImageProps before it looks at them.
uint32_t Bytes32(const uint8_t* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t Bytes16(const uint8_t* p) {
  uint16_t v = 0;
  std::memcpy(&v, p, 2);
  return v;
}

TEST(BitmapHeaderTest, NothingIsDescribedBeforeTheFirstSetup) {
  clsBitmap bitmap;
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.SizeImage(), 0);
  EXPECT_EQ(bitmap.SizeBitmapInfo(), 0);
  EXPECT_EQ(bitmap.PointerToBitmapInfo(), nullptr);
  EXPECT_EQ(bitmap.PointerToBits(), nullptr);
}

TEST(BitmapHeaderTest, A320By240FrameFillsBothHeadersAndTheFormatCopy) {
  clsBitmap bitmap;
  bitmap.SetupImageProps(320, 240);
  const FrameBitmapHeader& info = bitmap.InfoHeader();
  EXPECT_EQ(info.biSize, 40u);
  EXPECT_EQ(info.biWidth, 320);
  EXPECT_EQ(info.biHeight, 240);
  EXPECT_EQ(info.biPlanes, 1);
  EXPECT_EQ(info.biBitCount, 24);
  EXPECT_EQ(info.biCompression, 0u);
  EXPECT_EQ(info.biXPelsPerMeter, 0);
  EXPECT_EQ(info.biClrUsed, 0u);
  EXPECT_EQ(bitmap.SizeImage(), 230400);
  const BitmapFileHeaderValues& file = bitmap.FileHeader();
  EXPECT_EQ(file.bfType, 19778);
  // The 54 bytes ahead of the pixels are 14 of file header and the 40 of biSize: 230400 + 54 =
  // 230454.
  EXPECT_EQ(file.bfSize, 230454u);
  EXPECT_EQ(file.bfOffBits, 54u);
  EXPECT_EQ(file.bfReserved1 | file.bfReserved2, 0);

  // One byte more than biSize; the extra byte follows the header and has to be zero, which
  // format[40] checks.
  ASSERT_EQ(bitmap.SizeBitmapInfo(), 41);
  const uint8_t* format = bitmap.PointerToBitmapInfo();
  EXPECT_EQ(Bytes32(format), 40u);
  EXPECT_EQ(Bytes32(format + 4), 320u);
  EXPECT_EQ(Bytes32(format + 8), 240u);
  EXPECT_EQ(Bytes16(format + 12), 1);
  EXPECT_EQ(Bytes16(format + 14), 24);
  EXPECT_EQ(Bytes32(format + 20), 230400u);
  EXPECT_EQ(format[40], 0);

  EXPECT_EQ(bitmap.PointerToBits(), VideoFrameBytes().data());
  EXPECT_EQ(VideoFrameBytes().size(), 230400 + kAviFrameReadTail);
}

TEST(BitmapHeaderTest, SizesAreNotPaddedOrRounded) {
  struct Case {
    int32_t w, h, sizeImage;
  };
  // The width of 321 tells unpadded rows from padded ones: 963 bytes a row times 240 is 231120,
  // where rows padded to four bytes would give 231360.
  for (const Case& c : {Case{1920, 1080, 6220800}, Case{321, 240, 231120}, Case{32, 32, 3072}}) {
    clsBitmap bitmap;
    bitmap.SetupImageProps(c.w, c.h);
    EXPECT_EQ(bitmap.Width(), c.w);
    EXPECT_EQ(bitmap.Height(), c.h);
    EXPECT_EQ(bitmap.SizeImage(), c.sizeImage);
    EXPECT_EQ(bitmap.FileHeader().bfSize, static_cast<uint32_t>(c.sizeImage + 54));
  }
}

TEST(BitmapHeaderTest, ASecondSetupMakesNewZeroedStorage) {
  clsBitmap& bitmap = VideoBitmap();
  bitmap.SetupImageProps(64, 32);
  // A non-zero fill makes bytes carried over from the first setup show up in the loop below.
  std::memset(bitmap.PointerToBits(), 0xAB, bitmap.SizeImage());
  // The old addresses are only compared, never read, since the second setup may have released
  // them.
  const uint8_t* oldBits = bitmap.PointerToBits();
  const uint8_t* oldFormat = bitmap.PointerToBitmapInfo();
  bitmap.SetupImageProps(96, 48);
  EXPECT_NE(bitmap.PointerToBits(), oldBits);
  EXPECT_NE(bitmap.PointerToBitmapInfo(), oldFormat);
  const std::vector<uint8_t>& bytes = VideoFrameBytes();
  EXPECT_EQ(bytes.size(), 96u * 48 * 3 + kAviFrameReadTail);
  for (uint8_t b : bytes) ASSERT_EQ(b, 0);
  EXPECT_EQ(Bytes32(bitmap.PointerToBitmapInfo() + 4), 96u);
}

}  // namespace
}  // namespace ruvo
