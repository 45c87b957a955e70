// Writing files so that a failure never loses what was there: replacing a
// file through a temporary one (with a text or a copy of an open file), and
// appending without following links.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/SafeFile.h"
#include "tests/support/TempFiles.h"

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

// A copy from an open file, read from its start wherever the descriptor
// stands, replaces the target in the same safe way; a failed one keeps it.
TEST(SafeFile, CopyingFromAnOpenFileReplacesTheTargetWhole) {
  TempFolder from;
  TempFolder to;
  const std::string big(3 << 20, 'v');  // more than one copy buffer
  WriteWhole(from.path() / "work", big + "end");
  const int source = ::open((from.path() / "work").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(source, 0);
  ASSERT_EQ(::lseek(source, 0, SEEK_END), static_cast<off_t>(big.size() + 3));
  const auto target = to.path() / "video.avi";
  WriteWhole(target, "an older video");
  ASSERT_TRUE(CopyFileReplacing(source, target.string()));
  EXPECT_TRUE(ReadWhole(target) == big + "end");
  EXPECT_EQ(FilesIn(to.path()), 1u);

  const auto blocked = to.path() / "blocked";
  std::filesystem::create_directory(blocked);
  EXPECT_FALSE(CopyFileReplacing(source, blocked.string()));
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_EQ(FilesIn(to.path()), 2u);
  ::close(source);
  EXPECT_FALSE(CopyFileReplacing(source, target.string()));
  EXPECT_TRUE(ReadWhole(target) == big + "end");
}

// The three ways a file is replaced, each writing "new" at path.
struct Replacer {
  const char* what;
  std::function<bool(const std::filesystem::path& folder, const std::filesystem::path& path)>
      replace;
};

const Replacer kReplacers[] = {
    {"a text", [](const auto&, const auto& path) { return WriteFileReplacing(path, "new"); }},
    {"a copy",
     [](const auto& folder, const auto& path) {
       WriteWhole(folder / "source", "new");
       const int source = ::open((folder / "source").c_str(), O_RDONLY | O_CLOEXEC);
       const bool copied = CopyFileReplacing(source, path);
       ::close(source);
       std::filesystem::remove(folder / "source");
       return copied;
     }},
    {"a rename",
     [](const auto& folder, const auto& path) {
       const auto from = folder / "finished";
       WriteWhole(from, "new");
       const int fd = ::open(from.c_str(), O_RDWR | O_CLOEXEC);
       const bool renamed = RenameReplacing(from, fd, path);
       ::close(fd);
       return renamed;
     }},
};

// A file kept as a link of the user's to a file of the user's (in a synced
// folder) is written where the link leads, and the link stays; no other
// link is ever followed: what it leads to is untouched and the new file
// takes the link's place.
TEST(SafeFile, ALinkOfTheUsersOwnIsWrittenThroughAndNoOtherIsFollowed) {
  constexpr uid_t kSomeoneElse = 65534;
  struct Case {
    const char* what;
    bool followed;
    // Makes what the link leads to, and the link.
    std::function<void(const std::filesystem::path& target, const std::filesystem::path& link)>
        make;
  };
  const auto linkTo = [](const auto& target, const auto& link) {
    std::filesystem::create_symlink(target, link);
  };
  const Case cases[] = {
      {"the user's own file", true,
       [&](const auto& target, const auto& link) {
         WriteWhole(target, "old");
         linkTo(target, link);
       }},
      {"a link to nowhere", false, linkTo},
      {"a folder", false,
       [&](const auto& target, const auto& link) {
         std::filesystem::create_directory(target);
         linkTo(target, link);
       }},
      {"someone else's file", false,
       [&](const auto& target, const auto& link) {
         WriteWhole(target, "old");
         ASSERT_EQ(::chown(target.c_str(), kSomeoneElse, kSomeoneElse), 0);
         linkTo(target, link);
       }},
      {"the user's file through someone else's link", false,
       [&](const auto& target, const auto& link) {
         WriteWhole(target, "old");
         linkTo(target, link);
         ASSERT_EQ(::lchown(link.c_str(), kSomeoneElse, kSomeoneElse), 0);
       }},
  };
  if (::geteuid() != 0) GTEST_SKIP() << "files of someone else need root to be made";
  for (const Replacer& replacer : kReplacers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(replacer.what) + " over a link to " + c.what);
      TempFolder home;
      TempFolder synced;
      const auto target = synced.path() / "show.fwx";
      const auto link = home.path() / "show.fwx";
      c.make(target, link);
      const bool wasFolder = std::filesystem::is_directory(target);
      ASSERT_TRUE(replacer.replace(home.path(), link));
      if (c.followed) {
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(ReadWhole(target), "new");
        EXPECT_EQ(FilesIn(synced.path()), 1u);  // no temporary file left beside it
      } else {
        EXPECT_FALSE(std::filesystem::is_symlink(link));
        EXPECT_EQ(ReadWhole(link), "new");
        EXPECT_EQ(std::filesystem::is_directory(target), wasFolder);
        if (std::filesystem::is_regular_file(target)) {
          EXPECT_EQ(ReadWhole(target), "old");
        }
        EXPECT_EQ(FilesIn(synced.path()), std::filesystem::exists(target) ? 1u : 0u);
      }
      EXPECT_EQ(FilesIn(home.path()), 1u);  // the link, or the new file in its place
    }
  }
}

// A new file gets 0666 less the umask, as any new file of the user's; a
// replaced one keeps its permissions.
TEST(SafeFile, ANewFileTakesTheUmaskAndAReplacedOneKeepsItsPermissions) {
  const Replacer appender{"an append",
                          [](const auto&, const auto& path) { return AppendToFile(path, "new"); }};
  std::vector<Replacer> writers(std::begin(kReplacers), std::end(kReplacers));
  writers.push_back(appender);
  const mode_t before = ::umask(022);
  for (const Replacer& writer : writers) {
    for (const mode_t mask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
      SCOPED_TRACE(std::string(writer.what) + " with umask 0" + std::to_string(mask));
      TempFolder folder;
      const auto path = folder.path() / "capture.bmp";
      ::umask(mask);
      ASSERT_TRUE(writer.replace(folder.path(), path));
      struct stat info {};
      ASSERT_EQ(::stat(path.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask);
      ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
      ASSERT_TRUE(writer.replace(folder.path(), path));
      ASSERT_EQ(::stat(path.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0604u);
    }
  }
  ::umask(before);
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

// Appending never waits on what is no regular file (a FIFO blocks an open
// until a reader comes, and a write once one has come and stopped reading):
// it is refused at once, saying why.
TEST(SafeFile, AppendingRefusesWhatIsNoRegularFileAtOnceAndSaysWhy) {
  TempFolder folder;
  const auto fifo = folder.path() / "fifo.log";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto target = folder.path() / "elsewhere.txt";
  WriteWhole(target, "x");
  const auto link = folder.path() / "linked.txt";
  std::filesystem::create_symlink(target, link);
  struct Case {
    const char* what;
    std::filesystem::path path;
    const char* reason;
  };
  const Case cases[] = {
      {"a FIFO without a reader", fifo, "it is not a regular file"},
      {"a FIFO with a reader that never reads", fifo, "it is not a regular file"},
      {"a symbolic link", link, "it is a symbolic link"},
      {"a folder", folder.path(), "Is a directory"},
  };
  int reader = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what).find("with a reader") != std::string::npos) {
      reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
      ASSERT_GE(reader, 0);
    }
    std::string reason;
    EXPECT_FALSE(AppendToFile(c.path.string(), std::string(1 << 20, 'x'), &reason));
    EXPECT_EQ(reason, c.reason);
  }
  if (reader >= 0) ::close(reader);
}

}  // namespace
}  // namespace ruvo
