// The frame post-processing exports: the trail blur with its two
// second-buffer variants, the desktop pre-scale, the message stamp and the
// 24-bit conversion for video. None of them uses a static of the library.
#include <algorithm>
#include <cstddef>

#include "library/RuvoM6.h"
#include "library/TrailBlur.h"

namespace ruvo {
namespace {

// The colour filter of the desktop fade and the 24-bit copy: 1 ANDs, 2 XORs,
// every other mode leaves the pixel as it is.
uint32_t ApplyMask(uint32_t pixel, int32_t maskMode, uint32_t mask) {
  if (maskMode == 1) return pixel & mask;
  if (maskMode == 2) return pixel ^ mask;
  return pixel;
}

// Output row r + 1 takes frame row r, masked: the filtered frame one row
// lower. Rows 1 to height - 2 and columns 1 to width - 2 are written.
struct FilteredCopy {
  const uint32_t* frame;
  uint32_t* output;
  int32_t width;
  int32_t height;
  int32_t maskMode;
  uint32_t mask;

  static void WriteRows(void* context, int32_t firstRow, int32_t endRow) {
    const FilteredCopy& job = *static_cast<const FilteredCopy*>(context);
    endRow = std::min(endRow, job.height - 2);
    const ptrdiff_t width = job.width;
    for (ptrdiff_t row = firstRow; row < endRow; ++row) {
      const uint32_t* from = job.frame + row * width;
      uint32_t* to = job.output + (row + 1) * width;
      // This filter ANDs for mode 1 and XORs for any other mode, 0 included.
      if (job.maskMode == 1) {
        for (ptrdiff_t c = 1; c < width - 1; ++c) to[c] = from[c] & job.mask;
      } else {
        for (ptrdiff_t c = 1; c < width - 1; ++c) to[c] = from[c] ^ job.mask;
      }
    }
  }
};

// Output row r takes frame row r, masked and weighted, plus desktop picture
// row r (stored bottom-up, so it lies 3 * width bytes before row r - 1).
// Rows 0 to height - 3 and columns 1 to width - 2 are written.
struct DesktopFade {
  const uint32_t* frame;
  const uint8_t* desktopTop;
  uint32_t* output;
  int32_t width;
  int32_t height;
  uint32_t frameWeight;
  int32_t maskMode;
  uint32_t mask;

  // The three channels are formed in one 32-bit sum, each weighted product
  // kept in its own byte position, so a channel above 255 would carry into
  // the next (the caller pre-scales the desktop so that none does).
  uint32_t Fade(uint32_t pixel, const uint8_t* desktop) const {
    const uint32_t s = ApplyMask(pixel, maskMode, mask);
    const uint32_t desktopPixel = desktop[0] | (desktop[1] << 8) | (desktop[2] << 16);
    const uint32_t sum = (((s & 0xFF) * frameWeight) & 0xFF00) +
                         (((s & 0xFF00) * frameWeight) & 0xFF0000) +
                         (((s & 0xFF0000) * frameWeight) & 0xFF000000) + (desktopPixel << 8);
    return sum >> 8;
  }

  static void WriteRows(void* context, int32_t firstRow, int32_t endRow) {
    const DesktopFade& job = *static_cast<const DesktopFade*>(context);
    endRow = std::min(endRow, job.height - 2);
    const ptrdiff_t width = job.width;
    for (ptrdiff_t row = firstRow; row < endRow; ++row) {
      const uint32_t* from = job.frame + row * width;
      const uint8_t* desktop = job.desktopTop - 3 * width * row;
      uint32_t* to = job.output + row * width;
      for (ptrdiff_t c = 1; c < width - 1; ++c) to[c] = job.Fade(from[c], desktop + 3 * c);
    }
  }
};

}  // namespace
}  // namespace ruvo

extern "C" {

RUVOM6_API void BlendPixelRGB32(uint32_t* frame, int32_t width, int32_t height, int32_t factor,
                                int32_t tapA, int32_t tapB) {
  ruvo::TrailBlur(frame, width, height, factor, tapA, tapB);
}

RUVOM6_API void BlendPixel32Filter(uint32_t* frame, uint32_t* output, int32_t width, int32_t height,
                                   int32_t factor, int32_t tapA, int32_t tapB, int32_t maskMode,
                                   uint32_t mask) {
  ruvo::FilteredCopy job{frame, output, width, height, maskMode, mask};
  ruvo::TrailBlur(frame, width, height, factor, tapA, tapB, {&ruvo::FilteredCopy::WriteRows, &job});
}

RUVOM6_API void BlendPixelDeskRGB32Mask(uint32_t* frame, const uint8_t* desktopRow,
                                        uint32_t* output, int32_t width, int32_t height,
                                        int32_t factor, int32_t frameWeight, int32_t tapA,
                                        int32_t tapB, int32_t maskMode, uint32_t mask) {
  ruvo::DesktopFade job{
      frame, desktopRow, output, width, height, static_cast<uint32_t>(frameWeight), maskMode, mask};
  ruvo::TrailBlur(frame, width, height, factor, tapA, tapB, {&ruvo::DesktopFade::WriteRows, &job});
}

RUVOM6_API void MultDesktopIntensity(uint8_t* bytes, int32_t count, int32_t weight) {
  const uint32_t w = static_cast<uint32_t>(weight);
  for (int32_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>((bytes[i] * w) >> 8);
}

RUVOM6_API void PlotMessage(uint32_t* frame, int32_t stride, int32_t count, uint32_t colour,
                            const int32_t* xs, const int32_t* ys) {
  for (int32_t i = 0; i < count; ++i)
    frame[static_cast<ptrdiff_t>(ys[i]) * stride + xs[i]] = colour;
}

RUVOM6_API void CopyRGBtoBMP(const uint32_t* source, uint8_t* destination, int32_t width,
                             int32_t sourceStride, int32_t rows, int32_t maskMode, uint32_t mask,
                             int32_t bits) {
  const ptrdiff_t rowBytes = 3 * static_cast<ptrdiff_t>(width);
  for (int32_t i = 0; i < rows; ++i) {
    const uint32_t* from = source + static_cast<ptrdiff_t>(i) * sourceStride;
    uint8_t* to = destination + static_cast<ptrdiff_t>(rows - 1 - i) * rowBytes;  // bottom-up
    for (int32_t c = 0; c < width; ++c, to += 3) {
      const uint32_t v = ruvo::ApplyMask(from[c], maskMode, mask);
      const uint8_t low = static_cast<uint8_t>(v), middle = static_cast<uint8_t>(v >> 8),
                    high = static_cast<uint8_t>(v >> 16);
      // 32 bits: blue, green, red as a bitmap stores them; otherwise the other order.
      to[0] = bits == 32 ? low : high;
      to[1] = middle;
      to[2] = bits == 32 ? high : low;
    }
  }
}

}  // extern "C"
