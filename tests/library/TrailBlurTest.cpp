// Every blur engine against the byte-by-byte reference, on random frames.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "library/RuvoM6.h"
#include "library/TrailBlur.h"
#include "tests/library/TrailBlurReference.h"

namespace ruvo {
namespace {

using test::ReferenceBlendPixel32Filter;
using test::ReferenceBlendPixelDeskRGB32Mask;
using test::ReferenceBlendPixelRGB32;

// Each test walks this list and skips an engine the machine can't run, so a run on an older
// processor passes with fewer engines compared.
constexpr BlurEngine kEngines[] = {BlurEngine::Portable, BlurEngine::Sse2, BlurEngine::Avx2};

// Anything but Portable and Sse2 is called avx2, so a new engine needs a branch of its own here or
// its failures carry the wrong label.
const char* Name(BlurEngine e) {
  return e == BlurEngine::Portable ? "portable" : e == BlurEngine::Sse2 ? "sse2" : "avx2";
}

// A frame inside a larger random buffer: taps of up to 8 rows reach into the
// margins, and the whole buffer is compared, so a stray write shows too.
struct Buffer {
  // One row more than the longest tap used here, which is 8 rows. Taps longer than that need a
  // larger margin.
  static constexpr int32_t kMarginRows = 9;
  int32_t width, height;
  std::vector<uint32_t> pixels;
  Buffer(int32_t w, int32_t h, std::mt19937& random) : width(w), height(h) {
    // The margin is 9 rows plus 9 pixels on either side of the frame. For a 1 x 7 frame that makes
    // 1 * 25 + 18 = 43 pixels: 18 before the frame, 7 in it and 18 after. The extra pixels keep
    // the margin useful when a row is only a pixel or two wide.
    pixels.resize(static_cast<size_t>(w) * (h + 2 * kMarginRows) + 2 * kMarginRows);
    // The margins are filled as well, because taps in the outer rows read them and their values
    // end up in the result.
    for (uint32_t& p : pixels) p = random();
  }
  // Worked out at each call and not stored, since the tests copy a Buffer: the copy must give a
  // pointer into its own pixels.
  uint32_t* Frame() { return pixels.data() + kMarginRows * width + kMarginRows; }
};

struct Size {
  int32_t width, height;
};

// Around the widths and heights where the vector bands start, with and
// without leftover rows, and the degenerate shapes.
constexpr Size kSizes[] = {{3, 3},   {1, 7},   {7, 1},   {2, 9},    {9, 2},   {5, 3},
                           {6, 14},  {3, 12},  {17, 11}, {18, 10},  {19, 27}, {33, 19},
                           {34, 10}, {35, 23}, {64, 20}, {101, 41}, {10, 40}};

// Tap pairs in rows: 0, +-1 and +-2 rows, every combination.
std::vector<std::pair<int32_t, int32_t>> RowTapPairs() {
  // The second tap of a pair changes fastest, so pair 7 is rows[1] with rows[2]: 1 and -1.
  const int32_t rows[] = {0, 1, -1, 2, -2};
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (int32_t a : rows)
    for (int32_t b : rows) pairs.push_back({a, b});
  return pairs;
}

// Runs one engine and the reference on equal buffers. The taps are byte offsets, not rows. A
// failed ASSERT leaves only this helper, so the caller's loop goes on to its next case.
void ExpectSameAsReference(BlurEngine engine, Size size, int32_t factor, int32_t tapA, int32_t tapB,
                           uint32_t seed) {
  std::mt19937 random(seed);
  Buffer fast(size.width, size.height, random);
  // Copied before the blur, which works in place: both sides have to start from the same frame and
  // the same margins.
  Buffer reference = fast;
  TrailBlurWith(engine, fast.Frame(), size.width, size.height, factor, tapA, tapB);
  ReferenceBlendPixelRGB32(reference.Frame(), size.width, size.height, factor, tapA, tapB);
  ASSERT_EQ(fast.pixels, reference.pixels)
      << Name(engine) << " " << size.width << "x" << size.height << " factor " << factor << " taps "
      << tapA << ", " << tapB;
}

TEST(TrailBlurEngines, MatchTheReferenceForEveryFactorSizeAndRowTap) {
  const auto pairs = RowTapPairs();
  // 17 sizes and 25 tap pairs share no divisor, so any 425 factors in a row bring every
  // combination, and 1024 factors bring each at least twice. With 20 sizes the common divisor 5
  // would leave each size only 5 of the 25 pairs.
  constexpr int32_t kSizeCount = sizeof(kSizes) / sizeof(kSizes[0]);
  for (BlurEngine engine : kEngines) {
    if (!BlurEngineAvailable(engine)) continue;
    // Factor f meets size f % 17 and tap pair f % 25: every size meets every pair.
    for (int32_t factor = 0; factor < 1024; ++factor) {
      const Size size = kSizes[factor % kSizeCount];
      const auto [a, b] = pairs[factor % pairs.size()];
      // Four bytes a pixel: a width of 19 makes a row of 76 bytes, and a tap of -2 rows is -152.
      const int32_t rowBytes = 4 * size.width;
      // The factor is the seed too, so each factor has its own pixels while all engines see the
      // same ones.
      ExpectSameAsReference(engine, size, factor, a * rowBytes, b * rowBytes, factor);
    }
  }
}

TEST(TrailBlurEngines, MatchTheReferenceForTapsOfEightRows) {
  // At width 21 a tap of 8 rows is 672 bytes. In a frame 12 rows high, most rows then read the
  // margin on at least one side.
  const int32_t rows[] = {8, -8, 1, -1, 0};
  for (BlurEngine engine : kEngines) {
    if (!BlurEngineAvailable(engine)) continue;
    for (int32_t a : rows)
      for (int32_t b : rows)
        for (Size size : {Size{40, 37}, Size{21, 12}})
          ExpectSameAsReference(engine, size, 805, a * 4 * size.width, b * 4 * size.width, 7);
  }
}

TEST(TrailBlurEngines, MatchTheReferenceForFactorsOutsideTheUsualRange) {
  // Only the low 20 bits of the factor reach the stored byte; factors of
  // 4096 and more leave the vector kernels.
  const int32_t factors[] = {822,   823,           1644, 4095, 4096,      65535,
                             65536, 1048576 + 819, -1,   -819, INT32_MAX, INT32_MIN};
  for (BlurEngine engine : kEngines) {
    if (!BlurEngineAvailable(engine)) continue;
    // 164 is the row length in bytes of the 41-pixel frame below; the two have to change together.
    for (int32_t factor : factors)
      for (const auto& [a, b] : {std::pair{1, 1}, std::pair{-1, 1}, std::pair{0, -2}})
        ExpectSameAsReference(engine, {41, 30}, factor, a * 164, b * 164, factor);
  }
}

TEST(TrailBlurEngines, MatchTheReferenceForTapsThatAreNotWholeRows) {
  // The left or right neighbour, another byte of the same pixel, a row and a
  // pixel: all read in memory order like the reference.
  const int32_t w = 23;
  // With w = 23 a row is 92 bytes. 4 * w + 4 = 96 is the pixel below and one to the right, -4 * w
  // - 8 = -100 the one above and two to the left, and 4 * w - 4 = 88 the one below and one to the
  // left. The taps 1, -1, 3 and 2 are no multiples of 4 and so cross from one colour byte to
  // another.
  const int32_t taps[][2] = {{4, 4},        {-4, 0}, {1, -1}, {3, 2}, {4 * w + 4, -4 * w - 8},
                             {4 * w - 4, 0}};
  for (BlurEngine engine : kEngines) {
    if (!BlurEngineAvailable(engine)) continue;
    for (const auto& t : taps) ExpectSameAsReference(engine, {w, 17}, 819, t[0], t[1], 3);
  }
}

TEST(TrailBlurEngines, MatchTheReferenceOnAFullFrameOfBrightAreas) {
  // Bright frames wrap at factors from 823 on; a 640 x 480 frame runs many
  // vector steps per row.
  for (BlurEngine engine : kEngines) {
    if (!BlurEngineAvailable(engine)) continue;
    for (int32_t factor : {805, 900}) {
      // The taps are in rows here; 2560 below is the byte length of a 640-pixel row.
      for (const auto& [a, b] : {std::pair{1, 1}, std::pair{-1, 1}}) {
        // Seeded anew for each pair of taps, so every engine gets the same picture for a given
        // factor.
        std::mt19937 random(factor);
        Buffer fast(640, 480, random);
        // Sets the two top bits of the three low bytes, so each of them is at least 192, while the
        // fourth stays random. It has to come before the copy, which is why this test doesn't use
        // ExpectSameAsReference.
        for (uint32_t& p : fast.pixels) p |= 0x00C0C0C0;
        Buffer reference = fast;
        TrailBlurWith(engine, fast.Frame(), 640, 480, factor, a * 2560, b * 2560);
        ReferenceBlendPixelRGB32(reference.Frame(), 640, 480, factor, a * 2560, b * 2560);
        ASSERT_EQ(fast.pixels, reference.pixels) << Name(engine) << " " << factor << " " << a;
      }
    }
  }
}

TEST(TrailBlurEngines, ReportEveryRowOnceInOrderWhenItIsFinal) {
  for (BlurEngine engine : kEngines) {
    if (!BlurEngineAvailable(engine)) continue;
    for (Size size : {Size{50, 40}, Size{7, 9}, Size{3, 3}}) {
      std::mt19937 random(11);
      Buffer buffer(size.width, size.height, random);
      // What the callback has been told so far. The rows are copied at the moment they are
      // reported, so that a later change to one of them can be found.
      struct Seen {
        const uint32_t* frame = nullptr;
        int32_t width = 0;
        int32_t next = 0;
        bool inOrder = true;
        std::vector<std::vector<uint32_t>> rows;
      } seen;
      seen.frame = buffer.Frame();
      seen.width = size.width;
      FinishedRows finished{[](void* context, int32_t first, int32_t end) {
                              Seen& s = *static_cast<Seen*>(context);
                              // A range runs from first up to but not including end. It must begin
                              // where the last one ended and hold at least one row: 0 to 8 and
                              // then 8 to 16 is in order, 8 to 16 a second time is not. Once
                              // false, the flag stays false.
                              s.inOrder = s.inOrder && first == s.next && end > first;
                              s.next = end;
                              for (int32_t r = first; r < end; ++r)
                                s.rows.emplace_back(s.frame + r * s.width,
                                                    s.frame + (r + 1) * s.width);
                            },
                            &seen};
      // One row up and one row down, so a row reported too early could still be changed, or be
      // needed, by the rows next to it.
      const int32_t tap = 4 * size.width;
      TrailBlurWith(engine, buffer.Frame(), size.width, size.height, 805, -tap, tap, finished);
      EXPECT_TRUE(seen.inOrder) << Name(engine);
      // Stops here when the reports fell short of the last row, because the loop below looks up a
      // saved copy for every row.
      ASSERT_EQ(seen.next, size.height) << Name(engine);
      for (int32_t r = 0; r < size.height; ++r) {
        // The row as it stands after the whole blur. If it differs from the copy, the row was
        // reported before it was final.
        const std::vector<uint32_t> now(buffer.Frame() + r * size.width,
                                        buffer.Frame() + (r + 1) * size.width);
        EXPECT_EQ(seen.rows[r], now) << Name(engine) << " row " << r;
      }
    }
  }
}

TEST(TrailBlurEngines, TinyFramesReportNothing) {
  // Each size has a side below 3. The 3 x 3 frame of the test above is the smallest one that does
  // report its rows.
  for (Size size : {Size{2, 9}, Size{9, 2}, Size{1, 1}}) {
    // No margin surrounds this frame, which is why both taps are 0.
    std::vector<uint32_t> frame(size.width * size.height, 0x00808080);
    int32_t calls = 0;
    TrailBlur(frame.data(), size.width, size.height, 819, 0, 0,
              {[](void* context, int32_t, int32_t) { ++*static_cast<int32_t*>(context); }, &calls});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(frame, std::vector<uint32_t>(size.width * size.height, 0x00808080));
  }
}

// The second-buffer exports against their references: the output buffer
// starts random, so unwritten rows and columns must stay as they were.
TEST(SecondBufferExports, MatchTheReferenceWithTheirRowOffsets) {
  const int32_t modes[] = {0, 1, 2, 3};
  // Counts up once per run, 60 in all, so every run has its own random data and the odd and even
  // runs alternate between the two kinds of weight.
  int32_t seed = 0;
  for (Size size : {Size{3, 3}, Size{9, 2}, Size{37, 23}, Size{64, 41}, Size{5, 19}}) {
    for (int32_t mode : modes) {
      for (const auto& [a, b] : {std::pair{1, 1}, std::pair{-1, 1}, std::pair{0, 2}}) {
        std::mt19937 random(++seed);
        const int32_t w = size.width, h = size.height, tapA = a * 4 * w, tapB = b * 4 * w;
        const uint32_t mask = random();
        // The presentation passes weights 0..255; any other keeps its low bits.
        const int32_t weight = static_cast<int32_t>(seed % 2 ? random() % 256 : random());
        // Gives 700 to 899, which lies on both sides of 823, where bright frames begin to wrap.
        const int32_t factor = 700 + static_cast<int32_t>(random() % 200);
        Buffer frame(w, h, random);
        std::vector<uint32_t> output(w * h);
        for (uint32_t& p : output) p = random();
        // The desktop picture has three bytes a pixel and no padding between rows.
        std::vector<uint8_t> desktop(3 * w * h);
        for (uint8_t& d : desktop) d = static_cast<uint8_t>(random());
        // Points at the row stored last, since the desktop's top row comes last in memory. For 3 x
        // 3 pixels that is byte 18 of 27.
        const uint8_t* desktopTop = desktop.data() + 3 * w * (h - 1);

        Buffer frameRef = frame;
        std::vector<uint32_t> outputRef = output;
        BlendPixel32Filter(frame.Frame(), output.data(), w, h, factor, tapA, tapB, mode, mask);
        ReferenceBlendPixel32Filter(frameRef.Frame(), outputRef.data(), w, h, factor, tapA, tapB,
                                    mode, mask);
        // Checked before the second export runs, because that one goes on from the frame and
        // output left here. A difference in the filter would otherwise be reported as one in the
        // desktop blend.
        ASSERT_EQ(frame.pixels, frameRef.pixels) << w << "x" << h << " mode " << mode;
        ASSERT_EQ(output, outputRef) << "filter " << w << "x" << h << " mode " << mode;

        // The frame has been blended once by now, and the output holds the filter's result in
        // place of random pixels.
        BlendPixelDeskRGB32Mask(frame.Frame(), desktopTop, output.data(), w, h, factor, weight,
                                tapA, tapB, mode, mask);
        ReferenceBlendPixelDeskRGB32Mask(frameRef.Frame(), desktopTop, outputRef.data(), w, h,
                                         factor, weight, tapA, tapB, mode, mask);
        ASSERT_EQ(frame.pixels, frameRef.pixels) << w << "x" << h << " mode " << mode;
        ASSERT_EQ(output, outputRef) << "desktop " << w << "x" << h << " mode " << mode;
      }
    }
  }
}

}  // namespace
}  // namespace ruvo
