/*
 * Pins down the edge cases of small numeric helpers, such as NaN, reversed bounds, halves and
 * values beyond 32 bits, and then the behaviour of the global random table. The table's tests
 * share gProgramRandomTable, its entries and its read cursor, so each fills it anew before looking
 * at it. Equal seeds give equal fills, while draws change the entries as they go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

TEST(ValueHelpers, LargerAndSmaller) {
  EXPECT_EQ(MaxInt(3, -4), 3);
  EXPECT_EQ(MaxInt(-4, 3), 3);
  EXPECT_EQ(MinInt(3, -4), -4);
  EXPECT_EQ(MaxLong(INT32_MIN, INT32_MAX), INT32_MAX);
  EXPECT_EQ(MinLong(INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_EQ(MaxSingle(1.5f, 2.5f), 2.5f);
  EXPECT_EQ(MaxSingle(2.5f, 1.5f), 2.5f);
  // Not a number: a when a > b, else b.
  EXPECT_TRUE(std::isnan(MaxSingle(1.0f, NAN)));
  EXPECT_EQ(MaxSingle(NAN, 1.0f), 1.0f);
}

TEST(ValueHelpers, ClampTestsTheLowBoundFirst) {
  // A clamp written as v < lo and then v > hi would let a NaN through, since both comparisons are
  // false for it; here it has to become the low bound.
  EXPECT_EQ(ClampSingle(NAN, 1.0f, 5.0f), 1.0f);
  EXPECT_EQ(ClampSingle(1.0f, 1.0f, 5.0f), 1.0f);
  EXPECT_EQ(ClampSingle(5.0f, 1.0f, 5.0f), 5.0f);
  EXPECT_EQ(ClampSingle(0.5f, 1.0f, 5.0f), 1.0f);
  EXPECT_EQ(ClampSingle(7.0f, 1.0f, 5.0f), 5.0f);
  EXPECT_EQ(ClampSingle(-INFINITY, 1.0f, 5.0f), 1.0f);
  EXPECT_EQ(ClampSingle(INFINITY, 1.0f, 5.0f), 5.0f);
  EXPECT_EQ(ClampLong(10, 10, 20), 10);
  EXPECT_EQ(ClampLong(20, 10, 20), 20);
  EXPECT_EQ(ClampLong(15, 10, 20), 15);
  // With lo above hi: below lo gives lo, everything else gives hi.
  EXPECT_EQ(ClampLong(5, 10, 3), 10);
  EXPECT_EQ(ClampLong(12, 10, 3), 3);
  EXPECT_EQ(ClampSingle(5.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(ClampSingle(12.0f, 10.0f, 3.0f), 3.0f);
}

TEST(ValueHelpers, RoundingTakesHalvesToTheEvenNeighbour) {
  const struct {
    double v;
    double rounded;
  } cases[] = {{2.5, 2},    {3.5, 4},    {-2.5, -2},   {-3.5, -4}, {0.5, 0},      {1.5, 2},
               {2.4999, 2}, {2.5001, 3}, {-0.4, -0.0}, {7, 7},     {1e300, 1e300}};
  // -0.0 and 0 compare equal, so the sign of a zero result is not checked.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.rounded) << c.v;
}

TEST(ValueHelpers, RoundToLongRefusesWhatDoesNotFit) {
  const struct {
    double v;
    bool fits;
    int32_t out;
  } cases[] = {
      {2147483647.0, true, INT32_MAX},
      {2147483647.4, true, INT32_MAX},
      {2147483647.5, false, 0},
      {-2147483648.0, true, INT32_MIN},
      {-2147483648.5, true, INT32_MIN},
      {-2147483649.0, false, 0},
      {3e9, false, 0},
      {NAN, false, 0},
      {INFINITY, false, 0},
      {-0.5, true, 0},
      {12.5, true, 12},
  };
  for (const auto& c : cases) {
    // The 77 shows that a refused value leaves out untouched. The range is tested after rounding:
    // 2147483647.5 goes up to the even 2147483648 and is refused, while -2147483648.5 goes to the
    // even -2147483648 and fits.
    int32_t out = 77;
    EXPECT_EQ(RoundToLong(c.v, out), c.fits) << c.v;
    EXPECT_EQ(out, c.fits ? c.out : 77) << c.v;
  }
}

TEST(ProgramRandomTable, FillHoldsFifteenBitEntriesBelow32767) {
  InitRandomTableSeeded(12345);
  int32_t largest = 0;
  for (int32_t entry : gProgramRandomTable.entries) {
    ASSERT_GE(entry, 0);
    ASSERT_LE(entry, 32766);
    largest = std::max(largest, entry);
  }
  EXPECT_GT(largest, 32000);  // the whole range is used
  const auto first = gProgramRandomTable.entries;
  InitRandomTableSeeded(12345);
  EXPECT_EQ(gProgramRandomTable.entries, first);
  InitRandomTableSeeded(54321);
  EXPECT_NE(gProgramRandomTable.entries, first);
}

TEST(ProgramRandomTable, ClockSeededFillsDiffer) {
  // The two fills follow each other at once, so a seed that changed only once a second would make
  // them equal.
  InitRandomTable();
  const auto first = gProgramRandomTable.entries;
  InitRandomTable();
  EXPECT_NE(gProgramRandomTable.entries, first);
}

TEST(ProgramRandomTable, TableRandomStirsAsItReadsAndWraps) {
  InitRandomTableSeeded(7);
  auto model = gProgramRandomTable.entries;
  const auto before = model;
  ASSERT_EQ(gProgramRandomTable.cursor, 0);
  for (int32_t call = 0; call < kProgramRandomTableSize; ++call) {
    const int32_t i = call;
    // Each entry is XORed with its right neighbour before it is read. The mask wraps the last
    // index to 0, which works only for a table size that is a power of two; that last entry meets
    // entry 0 as the first call has already changed it.
    model[i] ^= model[(i + 1) & (kProgramRandomTableSize - 1)];
    const double r = TableRandom();
    ASSERT_EQ(r, model[i] / 32768.0) << call;
    ASSERT_GE(r, 0.0);
    ASSERT_LE(r, 32767.0 / 32768.0);
  }
  EXPECT_EQ(gProgramRandomTable.cursor, 0);
  EXPECT_EQ(gProgramRandomTable.entries, model);
  EXPECT_NE(gProgramRandomTable.entries, before);
  // Stirred entries use all 15 bits, and a draw never reaches 1.
  gProgramRandomTable.entries[0] = 32767;
  // The cursor is back at 0, so the next draw gives 32767 XOR 0 = 32767, the largest 15-bit value.
  gProgramRandomTable.entries[1] = 0;
  EXPECT_EQ(TableRandom(), 32767.0 / 32768.0);
}

}  // namespace
}  // namespace ruvo
