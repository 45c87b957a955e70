// Writing files so that a failure never loses what was there: replacing a
// file through a temporary one, and appending without following links.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/SafeFile.h"
#include "tests/settings/TemplateTestFiles.h"

namespace ruvo {
namespace {

using test::ReadWhole;
using test::TempFolder;
using test::WriteWhole;

size_t FilesIn(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                           std::filesystem::directory_iterator()));
}

TEST(SafeFile, ReplacingKeepsThePermissionsAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const auto path = folder.path() / "a.txt";
  ASSERT_TRUE(WriteFileReplacing(path.string(), "first"));
  EXPECT_EQ(ReadWhole(path), "first");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  ASSERT_TRUE(WriteFileReplacing(path.string(), "second, longer than the first"));
  EXPECT_EQ(ReadWhole(path), "second, longer than the first");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesIn(folder.path()), 1u);
}

TEST(SafeFile, AFailedReplacementKeepsTheOldFile) {
  TempFolder folder;
  EXPECT_FALSE(WriteFileReplacing((folder.path() / "no" / "such" / "folder.txt").string(), "x"));
  EXPECT_FALSE(WriteFileReplacing("", "x"));
  // A folder in the target's place cannot be replaced by a file.
  const auto blocked = folder.path() / "blocked";
  std::filesystem::create_directory(blocked);
  WriteWhole(blocked / "inside", "kept");
  EXPECT_FALSE(WriteFileReplacing(blocked.string(), "x"));
  EXPECT_EQ(ReadWhole(blocked / "inside"), "kept");
  EXPECT_EQ(FilesIn(folder.path()), 1u);
}

TEST(SafeFile, AppendingAddsToTheEndAndNeverFollowsALink) {
  TempFolder folder;
  const auto log = folder.path() / "log.txt";
  ASSERT_TRUE(AppendToFile(log.string(), "one\r\n"));
  ASSERT_TRUE(AppendToFile(log.string(), "two\r\n"));
  EXPECT_EQ(ReadWhole(log), "one\r\ntwo\r\n");

  const auto target = folder.path() / "elsewhere.txt";
  WriteWhole(target, "not the log's");
  const auto link = folder.path() / "linked.txt";
  std::filesystem::create_symlink(target, link);
  EXPECT_FALSE(AppendToFile(link.string(), "three\r\n"));
  EXPECT_EQ(ReadWhole(target), "not the log's");
  EXPECT_FALSE(AppendToFile("", "x"));
}

}  // namespace
}  // namespace ruvo
