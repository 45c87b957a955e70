#include "library/TrailBlur.h"

#include <cstddef>
#include <initializer_list>

#include "library/TrailBlurBand.h"

namespace ruvo {

namespace {

struct Frame {
  uint8_t* bytes;
  ptrdiff_t rowBytes;
  int32_t width;
  ptrdiff_t tapA;
  ptrdiff_t tapB;
  uint32_t factor;  // only its low 20 bits reach the stored byte

  uint8_t* Row(int32_t row) const { return bytes + rowBytes * row; }
};

uint8_t Blurred(uint32_t sum, uint32_t factor) {
  return static_cast<uint8_t>(((sum * factor) >> 12) & 0xFF);
}

// Columns [first, end) of one row, byte by byte in memory order, reading
// every neighbour from memory: right for taps of any offset, also ones that
// reach into the same row or the same pixel's other bytes.
void BlurSpanAnyTaps(const Frame& f, uint8_t* row, int32_t first, int32_t end) {
  for (int32_t column = first; column < end; ++column) {
    uint8_t* q = row + 4 * static_cast<ptrdiff_t>(column);
    for (int channel = 0; channel < 3; ++channel, ++q) {
      *q = Blurred(q[f.tapA] + q[f.tapB] + q[-4] + q[4] + q[0], f.factor);
    }
  }
}

// The same for taps that are whole rows (or the pixel itself): the left
// neighbour's new bytes are carried from pixel to pixel in registers.
void BlurSpanRowTaps(const Frame& f, uint8_t* row, int32_t first, int32_t end) {
  if (first >= end) return;
  uint8_t* q = row + 4 * static_cast<ptrdiff_t>(first);
  uint32_t left[3] = {q[-4], q[-3], q[-2]};
  for (int32_t column = first; column < end; ++column, q += 4) {
    for (int channel = 0; channel < 3; ++channel) {
      const uint8_t* b = q + channel;
      const uint8_t value = Blurred(b[f.tapA] + b[f.tapB] + left[channel] + b[4] + b[0], f.factor);
      left[channel] = value;
      q[channel] = value;
    }
  }
}

void Notify(const FinishedRows& finished, int32_t firstRow, int32_t endRow) {
  if (finished.notify != nullptr) finished.notify(finished.context, firstRow, endRow);
}

const WavefrontKernels* WavefrontOf(BlurEngine engine) {
#if defined(__x86_64__)
  if (engine == BlurEngine::Sse2) return &kSse2Wavefront;
  if (engine == BlurEngine::Avx2) return &kAvx2Wavefront;
#else
  (void)engine;
#endif
  return nullptr;
}

// Blurs rows [first, first + rows) as one wavefront band: the vector kernel
// takes the whole blocks, then each row finishes its last few columns alone,
// from the top, so every row finds the one above already finished.
void BlurBandRows(const Frame& f, BandKernel kernel, int32_t pixels, int32_t first, int32_t rows) {
  const int32_t blocks = (f.width - 2) / pixels;
  kernel(BlurBand{f.Row(first), f.rowBytes, f.tapA, f.tapB, blocks,
                  static_cast<uint16_t>((f.factor & 0xFFFFF) << 4)});
  for (int32_t k = 0; k < rows; ++k)
    BlurSpanRowTaps(f, f.Row(first + k), 1 + pixels * blocks, f.width - 1);
}

}  // namespace

bool BlurEngineAvailable(BlurEngine engine) {
  switch (engine) {
    case BlurEngine::Portable:
      return true;
    case BlurEngine::Sse2:
      return WavefrontOf(engine) != nullptr;
    case BlurEngine::Avx2:
#if defined(__x86_64__)
      return __builtin_cpu_supports("avx2");
#else
      return false;
#endif
  }
  return false;
}

void TrailBlur(uint32_t* frame, int32_t width, int32_t height, int32_t factor, int32_t tapA,
               int32_t tapB, FinishedRows finished) {
  static const BlurEngine best = BlurEngineAvailable(BlurEngine::Avx2)   ? BlurEngine::Avx2
                                 : BlurEngineAvailable(BlurEngine::Sse2) ? BlurEngine::Sse2
                                                                         : BlurEngine::Portable;
  TrailBlurWith(best, frame, width, height, factor, tapA, tapB, finished);
}

void TrailBlurWith(BlurEngine engine, uint32_t* frame, int32_t width, int32_t height,
                   int32_t factor, int32_t tapA, int32_t tapB, FinishedRows finished) {
  if (height <= 2 || width <= 2) return;
  const Frame f{
      reinterpret_cast<uint8_t*>(frame), 4 * static_cast<ptrdiff_t>(width), width, tapA, tapB,
      static_cast<uint32_t>(factor)};
  const int32_t lastRow = height - 2;
  int32_t row = 1;
  Notify(finished, 0, 1);

  if (tapA % f.rowBytes != 0 || tapB % f.rowBytes != 0) {
    for (; row <= lastRow; ++row) {
      BlurSpanAnyTaps(f, f.Row(row), 1, width - 1);
      Notify(finished, row, row + 1);
    }
    Notify(finished, height - 1, height);
    return;
  }

  // The vector kernels take factors whose low 20 bits are below 4096
  // (sum * factor * 16 fits the 16-bit high half); every usable one does.
  const WavefrontKernels* wavefront = WavefrontOf(engine);
  if (wavefront != nullptr && (f.factor & 0xFFFFF) < 4096) {
    const bool wraps = (f.factor & 0xFFFFF) > 822;  // 1275 * 823 >> 12 = 256
    for (const bool wide : {true, false}) {
      const int32_t rows = wavefront->pixels * (wide ? wavefront->wideGroups : 1);
      if (width < wavefront->pixels + 2) break;  // not one whole block
      const BandKernel kernel = wavefront->pick(wide, tapA == tapB, wraps);
      for (; row + rows - 1 <= lastRow; row += rows) {
        BlurBandRows(f, kernel, wavefront->pixels, row, rows);
        Notify(finished, row, row + rows);
      }
    }
  }
  for (; row <= lastRow; ++row) {
    BlurSpanRowTaps(f, f.Row(row), 1, width - 1);
    Notify(finished, row, row + 1);
  }
  Notify(finished, height - 1, height);
}

}  // namespace ruvo
