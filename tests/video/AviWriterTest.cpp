// The AVI layer: files written with an uncompressed and a compressing
// encoder are read back with libavformat, and every failure a user can
// cause is refused with a reason.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "library/RuvoM6.h"
#include "tests/video/AviReadBack.h"
#include "video/AviWriter.h"
#include "video/BitmapHeader.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// Records small pattern frames through AviWriter and checks the result from outside, with ReadAvi
// or by looking at the raw bytes of the file. PatternFrame draws a picture, VideoFrame converts it
// to the bottom-up layout the writer takes, and the fixture supplies the stream format, the
// options and an open descriptor. A recording runs through Open, WriteFrame for each picture and
// Finish, and the file is examined after that. The other tests provoke refusals and failures and
// check the error text or the state left behind; the last one looks at the compressor list alone.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// Frame k of the pattern, top-down 0x00RRGGBB as the frame buffer holds it:
// the upper half red, the lower half blue, and a grey block of level 20 k
// at the top-left corner.
std::vector<uint32_t> PatternFrame(int k) {
  std::vector<uint32_t> frame(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint32_t c = y < kHeight / 2 ? kRed : kBlue;
      // The factor copies the level into all three colour bytes: k = 9 gives 180, which is 0xB4,
      // and so 0xB4B4B4. The level fits a byte up to k = 12 (240); from 13 (260) on it would carry
      // into the next colour.
      if (x < 16 && y < 16) c = 0x010101u * static_cast<uint32_t>(20 * k);
      frame[y * kWidth + x] = c;
    }
  }
  return frame;
}

// A row takes 64 * 3 = 192 bytes, a multiple of four, so the DIB rows need no padding and a frame
// is exactly 9216 bytes. Another width could break this.
constexpr size_t kFrameBytes = kWidth * kHeight * 3;

// The frame as the library converts it for the video: bottom-up, blue,
// green, red; followed by the tail the converters may read.
std::vector<uint8_t> VideoFrame(int k) {
  const std::vector<uint32_t> frame = PatternFrame(k);
  // The buffer is longer than the frame, but the tests pass kFrameBytes as the length; the tail is
  // only room for reading past the end.
  std::vector<uint8_t> bytes(kFrameBytes + kAviFrameReadTail);
  CopyRGBtoBMP(frame.data(), bytes.data(), kWidth, kWidth, kHeight, 0, 0, 32);
  return bytes;
}

// The largest difference in any one colour byte, so that a big error in one colour is not averaged
// away by two good ones.
int Distance(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16}) {
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                     static_cast<int>((b >> shift) & 0xFF)));
  }
  return worst;
}

// Owns the folder, the bitmap header and the descriptors. The writers are locals of the test
// bodies, so they are gone before TearDown closes the descriptors they were given.
class AviWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() /
              ("ruvo-avi-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    // Format() hands out this header, so it has to be filled in before a test body runs.
    bitmap_.SetupImageProps(kWidth, kHeight);
  }
  void TearDown() override {
    for (const int fd : files_) ::close(fd);
    fs::remove_all(folder_);
  }

  // The result points into bitmap_ and holds no copy of the header, so it is valid as long as the
  // fixture is.
  AviStreamFormat Format(int32_t fps) const {
    return {bitmap_.PointerToBitmapInfo(), bitmap_.SizeBitmapInfo(), fps};
  }
  static VideoCompressionOptions Options(const char* handler) {
    VideoCompressionOptions options;
    options.fccType = FourCC("vids");
    options.fccHandler = FourCC(handler);
    options.dwQuality = 9000;
    return options;
  }

  // A new file at path, open for the writer; closed when the test ends.
  int NewFile(const fs::path& path) {
    // O_EXCL makes the open fail for a path that exists, so each call within a test needs a new
    // name.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    files_.push_back(fd);
    return fd;
  }

  fs::path folder_;
  clsBitmap bitmap_;
  std::vector<int> files_;
};

struct CodecCase {
  const char* handler;
  const char* decoder;
  int tolerance;  // per colour byte
};

TEST_F(AviWriterTest, WrittenFramesReadBackUprightWithSizeRateAndKeyFrames) {
  // Uncompressed frames must come back exactly; MJPEG loses detail, so each colour byte may be off
  // by up to 24.
  for (const CodecCase& c : {CodecCase{"DIB ", "rawvideo", 0}, CodecCase{"MJPG", "mjpeg", 24}}) {
    SCOPED_TRACE(c.handler);
    const std::string path = (folder_ / (std::string(c.decoder) + ".avi")).string();
    AviWriter writer;
    ASSERT_TRUE(writer.Open(NewFile(path), Format(12), Options(c.handler))) << writer.Error();
    for (int k = 0; k < 10; ++k) {
      const std::vector<uint8_t> frame = VideoFrame(k);
      ASSERT_TRUE(writer.WriteFrame(frame.data(), kFrameBytes)) << writer.Error();
    }
    EXPECT_EQ(writer.FramesWritten(), 10);
    ASSERT_TRUE(writer.Finish()) << writer.Error();
    EXPECT_FALSE(writer.IsOpen());

    // Frames 0 and 9 have the darkest and the lightest grey block, which shows that the first and
    // the last picture are in their places.
    const test::AviReadBack file = test::ReadAvi(path, {0, 9});
    ASSERT_TRUE(file.opened);
    EXPECT_EQ(file.codecName, c.decoder);
    EXPECT_EQ(file.width, kWidth);
    EXPECT_EQ(file.height, kHeight);
    EXPECT_EQ(file.frameRate.num, 12);
    EXPECT_EQ(file.frameRate.den, 1);
    EXPECT_EQ(file.packets, 10);
    // Both codecs encode each picture on its own, so all ten packets are key frames.
    EXPECT_EQ(file.keyPackets, 10);
    ASSERT_EQ(file.decoded.size(), 2u);
    const test::RgbPicture& first = file.decoded[0];
    const test::RgbPicture& last = file.decoded[1];
    // The top row of the frame buffer is the top row of the picture.
    EXPECT_LE(Distance(first.Pixel(40, 2), kRed), c.tolerance);
    EXPECT_LE(Distance(first.Pixel(40, kHeight - 3), kBlue), c.tolerance);
    EXPECT_LE(Distance(first.Pixel(4, 4), 0x000000), c.tolerance);
    EXPECT_LE(Distance(last.Pixel(4, 4), 0xB4B4B4), c.tolerance);
    EXPECT_LE(Distance(last.Pixel(40, kHeight - 3), kBlue), c.tolerance);
  }
}

// An uncompressed stream is the standard bottom-up DIB: its format records
// the positive height, and its first frame is the converted bytes as given.
TEST_F(AviWriterTest, UncompressedFramesAreStoredAsBottomUpDib) {
  const std::string path = (folder_ / "raw.avi").string();
  AviWriter writer;
  ASSERT_TRUE(writer.Open(NewFile(path), Format(24), Options("DIB ")));
  const std::vector<uint8_t> frame = VideoFrame(3);
  ASSERT_TRUE(writer.WriteFrame(frame.data(), kFrameBytes));
  ASSERT_TRUE(writer.Finish());

  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const size_t strf = bytes.find("strf");
  ASSERT_NE(strf, std::string::npos);
  int32_t header[4];
  // A RIFF chunk starts with a four-byte name and a four-byte length, so the bitmap header begins
  // 8 bytes after the name. Its first three fields are its own size, the width and the height.
  std::memcpy(header, bytes.data() + strf + 8, sizeof header);
  EXPECT_EQ(header[0], 40);
  EXPECT_EQ(header[1], kWidth);
  EXPECT_EQ(header[2], kHeight);
  // Searching from "movi" on skips the headers, so the first match is the first frame's chunk.
  const size_t data = bytes.find("00dc", bytes.find("movi"));
  ASSERT_NE(data, std::string::npos);
  EXPECT_EQ(bytes.compare(data + 8, kFrameBytes,
                          std::string(reinterpret_cast<const char*>(frame.data()), kFrameBytes)),
            0);
}

TEST_F(AviWriterTest, RefusalsSayWhyAndLeaveNothingOpen) {
  struct Case {
    const char* what;
    const char* handler;
    int32_t fps;
    // A part of the message that has to occur in it. The two that end with an open bracket stop
    // where further detail follows.
    const char* reason;
  };
  const Case cases[] = {
      {"no compression chosen", "\0\0\0\0", 24, "No video compression is chosen"},
      {"a compression this build lacks", "ZZZZ", 24, "No video compression is chosen"},
      {"a frame size the encoder cannot take", "H261", 24,
       "\"H.261\" cannot encode 64 x 48 frames at 24 frames per second ("},
      {"a frame rate the encoder cannot take", "mpg1", 7,
       "cannot encode 64 x 48 frames at 7 frames per second ("},
  };
  // One descriptor serves all cases, because a refused Open writes nothing to it; the size check
  // after the loop confirms that.
  const int file = NewFile(folder_ / "refused.avi");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AviWriter writer;
    EXPECT_FALSE(writer.Open(file, Format(c.fps), Options(c.handler)));
    EXPECT_NE(writer.Error().find(c.reason), std::string::npos) << writer.Error();
    EXPECT_EQ(writer.Error().back(), '.');
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Finish());
    // The compressor list says the same before any file is opened.
    if (const AviCompressor* compressor = FindAviCompressor(FourCC(c.handler))) {
      // The whole text is compared here, not just a part. A code without a compressor, such as
      // ZZZZ, has no entry to ask and is skipped.
      EXPECT_EQ(AviCompressorRefusal(*compressor, kWidth, kHeight, c.fps, Options(c.handler)),
                writer.Error());
    }
  }
  EXPECT_EQ(fs::file_size(folder_ / "refused.avi"), 0u);
  // The opposite case: an empty text means that the compressor accepts the size and rate.
  for (const char* handler : {"DIB ", "MJPG"}) {
    EXPECT_EQ(
        AviCompressorRefusal(*FindAviCompressor(FourCC(handler)), 320, 240, 24, Options(handler)),
        "");
  }
}

TEST_F(AviWriterTest, AFullDiskFailsTheRecordingWithItsReason) {
  AviWriter writer;
  // Every write to this device fails with ENOSPC, which gives a full disk without filling one.
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  files_.push_back(full);
  ASSERT_TRUE(writer.Open(full, Format(24), Options("DIB ")));
  const std::vector<uint8_t> frame = VideoFrame(0);
  bool written = true;
  // Output may be buffered, so the error need not show at the first frame. Forty frames are 368640
  // bytes; if all of them are still accepted, Finish has to report the failure.
  for (int k = 0; k < 40 && written; ++k) written = writer.WriteFrame(frame.data(), kFrameBytes);
  EXPECT_FALSE(written && writer.Finish());
  EXPECT_NE(writer.Error().find("No space left on device"), std::string::npos) << writer.Error();
  // Once failed, nothing more is taken.
  EXPECT_FALSE(writer.WriteFrame(frame.data(), kFrameBytes));
}

TEST_F(AviWriterTest, AFrameOfTheWrongSizeIsRefused) {
  AviWriter writer;
  ASSERT_TRUE(writer.Open(NewFile(folder_ / "short.avi"), Format(24), Options("DIB ")));
  const std::vector<uint8_t> frame = VideoFrame(0);
  EXPECT_FALSE(writer.WriteFrame(frame.data(), kFrameBytes - 1));
  // The refused frame spoils the recording as a whole, so Finish fails too.
  EXPECT_FALSE(writer.Finish());
}

TEST_F(AviWriterTest, AStreamFormatOtherThanA24BitBottomUpPictureIsRefused) {
  // The header is changed in a copy, since the last check needs the fixture's own header intact.
  std::vector<uint8_t> format(bitmap_.PointerToBitmapInfo(),
                              bitmap_.PointerToBitmapInfo() + bitmap_.SizeBitmapInfo());
  // The size, width and height take 4 bytes each and the plane count 2, which puts the bit count
  // at offset 14. Its low byte comes first, so one assignment turns 24 into 32.
  format[14] = 32;  // biBitCount
  AviWriter writer;
  const int file = NewFile(folder_ / "x.avi");
  EXPECT_FALSE(
      writer.Open(file, {format.data(), static_cast<int32_t>(format.size()), 24}, Options("DIB ")));
  // The picture format is good this time, so it is the rate of 0 that is refused.
  EXPECT_FALSE(writer.Open(file, Format(0), Options("DIB ")));
}

TEST(AviCompressorsTest, UncompressedFirstEachCodecOnceNoHardwareEncoders) {
  const std::vector<AviCompressor>& list = AviCompressors();
  // Stops the test before list[0] is read from a list that could be empty.
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list[0].fourcc, UncompressedFourCC());
  EXPECT_EQ(list[0].encoderName, "rawvideo");
  EXPECT_FALSE(list[0].lossy);
  for (size_t i = 0; i < list.size(); ++i) {
    for (size_t j = i + 1; j < list.size(); ++j) EXPECT_NE(list[i].fourcc, list[j].fourcc);
    EXPECT_EQ(list[i].encoderName.find("vaapi"), std::string::npos);
    // Comparing addresses shows that the lookup returns the list's own entry and not a copy. It
    // also relies on the codes being unique, as a second entry with the same code could not be
    // reached.
    EXPECT_EQ(FindAviCompressor(list[i].fourcc), &list[i]);
  }
  const AviCompressor* mjpeg = FindAviCompressor(FourCC("MJPG"));
  ASSERT_NE(mjpeg, nullptr);
  EXPECT_EQ(mjpeg->encoderName, "mjpeg");
  EXPECT_TRUE(mjpeg->lossy);
  // The first character goes into the lowest byte: v is 0x76, i 0x69, d 0x64 and s 0x73.
  EXPECT_EQ(FourCC("vids"), 0x73646976);
}

}  // namespace
}  // namespace ruvo
