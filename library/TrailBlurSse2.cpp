// The trail blur's wavefront with the x86-64 baseline vectors: two pixels
// per register and step, two rows lagging by two pixels per transposed register.
#include "library/TrailBlurBand.h"

#if defined(__x86_64__)

#include <emmintrin.h>

#include "library/TrailBlurWavefront.h"

namespace ruvo {
namespace {

struct Sse2Lanes {
  using Vec = __m128i;
  static constexpr int kPixels = 2;
  static constexpr int kWideGroups = 4;

  static Vec LoadWide(const uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                             _mm_setzero_si128());
  }
  static Vec Add(Vec a, Vec b) { return _mm_add_epi16(a, b); }
  static Vec MulHigh(Vec a, Vec b) { return _mm_mulhi_epu16(a, b); }
  static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
  static Vec Splat(uint16_t x) { return _mm_set1_epi16(static_cast<short>(x)); }
  static Vec ChannelFactors(uint16_t f16) {
    const short f = static_cast<short>(f16);
    return _mm_set_epi16(0, f, f, f, 0, f, f, f);
  }
  // Also turns columns back into rows.
  static void Transpose(Vec* v) {
    const Vec a = v[0], b = v[1];
    v[0] = _mm_unpacklo_epi64(a, b);
    v[1] = _mm_unpackhi_epi64(a, b);
  }
  static Vec InsertRow(Vec v, Vec w, int i) {
    const Vec mask = i == 0 ? _mm_set_epi64x(0, -1) : _mm_set_epi64x(-1, 0);
    return _mm_or_si128(_mm_and_si128(mask, _mm_unpacklo_epi64(w, w)), _mm_andnot_si128(mask, v));
  }
  // Columns [r0 r1] of pixels 0 and 1 into the rows [p0 p1].
  static void StoreColumns(const Vec* columns, uint8_t* const* at, const bool* active) {
    const __m128i packed = _mm_packus_epi16(columns[0], columns[1]);  // r0p0 r1p0 r0p1 r1p1
    const __m128i rows = _mm_shuffle_epi32(packed, 0xD8);             // r0p0 r0p1 r1p0 r1p1
    const __m128i old = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<__m128i*>(at[0])),
                                           _mm_loadl_epi64(reinterpret_cast<__m128i*>(at[1])));
    const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i out = _mm_or_si128(rows, _mm_and_si128(old, top));
    if (active[0]) _mm_storel_epi64(reinterpret_cast<__m128i*>(at[0]), out);
    if (active[1]) _mm_storeh_pi(reinterpret_cast<__m64*>(at[1]), _mm_castsi128_ps(out));
  }
};

}  // namespace

const WavefrontKernels kSse2Wavefront = {Sse2Lanes::kPixels, Sse2Lanes::kWideGroups,
                                         PickBandSteps<Sse2Lanes>};

}  // namespace ruvo

#endif
