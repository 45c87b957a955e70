#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/LibraryBinding.h"
#include "platform/ProgramPaths.h"

namespace ruvo {
namespace {

TEST(LibraryBindingTest, TriesTheProgramFolderThenTheInstallsLibraryFolderThenTheSystemSearch) {
  const std::vector<std::string> candidates = RuvoLibraryCandidates();
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(candidates[0], ProgramFolder() + "/libRuvoM6.so");
  // The install's private library folder lies under the prefix that holds
  // the program's folder.
  const std::string prefix = std::filesystem::path(ProgramFolder()).parent_path().string();
  EXPECT_EQ(candidates[1].rfind(prefix + "/", 0), 0u) << candidates[1];
  EXPECT_TRUE(candidates[1].ends_with("/ruvo-zarurovev/libRuvoM6.so")) << candidates[1];
  EXPECT_EQ(candidates[2], "libRuvoM6.so");
}

TEST(LibraryBindingTest, NeverLoadsTheLibraryFromTheCurrentFolder) {
  // This test program has no search path to the library and does not lie
  // beside it; started in the library's own folder, it must not find it.
  ASSERT_TRUE(std::filesystem::exists(RUVO_LIBRARY_FOLDER "/libRuvoM6.so"));
  ASSERT_EQ(chdir(RUVO_LIBRARY_FOLDER), 0);
  // The missing library is said once on stderr, with every place looked in.
  testing::internal::CaptureStderr();
  EXPECT_EQ(RuvoLibrary(), nullptr);
  EXPECT_EQ(RuvoLibrary(), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "zarurovev: " + RuvoLibraryMissingText() + "\n");
  EXPECT_NE(said.find(ProgramFolder() + "/libRuvoM6.so"), std::string::npos) << said;
  EXPECT_NE(said.find("the system library path"), std::string::npos) << said;
}

TEST(LibraryBindingTest, ARecordingTableReplacesTheBinding) {
  RuvoLibraryFunctions fake;
  SetRuvoLibraryForTesting(&fake);
  EXPECT_EQ(RuvoLibrary(), &fake);
  SetRuvoLibraryForTesting(nullptr);
  EXPECT_EQ(RuvoLibrary(), nullptr);
}

}  // namespace
}  // namespace ruvo
