// The wavefront kernel of the trail blur, written once over a set of vector
// operations (`Lanes`) and instantiated by each instruction-set file. Lanes
// provides, for kPixels pixels of 4 bytes widened to 16 bits:
//   Vec, kPixels, kWideGroups,
//   LoadWide(p)            kPixels pixels from p, bytes widened to 16 bits
//   Add, MulHigh, And      16-bit lane operations (MulHigh unsigned)
//   ChannelFactors(f16)    f16 in the lanes of bytes 0-2, 0 in those of byte 3
//   Splat(x)
//   Transpose(v)           v[0..kPixels): kPixels rows of kPixels pixels into
//                          kPixels columns (register j = pixel j of every row)
//   InsertRow(v, w, i)     v with its pixel i replaced by pixel 0 of w
//   StoreColumns(v, at, active)
//                          narrows kPixels columns to bytes and stores them as
//                          the rows at[i] that are active, keeping byte 3 there
// Every function of this header must be instantiated with a Lanes type of
// internal linkage, so that each instruction set keeps its own copies.
#pragma once

#include "library/TrailBlurBand.h"

namespace ruvo {

// The vector steps of one band of kGroups * kPixels rows. Row k of the band
// takes its block j (columns 1 + kPixels * j onwards) in step j + k, so each
// row runs one block behind the row above: a tap into an earlier row finds
// that row's new values stored, one into a later row its old values.
//
// A step loads, for every row, the old bytes of kPixels pixels, their right
// neighbours and the two taps, adds them up as rows, transposes each group
// of kPixels rows so that one register holds one column of all of them, runs
// the left-neighbour chain across the kPixels columns and stores the columns
// back as rows. (sum * factor) >> 12 is the high half of sum * (factor * 16).
//
// In the first and last kRows steps some rows have not started or have
// finished: they read their first block, compute to no use and store
// nothing. The columns after the last whole block are left to the caller.
template <class Lanes, int kGroups, bool kEqualTaps, bool kWraps>
class BandWavefront {
 public:
  static void Run(const BlurBand& band) {
    BandWavefront wavefront(band);
    const int32_t steps = band.blocks + kRows - 1;
    const int32_t fullBegin = steps < kRows ? steps : kRows;
    const int32_t fullEnd = band.blocks > fullBegin ? band.blocks : fullBegin;
    int32_t step = 0;
    for (; step < fullBegin; ++step) wavefront.template Step<true>(step);
    for (; step < fullEnd; ++step) wavefront.template Step<false>(step);
    for (; step < steps; ++step) wavefront.template Step<true>(step);
  }

 private:
  using Vec = typename Lanes::Vec;
  static constexpr int kPixels = Lanes::kPixels;
  static constexpr int kRows = kGroups * kPixels;
  static constexpr ptrdiff_t kBlockBytes = 4 * kPixels;

  explicit BandWavefront(const BlurBand& band)
      : firstBlock_(band.firstRow + 4),
        rowBytes_(band.rowBytes),
        tapA_(band.tapA),
        tapB_(band.tapB),
        blocks_(band.blocks),
        factors_(Lanes::ChannelFactors(band.factor16)),
        lowByte_(Lanes::Splat(0xFF)) {}

  // All rows of the band are inside their row unless kPartial.
  template <bool kPartial>
  void Step(int32_t step) {
    uint8_t* at[kRows];
    bool active[kRows];
    // Row k's block of this step starts kPixels * k pixels left of row 0's.
    const ptrdiff_t rowLag = rowBytes_ - kBlockBytes;
    uint8_t* rowBlock = firstBlock_ + kBlockBytes * step;
    for (int k = 0; k < kRows; ++k, rowBlock += rowLag) {
      if constexpr (kPartial) {
        active[k] = step - k >= 0 && step - k < blocks_;
        at[k] = active[k] ? rowBlock : firstBlock_ + k * rowBytes_;
      } else {
        active[k] = true;
        at[k] = rowBlock;
      }
    }
    const ptrdiff_t tapA = tapA_, tapB = tapB_;
    Vec v[kRows];
    for (int k = 0; k < kRows; ++k) {
      const uint8_t* p = at[k];
      const Vec a = Lanes::LoadWide(p + tapA);
      const Vec taps = kEqualTaps ? Lanes::Add(a, a) : Lanes::Add(a, Lanes::LoadWide(p + tapB));
      v[k] = Lanes::Add(Lanes::Add(Lanes::LoadWide(p), Lanes::LoadWide(p + 4)), taps);
    }
    for (int g = 0; g < kGroups; ++g) Lanes::Transpose(v + g * kPixels);
    if constexpr (kPartial) {
      // A row starting now takes its left neighbour from column 0.
      if (step < kRows) {
        Vec& carry = carry_[step / kPixels];
        carry = Lanes::InsertRow(carry, Lanes::LoadWide(at[step] - 4), step % kPixels);
      }
    }
    for (int column = 0; column < kPixels; ++column) {
      for (int g = 0; g < kGroups; ++g) {
        Vec s = Lanes::MulHigh(Lanes::Add(v[g * kPixels + column], carry_[g]), factors_);
        if constexpr (kWraps) s = Lanes::And(s, lowByte_);
        v[g * kPixels + column] = s;
        carry_[g] = s;
      }
    }
    for (int g = 0; g < kGroups; ++g)
      Lanes::StoreColumns(v + g * kPixels, at + g * kPixels, active + g * kPixels);
  }

  uint8_t* const firstBlock_;  // column 1 of the band's first row
  const ptrdiff_t rowBytes_;
  const ptrdiff_t tapA_;
  const ptrdiff_t tapB_;
  const int32_t blocks_;
  const Vec factors_;
  const Vec lowByte_;
  Vec carry_[kGroups] = {};  // each row's new left neighbour, transposed
};

template <class Lanes>
BandKernel PickBandSteps(bool wideBand, bool equalTaps, bool wraps) {
  constexpr int kWide = Lanes::kWideGroups;
  if (wideBand) {
    if (equalTaps)
      return wraps ? BandWavefront<Lanes, kWide, true, true>::Run
                   : BandWavefront<Lanes, kWide, true, false>::Run;
    return wraps ? BandWavefront<Lanes, kWide, false, true>::Run
                 : BandWavefront<Lanes, kWide, false, false>::Run;
  }
  if (equalTaps)
    return wraps ? BandWavefront<Lanes, 1, true, true>::Run
                 : BandWavefront<Lanes, 1, true, false>::Run;
  return wraps ? BandWavefront<Lanes, 1, false, true>::Run
               : BandWavefront<Lanes, 1, false, false>::Run;
}

}  // namespace ruvo
