// The wavefront kernel of the trail blur, written once over a set of vector
// operations (`Lanes`) and instantiated by each instruction-set file. Lanes
// provides, for kPixels pixels of 4 bytes widened to 16 bits:
//   Vec, kPixels, kWideGroups,
//   LoadWide(p)            kPixels pixels from p, bytes widened to 16 bits
//   Add, MulHigh, And      16-bit lane operations (MulHigh unsigned)
//   ChannelFactors(f16)    f16 in the lanes of bytes 0-2, 0 in those of byte 3
//   Splat(x)
//   Transpose(v)           v[0..kPixels) as a kPixels x kPixels matrix of pixels
//   StoreKeepingTop(p, v)  narrows v to bytes and stores it, keeping byte 3 at p
// Every function of this header must be instantiated with a Lanes type of
// internal linkage, so that each instruction set keeps its own copies.
#pragma once

#include "library/TrailBlurBand.h"

namespace ruvo {

// Runs the vector steps of one band of kGroups * kPixels rows. Before it, row k
// of the band is blurred up to (not including) column startColumn - kPixels * k;
// after it, up to startColumn + kPixels * (blocks - k).
//
// One step loads, for every row, the old bytes of kPixels pixels, their right
// neighbours and the two taps (rows above were stored in an earlier step,
// rows below are not reached yet), adds them up as rows, transposes each
// group of kPixels rows so that one register holds one column of all of
// them, runs the left-neighbour chain across the kPixels columns, transposes
// back and stores. (sum * factor) >> 12 is the high half of sum * factor * 16.
template <class Lanes, int kGroups, bool kEqualTaps, bool kWraps>
void BlurBandSteps(const BlurBand& band) {
  using Vec = typename Lanes::Vec;
  constexpr int kPixels = Lanes::kPixels;
  constexpr int kRows = kGroups * kPixels;
  const Vec factors = Lanes::ChannelFactors(band.factor16);
  const Vec lowByte = Lanes::Splat(0xFF);
  // Row k's current step starts kPixels * k pixels left of row 0's.
  const ptrdiff_t rowLag = band.rowBytes - 4 * kPixels;
  uint8_t* const first = band.firstRow + 4 * static_cast<ptrdiff_t>(band.startColumn);

  // The new left neighbours of each row's first vector pixel: column 0 of
  // a transposed group of the loads one pixel to the left.
  Vec carry[kGroups];
  {
    Vec left[kRows];
    const uint8_t* p = first - 4;
    for (int k = 0; k < kRows; ++k, p += rowLag) left[k] = Lanes::LoadWide(p);
    for (int g = 0; g < kGroups; ++g) {
      Lanes::Transpose(left + g * kPixels);
      carry[g] = left[g * kPixels];
    }
  }

  for (int32_t step = 0; step < band.blocks; ++step) {
    uint8_t* const stepStart = first + 4 * kPixels * static_cast<ptrdiff_t>(step);
    Vec v[kRows];
    const uint8_t* p = stepStart;
    for (int k = 0; k < kRows; ++k, p += rowLag) {
      const Vec tapA = Lanes::LoadWide(p + band.tapA);
      const Vec taps =
          kEqualTaps ? Lanes::Add(tapA, tapA) : Lanes::Add(tapA, Lanes::LoadWide(p + band.tapB));
      v[k] = Lanes::Add(Lanes::Add(Lanes::LoadWide(p), Lanes::LoadWide(p + 4)), taps);
    }
    for (int g = 0; g < kGroups; ++g) Lanes::Transpose(v + g * kPixels);
    for (int column = 0; column < kPixels; ++column) {
      for (int g = 0; g < kGroups; ++g) {
        Vec s = Lanes::MulHigh(Lanes::Add(v[g * kPixels + column], carry[g]), factors);
        if constexpr (kWraps) s = Lanes::And(s, lowByte);
        v[g * kPixels + column] = s;
        carry[g] = s;
      }
    }
    for (int g = 0; g < kGroups; ++g) Lanes::Transpose(v + g * kPixels);
    uint8_t* q = stepStart;
    for (int k = 0; k < kRows; ++k, q += rowLag) Lanes::StoreKeepingTop(q, v[k]);
  }
}

template <class Lanes>
BandKernel PickBandSteps(bool wideBand, bool equalTaps, bool wraps) {
  constexpr int kWide = Lanes::kWideGroups;
  if (wideBand) {
    if (equalTaps)
      return wraps ? BlurBandSteps<Lanes, kWide, true, true>
                   : BlurBandSteps<Lanes, kWide, true, false>;
    return wraps ? BlurBandSteps<Lanes, kWide, false, true>
                 : BlurBandSteps<Lanes, kWide, false, false>;
  }
  if (equalTaps)
    return wraps ? BlurBandSteps<Lanes, 1, true, true> : BlurBandSteps<Lanes, 1, true, false>;
  return wraps ? BlurBandSteps<Lanes, 1, false, true> : BlurBandSteps<Lanes, 1, false, false>;
}

}  // namespace ruvo
