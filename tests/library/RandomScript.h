// Scripts the library's random table for a test: the next RandomInt,
// RandomUnit and RandomPeek draws return the given values in order. The three
// cursors are put far apart, so the stirring of one never reaches another's
// scripted entries. Unit draws are given as 15-bit values (u = value / 32768).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "library/RandomTable.h"

namespace ruvo::test {

constexpr int32_t kScriptUnitStart = 5000;
constexpr int32_t kScriptPeekStart = 10000;

inline void ScriptDraws(std::initializer_list<int32_t> ints,
                        std::initializer_list<int32_t> units = {},
                        std::initializer_list<int32_t> peeks = {}) {
  LibraryRandomTable& t = gRandomTable;
  for (int32_t& e : t.entries) e = 0;
  t.intCursor = 0;
  t.unitCursor = kScriptUnitStart;
  t.peekCursor = kScriptPeekStart;
  int32_t i = 1;
  for (int32_t v : ints) t.entries[i++] = v;
  i = kScriptUnitStart + 1;
  for (int32_t v : units) t.entries[i++] = v;
  i = kScriptPeekStart + 1;
  for (int32_t v : peeks) t.entries[i++] = v;
}

}  // namespace ruvo::test
