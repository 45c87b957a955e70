// The three blur exports written the plain way, byte by byte, exactly in the
// order the blur is defined: the yardstick for the fast implementation.
#pragma once

#include <cstdint>

namespace ruvo::test {

// Blurs in place; after(r, c) runs right after pixel (r, c) is blurred.
template <class AfterPixel>
void ReferenceTrailBlur(uint32_t* frame, int32_t width, int32_t height, int32_t factor,
                        int32_t tapA, int32_t tapB, AfterPixel after) {
  // Without an inner row there is nothing to blur; a width of 2 or less likewise leaves the column
  // loop empty.
  if (height <= 2) return;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(frame);
  for (int32_t r = 1; r <= height - 2; ++r) {
    for (int32_t c = 1; c <= width - 2; ++c) {
      // Only the three low bytes are blurred; the fourth keeps its value.
      for (int32_t b = 0; b < 3; ++b) {
        uint8_t* q = bytes + (static_cast<int64_t>(r) * width + c) * 4 + b;
        // The taps are byte offsets from the current byte. Because the blur is in place, the left
        // neighbour is already blurred and the right one is not, so the visiting order affects the
        // result. With five bytes of 100 and factor 819, 500 * 819 >> 12 gives 99.
        const int64_t sum = q[tapA] + q[tapB] + q[-4] + q[4] + q[0];
        *q = static_cast<uint8_t>(((sum * factor) >> 12) & 0xFF);
      }
      after(r, c);
    }
  }
}

inline void ReferenceBlendPixelRGB32(uint32_t* frame, int32_t width, int32_t height, int32_t factor,
                                     int32_t tapA, int32_t tapB) {
  ReferenceTrailBlur(frame, width, height, factor, tapA, tapB, [](int32_t, int32_t) {});
}

inline void ReferenceBlendPixel32Filter(uint32_t* frame, uint32_t* output, int32_t width,
                                        int32_t height, int32_t factor, int32_t tapA, int32_t tapB,
                                        int32_t maskMode, uint32_t mask) {
  ReferenceTrailBlur(frame, width, height, factor, tapA, tapB, [&](int32_t r, int32_t c) {
    // The row above is finished by now, except that for r = 1 it is the untouched border row.
    const uint32_t above = frame[(r - 1) * width + c];
    output[r * width + c] = maskMode == 1 ? (above & mask) : (above ^ mask);
  });
}

inline void ReferenceBlendPixelDeskRGB32Mask(uint32_t* frame, const uint8_t* desktopRow,
                                             uint32_t* output, int32_t width, int32_t height,
                                             int32_t factor, int32_t frameWeight, int32_t tapA,
                                             int32_t tapB, int32_t maskMode, uint32_t mask) {
  ReferenceTrailBlur(frame, width, height, factor, tapA, tapB, [&](int32_t r, int32_t c) {
    uint32_t s = frame[(r - 1) * width + c];
    if (maskMode == 1) s &= mask;
    if (maskMode == 2) s ^= mask;
    // Desktop rows are walked backwards in memory, three bytes per pixel, starting at desktopRow
    // for r = 1.
    const uint8_t* d = desktopRow - 3 * width * (r - 1) + 3 * c;
    const uint32_t w = static_cast<uint32_t>(frameWeight);
    // Channels are weighted in place, eight bits high. Blue 128 at weight 128 plus desktop 16
    // gives 0x4000 + 0x1000, which shifts down to 80. A sum above 255 carries into the next
    // channel.
    const uint32_t sum = ((s & 0x0000FF) * w & 0x0000FF00) + ((s & 0x00FF00) * w & 0x00FF0000) +
                         ((s & 0xFF0000) * w & 0xFF000000) +
                         ((d[0] | (d[1] << 8) | (d[2] << 16)) << 8);
    output[(r - 1) * width + c] = sum >> 8;
  });
}

}  // namespace ruvo::test
