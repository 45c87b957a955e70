// The trail blur shared by BlendPixelRGB32, BlendPixel32Filter and
// BlendPixelDeskRGB32Mask: in place, in memory order, every inner byte
// becomes (tap A + tap B + left + right + itself) * factor >> 12, low 8 bits
// kept, where the left neighbour and taps into earlier rows already hold new
// values. The outer rows and columns and every byte 3 stay as they are.
#pragma once

#include <cstdint>

namespace ruvo {

// Told, in order from row 0 down, which frame rows hold their final values,
// so that a second buffer can be written while those rows are still in cache.
struct FinishedRows {
  void (*notify)(void* context, int32_t firstRow, int32_t endRow) = nullptr;
  void* context = nullptr;
};

// The implementations; every one gives the same bytes.
enum class BlurEngine {
  Portable,  // plain C++
  Sse2,      // x86-64 baseline vectors
  Avx2,      // 256-bit vectors, where the processor has them
};

bool BlurEngineAvailable(BlurEngine engine);

// Blurs with the fastest available engine. Nothing is done (and nothing is
// notified) when height <= 2 or width <= 2.
void TrailBlur(uint32_t* frame, int32_t width, int32_t height, int32_t factor, int32_t tapA,
               int32_t tapB, FinishedRows finished = {});

// The same with a chosen engine, which must be available.
void TrailBlurWith(BlurEngine engine, uint32_t* frame, int32_t width, int32_t height,
                   int32_t factor, int32_t tapA, int32_t tapB, FinishedRows finished = {});

}  // namespace ruvo
