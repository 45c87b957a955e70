// What the harnesses require beyond "no crash": a property that does not
// hold aborts, so libFuzzer reports it like a crash and keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace ruvo::fuzz {

inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: the property \"%s\" does not hold\n", property);
  std::abort();
}

}  // namespace ruvo::fuzz
