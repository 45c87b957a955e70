// The library's random table: 16384 entries of 0..32767, read through three
// independent cursors. RandomInt and RandomUnit stir the entry they leave
// (entry[i] ^= entry[i + 1]), so every cursor sees the others' changes.
#pragma once

#include <cstdint>

namespace ruvo {

constexpr int32_t kRandomTableSize = 16384;

struct LibraryRandomTable {
  int32_t entries[kRandomTableSize];
  int32_t intCursor;
  int32_t unitCursor;
  int32_t peekCursor;
};

extern LibraryRandomTable gRandomTable;

// The library's private generator, the classic 15-bit C library one started
// at 1; its own state, so no other user of rand() changes the sequence.
int32_t LibraryRand();

// Moves a cursor of the table one entry on, stirs the entry it leaves with
// the one it reaches and returns the one it reaches.
inline int32_t StirredNext(int32_t& cursor) {
  LibraryRandomTable& t = gRandomTable;
  const int32_t i = cursor;
  const int32_t j = (i + 1) & (kRandomTableSize - 1);
  cursor = j;
  t.entries[i] ^= t.entries[j];
  return t.entries[j];
}

inline int32_t RandomInt() { return StirredNext(gRandomTable.intCursor); }

inline double RandomUnit() { return StirredNext(gRandomTable.unitCursor) * (1.0 / 32768.0); }

inline int32_t RandomPeek() {
  LibraryRandomTable& t = gRandomTable;
  t.peekCursor = (t.peekCursor + 1) & (kRandomTableSize - 1);
  return t.entries[t.peekCursor];
}

}  // namespace ruvo
