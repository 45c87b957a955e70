// The whole engine is deterministic: two fresh processes running the same
// show produce byte-identical frames, state arrays and sound events.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string RunScript() {
  std::string out;
  FILE* pipe = popen(FIREWORKS_SCRIPT, "r");
  if (!pipe) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  EXPECT_EQ(pclose(pipe), 0);
  return out;
}

TEST(FireworksDeterminismTest, TwoFreshProcessesDrawTheSameShow) {
  const std::string first = RunScript();
  const std::string second = RunScript();
  ASSERT_GE(first.size(), 36u) << first;  // two hashes and the live-shell count
  EXPECT_EQ(first, second);
}

}  // namespace
