/*
 * Turns 24-bit bottom-up frames into one AVI video stream through FFmpeg, and works out which
 * encoders can be used for that. The compressor list is built once by filtering FFmpeg's encoders;
 * its FOURCC codes are the keys by which Open finds the encoder that the options name. Open builds
 * muxer, encoder, optional scaler and file writer, WriteFrame converts or borrows a frame and
 * passes it through Encode to the muxer, and Finish drains the encoder, writes the trailer and
 * syncs the descriptor. The first failure is kept and makes later frames fail until the next Open.
 * The last FFmpeg error line is shared by the whole process.
 */
#include "video/AviWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/SafeFile.h"

namespace ruvo {

namespace {

// FFmpeg reports the reason of a refusal (a size the encoder cannot take,
// say) only through its log: the last error line is kept for the message.
std::mutex gLogMutex;
// Guarded by gLogMutex, because FFmpeg may log from encoder threads. There is one line for the
// process, not one per writer.
std::string gLastLogError;

// Takes the place of FFmpeg's default log output, so messages that do not pass the level test are
// dropped rather than printed.
void KeepLogErrors(void* avcl, int level, const char* format, va_list args) {
  // FFmpeg's levels grow as messages get less severe: warnings lie above AV_LOG_ERROR and are
  // skipped, fatal errors lie below it and are kept.
  if (level > AV_LOG_ERROR) return;
  char line[512];
  int prefix = 0;  // no "[encoder @ address]" in front of the words
  av_log_format_line(avcl, level, format, args, line, sizeof line, &prefix);
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  const std::lock_guard<std::mutex> lock(gLogMutex);
  gLastLogError = text;
}

// Called at the start of an operation whose failure will be explained, so that an error line left
// by an earlier operation is not given as its reason.
void ListenToFfmpegLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_callback(KeepLogErrors); });
  const std::lock_guard<std::mutex> lock(gLogMutex);
  gLastLogError.clear();
}

// Returns a copy made under the lock, since the callback can replace the text at any moment.
std::string LastLogError() {
  const std::lock_guard<std::mutex> lock(gLogMutex);
  return gLastLogError;
}

// av_strerror fills in a generic text even for a code it does not know, so its result needs no
// check.
std::string FfmpegErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// A failure as a sentence: what failed, then the encoder's own words where
// it gave any, else the error code's.
std::string FailureSentence(const std::string& what, int code) {
  // A code of 0 means that no FFmpeg error belongs to the failure. With an empty log, "The video
  // file could not be written" and AVERROR(ENOSPC) give that phrase, the system's text for a full
  // disk in brackets, and a full stop. Callers therefore pass phrases without closing punctuation.
  std::string sentence = what;
  std::string reason = LastLogError();
  if (reason.empty() && code != 0) reason = FfmpegErrorText(code);
  if (!reason.empty()) sentence += " (" + reason + ")";
  return sentence + ".";
}

// The file is written through its descriptor: FFmpeg's own file layer
// would open it again by name.
#if LIBAVFORMAT_VERSION_MAJOR >= 61
using AvioBytes = const uint8_t*;
#else
using AvioBytes = uint8_t*;
#endif
constexpr int kAvioBufferBytes = 1 << 16;

// FFmpeg's write callback. The opaque pointer is the address of Impl::file, and the answer is
// either the full size or a negative error code, never a partial count.
int WriteToFile(void* opaque, AvioBytes bytes, int size) {
  const int file = *static_cast<const int*>(opaque);
  const std::string_view data(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  return WriteAll(file, data) ? size : AVERROR(errno);
}

// FFmpeg's seek callback; the muxer needs it to go back and fill in sizes that are known only at
// the end.
int64_t SeekInFile(void* opaque, int64_t offset, int whence) {
  const int file = *static_cast<const int*>(opaque);
  // AVSEEK_SIZE is a question, not a movement: it must return the file's length and leave the
  // position alone.
  if (whence == AVSEEK_SIZE) {
    struct stat status {};
    return ::fstat(file, &status) == 0 ? static_cast<int64_t>(status.st_size) : AVERROR(errno);
  }
  // AVSEEK_FORCE is an FFmpeg hint bit that lseek would not understand, so it is masked off.
  const off_t at = ::lseek(file, offset, whence & ~AVSEEK_FORCE);
  return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
}

// The buffer is freed through the context because FFmpeg may have replaced the one handed over,
// and avio_context_free does not release it. The reference parameter leaves the owner's pointer
// null. The descriptor stays open.
void FreeFileWriter(AVIOContext*& io) {
  if (!io) return;
  av_freep(&io->buffer);
  avio_context_free(&io);
}

const AVOutputFormat* AviFormat() { return av_guess_format("avi", nullptr, nullptr); }

bool SwscaleCanWrite(AVPixelFormat format) { return sws_isSupportedOutput(format) > 0; }

// Encoders whose quality is a constant rate factor rather than a quantiser:
// the factor that the lowest quality gives (the best is 0).
struct RateFactorCodec {
  AVCodecID id;
  double worst;
};
// Looked up by codec, not by encoder name; a lossy codec that is missing here gets a quantiser in
// OpenEncoder.
constexpr RateFactorCodec kRateFactorCodecs[] = {
    {AV_CODEC_ID_H264, 51}, {AV_CODEC_ID_HEVC, 51}, {AV_CODEC_ID_VP8, 63},
    {AV_CODEC_ID_VP9, 63},  {AV_CODEC_ID_AV1, 63},
};

// The picture format the encoder takes: the one nearest to ours among
// those swscale can write; ours itself when the encoder takes any.
AVPixelFormat EncoderPixelFormat(const AVCodec& codec) {
  // A null list means that the encoder states no restriction.
  if (!codec.pix_fmts) return AV_PIX_FMT_BGR24;
  std::vector<AVPixelFormat> usable;
  for (const AVPixelFormat* p = codec.pix_fmts; *p != AV_PIX_FMT_NONE; ++p) {
    if (SwscaleCanWrite(*p)) usable.push_back(*p);
  }
  if (usable.empty()) return AV_PIX_FMT_NONE;
  // The search below reads up to this end marker, so it must be the last entry.
  usable.push_back(AV_PIX_FMT_NONE);
  return avcodec_find_best_pix_fmt_of_list(usable.data(), AV_PIX_FMT_BGR24, 0, nullptr);
}

bool OffersForAvi(const AVCodec& codec, const AVOutputFormat& avi) {
  if (!av_codec_is_encoder(&codec) || codec.type != AVMEDIA_TYPE_VIDEO) return false;
  constexpr int kUnusable = AV_CODEC_CAP_EXPERIMENTAL | AV_CODEC_CAP_HARDWARE | AV_CODEC_CAP_HYBRID;
  if (codec.capabilities & kUnusable) return false;
  // One entry per codec: the build's preferred encoder of it.
  if (avcodec_find_encoder(codec.id) != &codec) return false;
  // The query can also answer with a negative "not known"; only a definite 1 counts as yes.
  if (avformat_query_codec(&avi, codec.id, FF_COMPLIANCE_NORMAL) != 1) return false;
  return EncoderPixelFormat(codec) != AV_PIX_FMT_NONE;
}

// The top byte is widened to unsigned before its shift, since a value of 128 or more would run
// into the sign bit of an int. The caller guarantees four readable bytes.
int32_t LittleEndian32(const uint8_t* p) {
  return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Width and height of a 24-bit uncompressed bottom-up picture's header;
// false for any other picture.
bool FrameSizeOf(const AviStreamFormat& format, int32_t& width, int32_t& height) {
  constexpr int32_t kInfoHeaderBytes = 40;
  // Must come before the reads below, which go up to byte 19 of the header.
  if (!format.bitmapInfo || format.bitmapInfoSize < kInfoHeaderBytes) return false;
  const uint8_t* h = format.bitmapInfo;
  const int32_t bitCount = h[14] | h[15] << 8;
  width = LittleEndian32(h + 4);
  height = LittleEndian32(h + 8);
  // A negative height would mean a top-down picture and is refused. The 16384 limits also keep a
  // frame's byte count within 32 bits: 3 x 16384 x 16384 is 805,306,368. Width and height have
  // been assigned even when the answer is false.
  return LittleEndian32(h) == kInfoHeaderBytes && bitCount == 24 && LittleEndian32(h + 16) == 0 &&
         width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// Uncompressed rows stay bottom-up, as a DIB keeps them: the muxer then
// records the positive height for them.
bool MarkBottomUp(AVCodecParameters& stream) {
  static constexpr char kBottomUp[] = "BottomUp";
  // Releases what the parameters may already hold, so that the new block does not leak the old
  // one.
  av_freep(&stream.extradata);
  stream.extradata =
      static_cast<uint8_t*>(av_mallocz(sizeof kBottomUp + AV_INPUT_BUFFER_PADDING_SIZE));
  if (!stream.extradata) return false;
  std::memcpy(stream.extradata, kBottomUp, sizeof kBottomUp);
  // The size counts the text's closing zero, 9 bytes in all, but not the zeroed padding that
  // FFmpeg requires behind extradata.
  stream.extradata_size = sizeof kBottomUp;
  return true;
}

// Sets up an encoder of the codec for frames of the size and rate, with the
// options' quality or data rate, and opens it. FFmpeg's result: negative
// when the encoder refuses; the context is the caller's either way.
int OpenEncoder(AVCodecContext& encoder, const AVCodec& codec, const AviCompressor& compressor,
                int32_t width, int32_t height, int32_t framesPerSecond,
                const VideoCompressionOptions& options, bool globalHeader) {
  encoder.width = width;
  encoder.height = height;
  encoder.pix_fmt = EncoderPixelFormat(codec);
  // One tick lasts one frame, so a frame's timestamp is simply its number.
  encoder.time_base = AVRational{1, framesPerSecond};
  encoder.framerate = AVRational{framesPerSecond, 1};
  encoder.gop_size = 1;  // every frame a key frame
  encoder.max_b_frames = 0;
  // 0 lets FFmpeg choose the number of threads.
  encoder.thread_count = 0;
  if (compressor.lossy) {
    if (options.dwFlags & kCompressDataRate) {
      // FFmpeg counts bits: 500,000 bytes per second become 4,000,000. Widening before the
      // multiplication avoids overflow, and a rate of zero or less is raised to one byte.
      encoder.bit_rate = static_cast<int64_t>(std::max(options.dwBytesPerSecond, 1)) * 8;
    } else {
      const double quality = std::clamp(options.dwQuality, 0, 10000) / 10000.0;
      const auto factor = std::find_if(std::begin(kRateFactorCodecs), std::end(kRateFactorCodecs),
                                       [&](const RateFactorCodec& c) { return c.id == codec.id; });
      if (factor != std::end(kRateFactorCodecs)) {
        // The scale runs backwards, 0 being best. Quality 7500 with H.264 gives 51 x 0.25 = 12.75,
        // rounded to 13.
        av_opt_set_double(encoder.priv_data, "crf", std::round(factor->worst * (1 - quality)), 0);
      } else {
        // Quantiser 2 (best) to 31 (worst).
        encoder.flags |= AV_CODEC_FLAG_QSCALE;
        // Quality 7500 gives 31 - 21.75 = 9.25, rounded to 9; 10000 gives 2 and 0 gives 31. FFmpeg
        // expects the value in lambda units, hence the factor.
        encoder.global_quality = static_cast<int>(std::lround(31 - 29 * quality)) * FF_QP2LAMBDA;
      }
    }
  }
  if (globalHeader) encoder.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  return avcodec_open2(&encoder, &codec, nullptr);
}

// Only a phrase: FailureSentence adds the reason and the full stop.
std::string CannotEncode(const AviCompressor& compressor, int32_t width, int32_t height,
                         int32_t framesPerSecond) {
  return "The video compression \"" + compressor.displayName + "\" cannot encode " +
         std::to_string(width) + " x " + std::to_string(height) + " frames at " +
         std::to_string(framesPerSecond) + " frames per second";
}

std::vector<AviCompressor> BuildCompressorList() {
  std::vector<AviCompressor> list;
  const AVOutputFormat* avi = AviFormat();
  if (!avi) return list;
  void* cursor = nullptr;
  while (const AVCodec* codec = av_codec_iterate(&cursor)) {
    if (!OffersForAvi(*codec, *avi)) continue;
    AviCompressor entry;
    entry.encoderName = codec->name;
    if (codec->id == AV_CODEC_ID_RAWVIDEO) {
      entry.displayName = "Full Frames (Uncompressed)";
      entry.fourcc = UncompressedFourCC();
    } else {
      entry.displayName = codec->long_name ? codec->long_name : codec->name;
      // The tag is 0 when the AVI muxer has no code for the codec; the entry is then skipped
      // below.
      entry.fourcc = static_cast<int32_t>(av_codec_get_tag(avi->codec_tag, codec->id));
    }
    // Encoders of codecs that share a handler code (H.263 and H.263+) would
    // be one choice to the file: the first one stands for them.
    if (entry.fourcc == 0 || std::any_of(list.begin(), list.end(), [&](const AviCompressor& e) {
          return e.fourcc == entry.fourcc;
        })) {
      continue;
    }
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codec->id);
    entry.lossy = descriptor && (descriptor->props & AV_CODEC_PROP_LOSSY);
    list.push_back(std::move(entry));
  }
  // Uncompressed goes first whatever its name; entries with equal names keep FFmpeg's order.
  std::stable_sort(list.begin(), list.end(), [](const AviCompressor& a, const AviCompressor& b) {
    const bool rawA = a.fourcc == UncompressedFourCC();
    const bool rawB = b.fourcc == UncompressedFourCC();
    if (rawA != rawB) return rawA;
    return a.displayName < b.displayName;
  });
  return list;
}

}  // namespace

// The first character lands in the lowest byte: "DIB " is 0x44, 0x49, 0x42, 0x20 and gives
// 0x20424944. Characters after the fourth are ignored.
int32_t FourCC(std::string_view text) {
  uint32_t code = 0;
  for (int i = 0; i < 4; ++i) {
    const auto c = static_cast<uint8_t>(i < static_cast<int>(text.size()) ? text[i] : ' ');
    code |= static_cast<uint32_t>(c) << (8 * i);
  }
  return static_cast<int32_t>(code);
}

int32_t UncompressedFourCC() { return FourCC("DIB "); }

// Built on the first call and never changed afterwards, so pointers from FindAviCompressor stay
// valid while the program runs.
const std::vector<AviCompressor>& AviCompressors() {
  static const std::vector<AviCompressor> list = BuildCompressorList();
  return list;
}

const AviCompressor* FindAviCompressor(int32_t fourcc) {
  for (const AviCompressor& entry : AviCompressors()) {
    if (entry.fourcc == fourcc) return &entry;
  }
  return nullptr;
}

// Finds out by trial: it opens a real encoder with the same settings as a recording would and
// throws it away, without touching a file.
std::string AviCompressorRefusal(const AviCompressor& compressor, int32_t width, int32_t height,
                                 int32_t framesPerSecond, const VideoCompressionOptions& options) {
  ListenToFfmpegLog();
  const AVCodec* codec = avcodec_find_encoder_by_name(compressor.encoderName.c_str());
  if (!codec) return "The chosen video compression is not available.";
  AVCodecContext* encoder = avcodec_alloc_context3(codec);
  if (!encoder) return "There is not enough memory for the video compression.";
  const int result =
      OpenEncoder(*encoder, *codec, compressor, width, height, framesPerSecond, options, false);
  // Freed on both outcomes; the reason for a refusal survives in the kept log line and the result
  // code.
  avcodec_free_context(&encoder);
  if (result >= 0) return {};
  return FailureSentence(CannotEncode(compressor, width, height, framesPerSecond), result);
}

struct AviWriter::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* encoder = nullptr;
  // Belongs to format and is freed with it, so Close only forgets it.
  AVStream* stream = nullptr;
  AVFrame* picture = nullptr;  // the encoder's picture (converted frames)
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;  // nullptr: frames go in as they are
  // The file callbacks hold this field's address, so the Impl must not move while the file is
  // open.
  int file = -1;                 // the caller's descriptor
  int32_t width = 0;
  int32_t height = 0;
  // Also the timestamp of the next frame.
  int64_t frames = 0;
  // Outlives Close, so that the caller can still read why Open or Finish failed.
  std::string error;

  ~Impl() { Close(); }

  // Keeps only the first failure, since later ones are usually its consequences. It always returns
  // false so that callers can return it directly.
  bool Fail(const std::string& what, int code = 0) {
    if (error.empty()) error = FailureSentence(what, code);
    return false;
  }

  // Safe to repeat, and on a half-built writer, because the pointers it frees are null or become
  // null. It writes no trailer, and keeps error, frames and the descriptor.
  void Close() {
    sws_freeContext(scaler);
    scaler = nullptr;
    av_packet_free(&packet);
    av_frame_free(&picture);
    avcodec_free_context(&encoder);
    if (format) {
      // avformat_free_context does not release a custom I/O context, so this has to come first,
      // while format can still be read.
      FreeFileWriter(format->pb);
      avformat_free_context(format);
      format = nullptr;
    }
    stream = nullptr;
  }

  // Hands the encoder one frame (nullptr: the end) and writes every packet
  // it gives back.
  bool Encode(const AVFrame* frame) {
    int result = avcodec_send_frame(encoder, frame);
    if (result < 0) return Fail("The video compression refused a frame", result);
    for (;;) {
      result = avcodec_receive_packet(encoder, packet);
      // EAGAIN means that the encoder wants another frame first, EOF that it is drained. One call
      // may thus write no packet, one or several.
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
      if (result < 0) return Fail("The video compression failed", result);
      // The muxer may change the stream's time base when it writes the header, so the encoder's
      // ticks cannot be used directly.
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      packet->flags |= AV_PKT_FLAG_KEY;
      result = av_interleaved_write_frame(format, packet);
      av_packet_unref(packet);
      if (result < 0) return Fail("The video file could not be written", result);
      // Writes are buffered, so a full disk may show up only in the I/O context while the muxer
      // reports success.
      if (format->pb->error < 0)
        return Fail("The video file could not be written", format->pb->error);
    }
  }

  // Needs format, width and height to be set already. On failure it leaves the parts made so far
  // for Open to close.
  bool SetUpEncoder(const AviCompressor& compressor, int32_t framesPerSecond,
                    const VideoCompressionOptions& options) {
    const AVCodec* codec = avcodec_find_encoder_by_name(compressor.encoderName.c_str());
    if (!codec) return Fail("The chosen video compression is not available");
    encoder = avcodec_alloc_context3(codec);
    if (!encoder) return Fail("There is not enough memory for the video compression");
    const int result = OpenEncoder(*encoder, *codec, compressor, width, height, framesPerSecond,
                                   options, format->oformat->flags & AVFMT_GLOBALHEADER);
    if (result < 0) return Fail(CannotEncode(compressor, width, height, framesPerSecond), result);
    const AVPixelFormat pixels = encoder->pix_fmt;
    // Raw frames need no conversion. The missing scaler is also what tells Open and WriteFrame
    // that the stream is uncompressed.
    if (codec->id != AV_CODEC_ID_RAWVIDEO) {
      scaler = sws_getContext(width, height, AV_PIX_FMT_BGR24, width, height, pixels, SWS_BICUBIC,
                              nullptr, nullptr, nullptr);
      if (!scaler) return Fail("The frames cannot be converted for the video compression");
    }
    picture = av_frame_alloc();
    packet = av_packet_alloc();
    if (!picture || !packet) return Fail("There is not enough memory for the video compression");
    picture->format = pixels;
    picture->width = width;
    picture->height = height;
    // The buffer's size follows from the format, width and height set above. Without a scaler the
    // picture gets no buffer and borrows the caller's frame instead.
    if (scaler && av_frame_get_buffer(picture, 0) < 0) {
      return Fail("There is not enough memory for the video compression");
    }
    return true;
  }

  bool SetUpFileWriter() {
    auto* buffer = static_cast<uint8_t*>(av_malloc(kAvioBufferBytes));
    if (buffer) {
      format->pb =
          avio_alloc_context(buffer, kAvioBufferBytes, 1, &file, nullptr, WriteToFile, SeekInFile);
    }
    if (!format->pb) {
      // The context takes over the buffer only when it is made; until then it must be freed here.
      // Freeing null does nothing.
      av_free(buffer);
      return Fail("There is not enough memory for the video file");
    }
    return true;
  }
};

// An Impl exists from the start, so the query methods work before the first Open.
AviWriter::AviWriter() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
AviWriter::~AviWriter() = default;

bool AviWriter::Open(int file, const AviStreamFormat& shape,
                     const VideoCompressionOptions& options) {
  ListenToFfmpegLog();
  // Drops an unfinished earlier recording together with its error and frame count.
  impl_ = std::make_unique<Impl>();
  Impl& w = *impl_;
  w.file = file;
  const AviCompressor* compressor = FindAviCompressor(options.fccHandler);
  bool ok = true;
  if (!compressor) {
    ok = w.Fail("No video compression is chosen, or the chosen one is not available");
  } else if (!FrameSizeOf(shape, w.width, w.height) || shape.framesPerSecond <= 0) {
    ok = w.Fail("The frame format or the frame rate is not valid");
  }
  if (ok) {
    const int result = avformat_alloc_output_context2(&w.format, nullptr, "avi", nullptr);
    if (result < 0 || !w.format) ok = w.Fail("The AVI file cannot be made", result);
  }
  if (ok) {
    w.stream = avformat_new_stream(w.format, nullptr);
    ok = w.stream ? w.SetUpEncoder(*compressor, shape.framesPerSecond, options)
                  : w.Fail("The video stream cannot be made");
  }
  if (ok) {
    // Must follow the opening of the encoder, which may fill in header data that the stream has to
    // carry.
    const int result = avcodec_parameters_from_context(w.stream->codecpar, w.encoder);
    if (result < 0) ok = w.Fail("The video stream cannot be made", result);
    if (ok && !w.scaler)
      ok = MarkBottomUp(*w.stream->codecpar) ||
           w.Fail("There is not enough memory for the video stream");
    w.stream->time_base = w.encoder->time_base;
    w.stream->avg_frame_rate = w.encoder->framerate;
  }
  if (ok) ok = w.SetUpFileWriter();
  if (ok) {
    // The first bytes reach the callbacks from here on, so stream parameters and file writer must
    // be complete.
    const int result = avformat_write_header(w.format, nullptr);
    if (result < 0) ok = w.Fail("The video file cannot be written", result);
  }
  if (!ok) w.Close();
  return ok;
}

bool AviWriter::WriteFrame(const uint8_t* bottomUpBgr, size_t bytes) {
  Impl& w = *impl_;
  // After Finish, Abandon or a failed Open there is no format, and the frame is refused without a
  // new message.
  if (!w.format || !w.error.empty()) return false;
  // Rows carry no padding: at 320 x 240 a row has 960 bytes and a frame 230,400.
  const int32_t rowBytes = 3 * w.width;
  if (!bottomUpBgr || bytes != static_cast<size_t>(rowBytes) * w.height) {
    return w.Fail("A frame of the wrong size was handed to the video file");
  }
  AVFrame* frame = w.picture;
  if (w.scaler) {
    // The encoder may still hold the previous picture; this gives the frame a buffer of its own
    // before it is overwritten.
    if (av_frame_make_writable(frame) < 0) return w.Fail("There is not enough memory for a frame");
    // Read from the last row upwards, so the encoder sees the top row first.
    const uint8_t* source[1] = {bottomUpBgr + static_cast<size_t>(w.height - 1) * rowBytes};
    // At 320 x 240 the source starts at byte 239 x 960 = 229,440 and each step goes 960 bytes
    // back.
    const int sourceStride[1] = {-rowBytes};
    sws_scale(w.scaler, source, sourceStride, 0, w.height, frame->data, frame->linesize);
  } else {
    // AVFrame has no const pointers, hence the cast. As the picture owns no buffer, FFmpeg copies
    // the data when the frame is sent.
    frame->data[0] = const_cast<uint8_t*>(bottomUpBgr);
    frame->linesize[0] = rowBytes;
  }
  frame->pts = w.frames;
  frame->pict_type = AV_PICTURE_TYPE_I;
  frame->key_frame = 1;
  const bool ok = w.Encode(frame);
  // The caller's buffer may be gone after this call, so no pointer to it is kept.
  if (!w.scaler) frame->data[0] = nullptr;
  if (ok) ++w.frames;
  return ok;
}

bool AviWriter::Finish() {
  Impl& w = *impl_;
  if (!w.format) return false;
  // An earlier failure skips both flush and trailer, but the writer is still closed below.
  bool ok = w.error.empty() && w.Encode(nullptr);
  if (ok) {
    const int result = av_write_trailer(w.format);
    if (result < 0) ok = w.Fail("The video file could not be finished", result);
  }
  if (ok) {
    // Pushes out what still sits in the I/O buffer; a failure shows only in the context's error
    // field.
    avio_flush(w.format->pb);
    if (w.format->pb->error < 0)
      ok = w.Fail("The video file could not be written", w.format->pb->error);
  }
  // Comes after the flush, as closing discards buffered bytes. The descriptor is still open for
  // the sync.
  w.Close();
  // On the disk before it takes the target's name.
  if (ok && ::fsync(w.file) != 0) {
    ok = w.Fail("The video file could not be saved to the disk", AVERROR(errno));
  }
  return ok;
}

// Writes no trailer and records no error.
void AviWriter::Abandon() { impl_->Close(); }

// format is set only between a successful Open and the next Close.
bool AviWriter::IsOpen() const { return impl_->format != nullptr; }

// Keeps its value after Finish or Abandon, until the next Open.
int64_t AviWriter::FramesWritten() const { return impl_->frames; }

// The reference points into the Impl, which the next Open replaces.
const std::string& AviWriter::Error() const { return impl_->error; }

}  // namespace ruvo
