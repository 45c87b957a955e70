/*
 * Checks the library's shared random table: how it is filled and how the Int, Unit and Peek
 * cursors walk it. A draw steps its cursor and returns the entry reached; Int and Unit also XOR
 * that entry into the one just left, while Peek changes nothing. Fills continue one sequence and
 * leave the cursors alone, so the tests expect the state of a fresh process each.
 */
#include <gtest/gtest.h>

#include "library/RandomTable.h"
#include "library/RuvoM6.h"

namespace ruvo {
namespace {

TEST(RandomTable, DrawsAreZeroBeforeTheFirstFill) {
  EXPECT_EQ(RandomInt(), 0);
  EXPECT_EQ(RandomUnit(), 0.0);
  EXPECT_EQ(RandomPeek(), 0);
}

TEST(RandomTable, FillFollowsTheClassic15BitGeneratorFromSeedOne) {
  InitRandomArray();
  const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(gRandomTable.entries[i], expected[i]) << i;
  for (int32_t e : gRandomTable.entries) {
    ASSERT_GE(e, 0);
    ASSERT_LE(e, 32767);
  }
}

TEST(RandomTable, SecondFillContinuesTheSequenceAndKeepsTheCursors) {
  InitRandomArray();
  RandomInt();
  RandomPeek();
  RandomPeek();
  // The last entry is compared too, to show that the second fill reaches the table's end.
  const int32_t lastOfFirstFill = gRandomTable.entries[kRandomTableSize - 1];
  InitRandomArray();
  EXPECT_NE(gRandomTable.entries[0], 41);
  EXPECT_NE(gRandomTable.entries[kRandomTableSize - 1], lastOfFirstFill);
  EXPECT_EQ(gRandomTable.intCursor, 1);
  EXPECT_EQ(gRandomTable.peekCursor, 2);
  EXPECT_EQ(gRandomTable.unitCursor, 0);
}

TEST(RandomTable, PeekIsUntouchedByTheStirOfAnotherCursor) {
  InitRandomArray();
  const int32_t e0 = gRandomTable.entries[0], e1 = gRandomTable.entries[1],
                e2 = gRandomTable.entries[2];
  EXPECT_EQ(RandomPeek(), e1);
  EXPECT_EQ(RandomInt(), e1);  // reads entry 1, stirs entry 0
  // Had the peek stirred as well, entry 0 would have been XORed twice and be back at e0.
  EXPECT_EQ(gRandomTable.entries[0], e0 ^ e1);
  EXPECT_EQ(gRandomTable.entries[1], e1);
  EXPECT_EQ(RandomPeek(), e2);
}

TEST(RandomTable, UnitCursorStirsAndScalesBy2ToMinus15) {
  InitRandomArray();
  const int32_t e0 = gRandomTable.entries[0], e1 = gRandomTable.entries[1];
  EXPECT_EQ(RandomUnit(), e1 / 32768.0);
  EXPECT_EQ(gRandomTable.entries[0], e0 ^ e1);
  // The Int cursor, still at 0, now sees the stirred entry 0 ... and entry 1.
  EXPECT_EQ(RandomInt(), e1);
  // The second XOR with e1 undoes the first: e0 ^ e1 ^ e1 = e0.
  EXPECT_EQ(gRandomTable.entries[0], e0);
}

TEST(RandomTable, CursorsWrapAfter16384Draws) {
  InitRandomArray();
  for (int i = 0; i < kRandomTableSize - 1; ++i) RandomInt();
  ASSERT_EQ(gRandomTable.intCursor, kRandomTableSize - 1);
  const int32_t stirred0 = gRandomTable.entries[0];
  const int32_t last = gRandomTable.entries[kRandomTableSize - 1];
  // The last step wraps to entry 0, which the very first draw already stirred.
  EXPECT_EQ(RandomInt(), stirred0);
  EXPECT_EQ(gRandomTable.entries[kRandomTableSize - 1], last ^ stirred0);
  EXPECT_EQ(gRandomTable.intCursor, 0);
  // XOR of 15-bit values stays within 15 bits, so stirring cannot push an entry past 32767.
  for (int32_t e : gRandomTable.entries) ASSERT_LE(e, 32767);
}

TEST(RandomTable, GeneratorIsUntouchedByTheCRuntimeRand) {
  srand(12345);
  (void)rand();
  InitRandomArray();
  EXPECT_EQ(gRandomTable.entries[0], 41);
}

}  // namespace
}  // namespace ruvo
