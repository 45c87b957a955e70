// Reading whole files that may not be what their names say: nothing blocks,
// nothing beyond the caller's limit is read, and each refusal says why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/FileReading.h"
#include "tests/support/TempFiles.h"

namespace ruvo {
namespace {

using Status = FileRead::Status;

TEST(FileReading, ReadsRegularFilesWithinTheLimitAndRefusesEverythingElse) {
  test::TempFolder folder;
  const auto path = [&](const char* name) { return (folder.path() / name).string(); };
  test::WriteWhole(path("ten"), "0123456789");
  test::WriteWhole(path("empty"), "");
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(path("folder"));
  std::filesystem::create_symlink(path("ten"), path("link"));
  // A sparse file far larger than its blocks: refused by its size alone.
  { std::ofstream(path("sparse")); }
  std::filesystem::resize_file(path("sparse"), std::int64_t{8} << 30);

  const struct {
    const char* name;
    std::int64_t limit;
    Status status;
    const char* bytesOrReason;
  } cases[] = {
      {"ten", 10, Status::Read, "0123456789"},
      {"ten", 9, Status::Refused, "it is larger than 9 bytes"},
      {"empty", 0, Status::Read, ""},
      {"link", 10, Status::Read, "0123456789"},
      {"fifo", 10, Status::Refused, "it is not a regular file"},
      {"folder", 10, Status::Refused, "it is a folder"},
      {"sparse", 4 << 20, Status::Refused, "it is larger than 4 MB"},
      {"missing", 10, Status::Missing, ""},
      {"ten/below", 10, Status::Missing, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileRead read = ReadRegularFile(path(c.name), c.limit);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(c.status == Status::Refused ? read.reason : read.bytes, c.bytesOrReason);
  }
}

TEST(FileReading, SizesAreSaidInTheLargestWholeUnit) {
  EXPECT_EQ(SizeText(64 << 20), "64 MB");
  EXPECT_EQ(SizeText(512 << 10), "512 KB");
  EXPECT_EQ(SizeText((1 << 20) + 1), "1048577 bytes");
  EXPECT_EQ(SizeText(100), "100 bytes");
}

}  // namespace
}  // namespace ruvo
