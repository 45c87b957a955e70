/*
 * Fills the shared random table from a private linear congruential generator.
 */
#include "library/RandomTable.h"

#include "library/RuvoM6.h"

namespace ruvo {

LibraryRandomTable gRandomTable;

namespace {
uint32_t generatorState = 1;
}

int32_t LibraryRand() {
  generatorState = generatorState * 214013u + 2531011u;
  // State 1 first gives 2745024 >> 16 = 41.
  return static_cast<int32_t>((generatorState >> 16) & 0x7FFF);
}

}  // namespace ruvo

extern "C" RUVOM6_API void InitRandomArray() {
  // The generator is not restarted, so a second refill continues the sequence.
  for (int32_t& entry : ruvo::gRandomTable.entries) entry = ruvo::LibraryRand();
}
