// Reads an AVI file back with libavformat and libavcodec: the stream's
// frame size, rate and packet count, and chosen frames decoded into upright
// RGB pictures.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <string>
#include <vector>

namespace ruvo::test {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // top row first, red, green, blue

  // 0x00RRGGBB of the pixel at column x, row y counted from the top.
  uint32_t Pixel(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
  }
};

struct AviReadBack {
  bool opened = false;
  std::string codecName;
  int width = 0;
  int height = 0;
  AVRational frameRate{0, 1};
  int packets = 0;
  int keyPackets = 0;
  std::vector<RgbPicture> decoded;  // the frames asked for, in order
};

// Opens path and decodes the frames whose numbers (from 0) are in wanted.
inline AviReadBack ReadAvi(const std::string& path, const std::vector<int>& wanted = {0}) {
  AviReadBack result;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return result;
  avformat_find_stream_info(format, nullptr);
  const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (index < 0) {
    avformat_close_input(&format);
    return result;
  }
  AVStream* stream = format->streams[index];
  result.opened = true;
  result.width = stream->codecpar->width;
  result.height = stream->codecpar->height;
  result.frameRate = stream->avg_frame_rate.num ? stream->avg_frame_rate : stream->r_frame_rate;
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  result.codecName = codec ? codec->name : "";
  AVCodecContext* decoder = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(decoder, stream->codecpar);
  avcodec_open2(decoder, codec, nullptr);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  int frameNumber = 0;
  auto take = [&] {
    while (avcodec_receive_frame(decoder, frame) == 0) {
      for (int w : wanted) {
        if (w != frameNumber) continue;
        RgbPicture picture;
        picture.width = frame->width;
        picture.height = frame->height;
        picture.rgb.resize(static_cast<size_t>(frame->width) * frame->height * 3);
        SwsContext* sws = sws_getContext(
            frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
            frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
        uint8_t* out[1] = {picture.rgb.data()};
        const int outStride[1] = {frame->width * 3};
        sws_scale(sws, frame->data, frame->linesize, 0, frame->height, out, outStride);
        sws_freeContext(sws);
        result.decoded.push_back(std::move(picture));
      }
      ++frameNumber;
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == index) {
      ++result.packets;
      if (packet->flags & AV_PKT_FLAG_KEY) ++result.keyPackets;
      avcodec_send_packet(decoder, packet);
      take();
    }
    av_packet_unref(packet);
  }
  avcodec_send_packet(decoder, nullptr);
  take();
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&decoder);
  avformat_close_input(&format);
  return result;
}

}  // namespace ruvo::test
