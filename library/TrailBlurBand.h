// The vector kernels of the trail blur work on bands of rows as a wavefront:
// each row of a band runs a fixed number of pixels behind the row above it,
// so that a tap into an earlier row finds that row's new values already
// stored and a tap into a later row finds its old values still there, while
// one register holds the same step of several rows. Only the left neighbour
// chains the pixels of one row; the rows of a band run side by side.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ruvo {

struct BlurBand {
  uint8_t* firstRow;   // byte address of column 0 of the band's first row
  ptrdiff_t rowBytes;  // bytes from one row to the next
  ptrdiff_t tapA;      // both taps are whole rows (or 0)
  ptrdiff_t tapB;
  int32_t blocks;     // whole blocks of `pixels` columns per row, from column 1
  uint16_t factor16;  // factor * 16, for factors below 4096
};

using BandKernel = void (*)(const BlurBand& band);

struct WavefrontKernels {
  int32_t pixels;      // pixels per row and step (a block), and the lag from row to row
  int32_t wideGroups;  // a wide band has pixels * wideGroups rows, a narrow one pixels rows
  // equalTaps: tap A == tap B; wraps: the factor lets a sum exceed 255 (factor > 822).
  BandKernel (*pick)(bool wideBand, bool equalTaps, bool wraps);
};

#if defined(__x86_64__)
extern const WavefrontKernels kSse2Wavefront;
extern const WavefrontKernels kAvx2Wavefront;
#endif

}  // namespace ruvo
