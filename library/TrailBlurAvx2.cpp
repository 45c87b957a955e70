// The trail blur's wavefront with 256-bit vectors: four pixels per register
// and step, four rows lagging by four pixels per transposed register. This
// file alone is compiled for AVX2; it runs only after a processor check.
#include "library/TrailBlurBand.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include "library/TrailBlurWavefront.h"

namespace ruvo {
namespace {

struct Avx2Lanes {
  using Vec = __m256i;
  static constexpr int kPixels = 4;
  static constexpr int kWideGroups = 2;

  static Vec LoadWide(const uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  static Vec Add(Vec a, Vec b) { return _mm256_add_epi16(a, b); }
  static Vec MulHigh(Vec a, Vec b) { return _mm256_mulhi_epu16(a, b); }
  static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
  static Vec Splat(uint16_t x) { return _mm256_set1_epi16(static_cast<short>(x)); }
  static Vec ChannelFactors(uint16_t f16) {
    const short f = static_cast<short>(f16);
    return _mm256_set_epi16(0, f, f, f, 0, f, f, f, 0, f, f, f, 0, f, f, f);
  }
  // Rows [p0 p1 | p2 p3] into columns [r0 r1 | r2 r3], 64 bits per pixel.
  static void Transpose(Vec* v) {
    const Vec u0 = _mm256_unpacklo_epi64(v[0], v[1]);
    const Vec u1 = _mm256_unpackhi_epi64(v[0], v[1]);
    const Vec u2 = _mm256_unpacklo_epi64(v[2], v[3]);
    const Vec u3 = _mm256_unpackhi_epi64(v[2], v[3]);
    v[0] = _mm256_permute2x128_si256(u0, u2, 0x20);
    v[1] = _mm256_permute2x128_si256(u1, u3, 0x20);
    v[2] = _mm256_permute2x128_si256(u0, u2, 0x31);
    v[3] = _mm256_permute2x128_si256(u1, u3, 0x31);
  }
  static Vec InsertRow(Vec v, Vec w, int i) {
    const Vec mask = _mm256_cmpeq_epi64(_mm256_set_epi64x(3, 2, 1, 0), _mm256_set1_epi64x(i));
    return _mm256_blendv_epi8(v, _mm256_permute4x64_epi64(w, 0x00), mask);
  }
  // Columns [r0 r1 | r2 r3] of pixels 0-3 into the rows [p0 p1 p2 p3]: the
  // in-lane pack gives [r0p0 r1p0 r0p1 r1p1 | r2.. r3..] per pair of columns.
  static void StoreColumns(const Vec* columns, uint8_t* const* at, const bool* active) {
    const Vec byRow01 = _mm256_shuffle_epi32(_mm256_packus_epi16(columns[0], columns[1]), 0xD8);
    const Vec byRow23 = _mm256_shuffle_epi32(_mm256_packus_epi16(columns[2], columns[3]), 0xD8);
    const Vec top = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    StoreTwoRows(_mm256_unpacklo_epi64(byRow01, byRow23), at[0], at[2], active[0], active[2], top);
    StoreTwoRows(_mm256_unpackhi_epi64(byRow01, byRow23), at[1], at[3], active[1], active[3], top);
  }
  // rows = [row at low | row at high].
  static void StoreTwoRows(Vec rows, uint8_t* low, uint8_t* high, bool storeLow, bool storeHigh,
                           Vec top) {
    __m128i* lowAt = reinterpret_cast<__m128i*>(low);
    __m128i* highAt = reinterpret_cast<__m128i*>(high);
    const Vec old = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(lowAt)),
                                            _mm_loadu_si128(highAt), 1);
    const Vec out = _mm256_or_si256(rows, _mm256_and_si256(old, top));
    if (storeLow) _mm_storeu_si128(lowAt, _mm256_castsi256_si128(out));
    if (storeHigh) _mm_storeu_si128(highAt, _mm256_extracti128_si256(out, 1));
  }
};

}  // namespace

const WavefrontKernels kAvx2Wavefront = {Avx2Lanes::kPixels, Avx2Lanes::kWideGroups,
                                         PickBandSteps<Avx2Lanes>};

}  // namespace ruvo

#endif
