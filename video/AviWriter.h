// Our AVI file layer over FFmpeg: one video stream in an AVI file, fed with
// 24-bit bottom-up frames (rows of exactly 3 x width bytes, bottom row
// first, each pixel blue, green, red), compressed by one of the encoders
// that this FFmpeg build has and the AVI muxer accepts. Every frame is
// written as a key frame; the encoder is flushed before the trailer.
//
// Uncompressed frames are stored as they come, a standard bottom-up DIB
// stream; every other encoder gets the frame through swscale read with a
// negative stride from the last row, so the picture is upright.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

// The four characters of a FOURCC code as a little-endian 32-bit number
// ("vids" gives 0x73646976); shorter texts are padded with blanks.
int32_t FourCC(std::string_view text);

// The codec choice of a recording, one field per remembered option. The
// format and parameter blocks of the system's record have no counterpart
// here: they are always empty.
struct VideoCompressionOptions {
  int32_t fccType = 0;     // "vids" once chosen
  int32_t fccHandler = 0;  // the compressor's FOURCC; 0: none chosen yet
  int32_t dwKeyFrameEvery = 0;
  int32_t dwQuality = 0;  // 0..10000, higher is better
  int32_t dwBytesPerSecond = 0;
  int32_t dwFlags = 0;
  int32_t dwInterleaveEvery = 0;
};

// dwFlags bit: dwBytesPerSecond is the data rate to aim at.
constexpr int32_t kCompressDataRate = 0x2;
// The quality a first choice starts with.
constexpr int32_t kDefaultCompressQuality = 7500;

// One encoder that can write into an AVI file.
struct AviCompressor {
  std::string encoderName;  // FFmpeg's name, "mjpeg"
  std::string displayName;  // what the user reads, "MJPEG (Motion JPEG)"
  int32_t fourcc = 0;       // the handler code the AVI file records
  bool lossy = false;       // quality and data rate mean something
};

// FOURCC of uncompressed frames.
int32_t UncompressedFourCC();

// The encoders that this FFmpeg build offers for AVI files, one per codec,
// uncompressed frames first, then by display name. Hardware and
// experimental encoders are left out: they cannot take frames from memory
// everywhere.
const std::vector<AviCompressor>& AviCompressors();
// The compressor with that handler code; nullptr when this build has none.
const AviCompressor* FindAviCompressor(int32_t fourcc);

// Why the compressor cannot encode frames of that size at that rate with the
// options' quality or data rate, as a sentence for the user; empty when it
// can.
std::string AviCompressorRefusal(const AviCompressor& compressor, int32_t width, int32_t height,
                                 int32_t framesPerSecond, const VideoCompressionOptions& options);

// The stream's format: the frames' bitmap information header in the
// system's layout (a 24-bit uncompressed bottom-up picture, as clsBitmap
// describes it) and the playback rate.
// Bytes past the end of a frame that the converters may read.
constexpr size_t kAviFrameReadTail = 64;

struct AviStreamFormat {
  const uint8_t* bitmapInfo = nullptr;
  int32_t bitmapInfoSize = 0;
  int32_t framesPerSecond = 1;
};

class AviWriter {
 public:
  AviWriter();
  ~AviWriter();  // an open file is abandoned (closed without its index)
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;

  // Starts an AVI file with one stream of the format, compressed as the
  // options say, written through the descriptor file from its start: it is
  // never reopened by name. The descriptor stays the caller's (open for
  // writing and seeking; closed by the caller after Finish or Abandon).
  // False with Error() set when the stream or the encoder cannot be made or
  // the file cannot be written; nothing is left open then.
  bool Open(int file, const AviStreamFormat& format, const VideoCompressionOptions& options);
  // Appends one frame of width x height x 3 bytes as a key frame; the
  // converters read up to kAviFrameReadTail bytes past its end, so the
  // buffer must be that much longer. False
  // with Error() set once anything fails (the disk is full, the encoder
  // refuses); later frames are then refused too.
  bool WriteFrame(const uint8_t* bottomUpBgr, size_t bytes);
  // Flushes the encoder, writes the index and forces the file to the disk. False with Error() set
  // when any of that, or an earlier frame, failed.
  bool Finish();
  // Leaves the file without finishing it; the caller removes it.
  void Abandon();

  bool IsOpen() const;
  int64_t FramesWritten() const;
  // The first failure, as a sentence for the user; empty when none.
  const std::string& Error() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ruvo
