// The running program's folder, data folder and file name, and the one path join.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/ProgramPaths.h"

namespace ruvo {
namespace {

TEST(ProgramPaths, TheFolderAndNameAreThoseOfTheRunningProgram) {
  EXPECT_EQ(ProgramFileName(), program_invocation_short_name);
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::is_regular_file(JoinPath(folder, ProgramFileName())));
}

TEST(ProgramPaths, InTheBuildTreeTheDataFolderIsTheProgramFolder) {
  // The install's data folder (share/ruvo-zarurovev beside bin/) does not
  // exist in the build tree, so the program reads its files beside itself.
  EXPECT_EQ(ProgramDataFolder(), ProgramFolder());
}

TEST(ProgramPaths, JoinPutsExactlyOneSlashBetween) {
  struct Case {
    const char* folder;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"/opt/ruvo", "a.wav", "/opt/ruvo/a.wav"},
      {"/opt/ruvo/", "a.wav", "/opt/ruvo/a.wav"},
      {"", "a.wav", "a.wav"},
      {"/opt/ruvo", "/home/me/b.wav", "/home/me/b.wav"},
      {"/opt/ruvo", "", "/opt/ruvo/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinPath(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
  }
}

}  // namespace
}  // namespace ruvo
