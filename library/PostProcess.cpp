// The frame post-processing exports: the trail blur with its two
// second-buffer variants, the desktop pre-scale, the message stamp and the
// 24-bit conversion for video. None of them uses a static of the library.
#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "library/RuvoM6.h"
#include "library/TrailBlur.h"

namespace ruvo {
namespace {

// A colour filter as (pixel AND keep) XOR flip, chosen once per call so that
// the per-pixel loops have no branch.
struct PixelMask {
  uint32_t keep;
  uint32_t flip;

  // The desktop fade and the 24-bit copy: 1 ANDs, 2 XORs, every other mode
  // leaves the pixel as it is.
  static PixelMask For(int32_t maskMode, uint32_t mask) {
    if (maskMode == 1) return {mask, 0};
    if (maskMode == 2) return {~0u, mask};
    return {~0u, 0};
  }
  // The filtered copy ANDs for mode 1 and XORs for any other mode, 0 included.
  static PixelMask ForFilter(int32_t maskMode, uint32_t mask) {
    return maskMode == 1 ? PixelMask{mask, 0} : PixelMask{~0u, mask};
  }
  uint32_t operator()(uint32_t pixel) const { return (pixel & keep) ^ flip; }
};

// Output row r + 1 takes frame row r, masked: the filtered frame one row
// lower. Rows 1 to height - 2 and columns 1 to width - 2 are written.
struct FilteredCopy {
  const uint32_t* frame;
  uint32_t* output;
  int32_t width;
  int32_t height;
  PixelMask mask;

  static void WriteRows(void* context, int32_t firstRow, int32_t endRow) {
    const FilteredCopy& job = *static_cast<const FilteredCopy*>(context);
    endRow = std::min(endRow, job.height - 2);
    const ptrdiff_t width = job.width;
    const PixelMask mask = job.mask;
    for (ptrdiff_t row = firstRow; row < endRow; ++row) {
      const uint32_t* from = job.frame + row * width;
      uint32_t* to = job.output + (row + 1) * width;
      for (ptrdiff_t c = 1; c < width - 1; ++c) to[c] = mask(from[c]);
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
  PixelMask mask;

  // Each channel becomes (channel * weight & 0xFF00) >> 8 in its own byte,
  // and the three are added to the desktop pixel as one number, so a channel
  // above 255 carries into the next and one above red is lost (the caller
  // pre-scales the desktop so that none does).
  static uint32_t Fade(uint32_t s, uint32_t desktopPixel, uint32_t weight) {
    uint32_t weighted = 0;
    for (int shift = 0; shift < 24; shift += 8)
      weighted |= ((((s >> shift) & 0xFF) * weight >> 8) & 0xFF) << shift;
    return (weighted + desktopPixel) & 0x00FFFFFF;
  }

  // Columns [first, end) of one output row. Four desktop bytes are read
  // from 3 * c, the fourth belonging to the next pixel: it lies inside the
  // row for every column but the last.
  void FadeSpan(const uint32_t* from, const uint8_t* desktop, uint32_t* to, ptrdiff_t first,
                ptrdiff_t end) const {
    for (ptrdiff_t c = first; c < end; ++c) {
      uint32_t desktopPixel;
      std::memcpy(&desktopPixel, desktop + 3 * c, sizeof desktopPixel);
      to[c] = Fade(mask(from[c]), desktopPixel & 0x00FFFFFF, frameWeight);
    }
  }

#if defined(__x86_64__)
  // Four pixels at a time as long as the 16 desktop bytes read stay in the
  // row; returns the first column left. The low 16 bits of channel * weight
  // hold all that Fade keeps of it.
  ptrdiff_t FadeSpanFour(const uint32_t* from, const uint8_t* desktop, uint32_t* to,
                         ptrdiff_t first, ptrdiff_t end) const {
    const short w = static_cast<short>(frameWeight);
    const __m128i weight = _mm_set_epi16(0, w, w, w, 0, w, w, w);
    const __m128i keep = _mm_set1_epi32(static_cast<int>(mask.keep));
    const __m128i flip = _mm_set1_epi32(static_cast<int>(mask.flip));
    const __m128i lowBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i zero = _mm_setzero_si128();
    const ptrdiff_t rowEnd = width;  // desktop bytes 3 * c + 15 < 3 * width
    ptrdiff_t c = first;
    for (; c + 4 <= end && 3 * c + 16 <= 3 * rowEnd; c += 4) {
      __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + c));
      s = _mm_xor_si128(_mm_and_si128(s, keep), flip);
      const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), weight), 8);
      const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), weight), 8);
      const __m128i weighted = _mm_packus_epi16(low, high);
      // Desktop pixels at bytes 0, 3, 6 and 9 into the four dwords.
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(desktop + 3 * c));
      const __m128i d01 = _mm_unpacklo_epi32(d, _mm_srli_si128(d, 3));
      const __m128i d23 = _mm_unpacklo_epi32(_mm_srli_si128(d, 6), _mm_srli_si128(d, 9));
      const __m128i desktopPixels = _mm_and_si128(_mm_unpacklo_epi64(d01, d23), lowBytes);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + c),
                       _mm_and_si128(_mm_add_epi32(weighted, desktopPixels), lowBytes));
    }
    return c;
  }
#endif

  static void WriteRows(void* context, int32_t firstRow, int32_t endRow) {
    const DesktopFade& job = *static_cast<const DesktopFade*>(context);
    endRow = std::min(endRow, job.height - 2);
    const ptrdiff_t width = job.width;
    for (ptrdiff_t row = firstRow; row < endRow; ++row) {
      const uint32_t* from = job.frame + row * width;
      const uint8_t* desktop = job.desktopTop - 3 * width * row;
      uint32_t* to = job.output + row * width;
      ptrdiff_t c = 1;
#if defined(__x86_64__)
      c = job.FadeSpanFour(from, desktop, to, c, width - 1);
#endif
      job.FadeSpan(from, desktop, to, c, width - 1);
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
  ruvo::FilteredCopy job{frame, output, width, height, ruvo::PixelMask::ForFilter(maskMode, mask)};
  ruvo::TrailBlur(frame, width, height, factor, tapA, tapB, {&ruvo::FilteredCopy::WriteRows, &job});
}

RUVOM6_API void BlendPixelDeskRGB32Mask(uint32_t* frame, const uint8_t* desktopRow,
                                        uint32_t* output, int32_t width, int32_t height,
                                        int32_t factor, int32_t frameWeight, int32_t tapA,
                                        int32_t tapB, int32_t maskMode, uint32_t mask) {
  ruvo::DesktopFade job{frame,
                        desktopRow,
                        output,
                        width,
                        height,
                        static_cast<uint32_t>(frameWeight),
                        ruvo::PixelMask::For(maskMode, mask)};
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
  const ruvo::PixelMask pixelMask = ruvo::PixelMask::For(maskMode, mask);
  for (int32_t i = 0; i < rows; ++i) {
    const uint32_t* from = source + static_cast<ptrdiff_t>(i) * sourceStride;
    uint8_t* to = destination + static_cast<ptrdiff_t>(rows - 1 - i) * rowBytes;  // bottom-up
    for (int32_t c = 0; c < width; ++c, to += 3) {
      const uint32_t v = pixelMask(from[c]);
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
