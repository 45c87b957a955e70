#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/UserRegistry.h"
#include "tests/support/TempConfigHome.h"

namespace ruvo {
namespace {

constexpr const char* kKey = "SOFTWARE\\Ruvo\\Zarurovev\\Stress";

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::optional<std::string> ReadText(std::string_view key, std::string_view name) {
  const auto value = ReadUserRegistryValue(key, name);
  if (!value || value->kind != RegistryValue::Kind::Text) return std::nullopt;
  return value->text;
}

// Starts a child process that waits on the gate, runs work and exits with
// 0 when it returned true.
pid_t StartChild(int gate, const std::function<bool()>& work) {
  const pid_t pid = fork();
  if (pid == 0) {
    char go;
    if (read(gate, &go, 1) != 1) _exit(3);
    _exit(work() ? 0 : 1);
  }
  return pid;
}

int WaitForChild(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(UserRegistry, FileLiesUnderTheConfigFolder) {
  setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(UserRegistryFilePath(), "/somewhere/config/Ruvo/registry.reg");
  setenv("HOME", "/home/tester", 1);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(UserRegistryFilePath(), "/home/tester/.config/Ruvo/registry.reg");
  setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(UserRegistryFilePath(), "/home/tester/.config/Ruvo/registry.reg");
}

TEST(UserRegistry, TwoProcessesWritingAtOnceLoseNothing) {
  test::TempConfigHome home;
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  constexpr int kPerProcess = 500;
  // flock keeps no queue: a writer that lets go and at once takes the lock
  // again can keep the other out for longer than a write waits, most of all
  // on a loaded machine. Such a write reports its failure and nothing of it
  // is stored; the writer tries it again a moment later, as a user presses
  // Accept again (right after a write gave up, the next ones fail at once
  // until the lock is seen free). What must hold is that no write that
  // reported success is lost.
  constexpr int kAttempts = 20;
  auto writer = [](const char* prefix) {
    return [prefix] {
      for (int i = 0; i < kPerProcess; ++i) {
        const std::string name = prefix + std::to_string(i);
        int attempt = 0;
        while (!WriteUserRegistryText(kKey, name, "value of " + name)) {
          if (++attempt == kAttempts) return false;
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
      }
      return true;
    };
  };
  const pid_t first = StartChild(gate[0], writer("First"));
  const pid_t second = StartChild(gate[0], writer("Second"));
  ASSERT_EQ(write(gate[1], "gg", 2), 2);
  EXPECT_EQ(WaitForChild(first), 0);
  EXPECT_EQ(WaitForChild(second), 0);
  close(gate[0]);
  close(gate[1]);

  for (const char* prefix : {"First", "Second"}) {
    for (int i = 0; i < kPerProcess; ++i) {
      const std::string name = prefix + std::to_string(i);
      ASSERT_EQ(ReadText(kKey, name), "value of " + name) << name;
    }
  }
  // The file parses: a header line, a blank, the one key, 1000 values.
  const std::string text = FileText(UserRegistryFilePath());
  std::istringstream lines(text);
  std::string line;
  const std::regex valueLine("\"(First|Second)[0-9]+\"=\"value of (First|Second)[0-9]+\"");
  int values = 0, lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (lineNumber == 1)
      EXPECT_EQ(line, "Windows Registry Editor Version 5.00");
    else if (lineNumber == 2)
      EXPECT_EQ(line, "");
    else if (lineNumber == 3)
      EXPECT_EQ(line, "[HKEY_CURRENT_USER\\SOFTWARE\\Ruvo\\Zarurovev\\Stress]");
    else if (std::regex_match(line, valueLine))
      ++values;
    else
      ADD_FAILURE() << "line " << lineNumber << ": " << line;
  }
  EXPECT_EQ(values, 2 * kPerProcess);
  // No temporary file is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(UserRegistryFilePath()).parent_path())) {
    EXPECT_THAT(entry.path().filename().string(),
                ::testing::AnyOf("registry.reg", "registry.reg.lock"));
  }
}

TEST(UserRegistry, ReadersSeeAnotherProcesssWriteAtOnce) {
  test::TempConfigHome home;
  ASSERT_TRUE(WriteUserRegistryText(kKey, "Shared", "1"));
  ASSERT_EQ(ReadText(kKey, "Shared"), "1");
  for (const char* next : {"2", "3", "4"}) {
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    const pid_t child =
        StartChild(gate[0], [next] { return WriteUserRegistryText(kKey, "Shared", next); });
    ASSERT_EQ(write(gate[1], "g", 1), 1);
    ASSERT_EQ(WaitForChild(child), 0);
    EXPECT_EQ(ReadText(kKey, "Shared"), next);
    close(gate[0]);
    close(gate[1]);
  }
}

TEST(UserRegistry, AWriterKilledMidWayNeverLeavesATornFile) {
  test::TempConfigHome home;
  ASSERT_TRUE(WriteUserRegistryText(kKey, "Marker", "present"));
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  const pid_t child = StartChild(gate[0], [] {
    for (int i = 0;; ++i)
      WriteUserRegistryText(kKey, "Busy" + std::to_string(i % 50), std::string(i % 97, 'x'));
    return true;
  });
  ASSERT_EQ(write(gate[1], "g", 1), 1);
  for (int check = 0; check < 300; ++check) {
    const std::string text = FileText(UserRegistryFilePath());
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.back(), '\n');
    ASSERT_EQ(ReadText(kKey, "Marker"), "present");
  }
  kill(child, SIGKILL);
  WaitForChild(child);
  close(gate[0]);
  close(gate[1]);
  EXPECT_EQ(ReadText(kKey, "Marker"), "present");
  // A temporary file the killed writer may have left does not stop the next write.
  EXPECT_TRUE(WriteUserRegistryText(kKey, "After", "yes"));
  EXPECT_EQ(ReadText(kKey, "After"), "yes");
}

TEST(UserRegistry, AForeignFileIsKeptAndNeverCrashesTheReader) {
  test::TempConfigHome home;
  std::filesystem::create_directories(home.path() + "/Ruvo");
  std::string foreign = "garbage \x01\x02\xff\xfe\n[unclosed\n\"x\"=\n[HKEY_CURRENT_USER\\" +
                        std::string(kKey) + "]\n\"Odd\"=hex:00\n";
  foreign += std::string("\0\0binary\0", 9);
  std::ofstream(UserRegistryFilePath(), std::ios::binary) << foreign;
  EXPECT_FALSE(ReadText(kKey, "Odd"));
  EXPECT_FALSE(ReadText(kKey, "x"));
  ASSERT_TRUE(WriteUserRegistryText(kKey, "New", "value"));
  EXPECT_EQ(ReadText(kKey, "New"), "value");
  const std::string text = FileText(UserRegistryFilePath());
  EXPECT_EQ(text.substr(0, foreign.size() - 9), foreign.substr(0, foreign.size() - 9));
  EXPECT_NE(text.find(std::string("\0\0binary\0", 9)), std::string::npos);
}

TEST(UserRegistry, AFileThatCannotBeReadIsNeverOverwrittenAndSaidOnceOnStderr) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& path) { std::filesystem::create_directories(path); },
       "it is a folder"},
      {"too large",
       [](const std::string& path) {
         std::ofstream(path) << "Windows Registry Editor Version 5.00\n";
         std::filesystem::resize_file(path, 65 * 1024 * 1024);  // sparse: no disk used
       },
       "it is larger than 64 MB"},
      {"no permission",
       [](const std::string& path) {
         std::ofstream(path) << "Windows Registry Editor Version 5.00\n";
         chmod(path.c_str(), 0);
       },
       "Permission denied"},
      {"a FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0600); },
       "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (geteuid() == 0 && std::string(c.reason) == "Permission denied") continue;  // root reads all
    test::TempConfigHome home;
    const std::string path = UserRegistryFilePath();
    std::filesystem::create_directories(home.path() + "/Ruvo");
    c.make(path);
    const auto before = std::filesystem::status(path).type();
    const auto size =
        before == std::filesystem::file_type::regular ? std::filesystem::file_size(path) : 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteUserRegistryText(kKey, "Name", "value"));
    EXPECT_FALSE(ReadText(kKey, "Name"));
    EXPECT_FALSE(ReadText(kKey, "Other"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "zarurovev: the settings file " + path + " cannot be read: " + c.reason + "\n");
    EXPECT_EQ(LastUserRegistryWriteFailure().cause, RegistryWriteFailure::Cause::Refused);
    EXPECT_EQ(LastUserRegistryWriteFailure().detail,
              std::string("The file cannot be read: ") + c.reason + ".");
    EXPECT_EQ(std::filesystem::status(path).type(), before);
    if (before == std::filesystem::file_type::regular) {
      EXPECT_EQ(std::filesystem::file_size(path), size);
    }
  }
}

TEST(UserRegistry, ALockHeldByAnotherProcessFailsTheWriteAfterAWhileAndReadsGoOn) {
  test::TempConfigHome home;
  ASSERT_TRUE(WriteUserRegistryText(kKey, "Kept", "old"));
  const std::string before = FileText(UserRegistryFilePath());
  int held[2];
  ASSERT_EQ(pipe(held), 0);
  // A process holding the lock for the whole test (it is killed at the end;
  // it lets go on its own only after a minute, so a loaded machine cannot
  // make it let go early).
  const pid_t holder = fork();
  if (holder == 0) {
    const int fd = open((UserRegistryFilePath() + ".lock").c_str(), O_RDWR);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    if (write(held[1], "h", 1) != 1) _exit(1);
    sleep(60);
    _exit(0);
  }
  char h;
  ASSERT_EQ(read(held[0], &h, 1), 1);
  EXPECT_FALSE(WriteUserRegistryText(kKey, "Kept", "new"));
  {
    UserRegistryWriteBatch batch;
    EXPECT_FALSE(WriteUserRegistryText(kKey, "Kept", "new"));
    EXPECT_FALSE(batch.Commit());
  }
  // Without the lock a read still takes the file as it stands.
  EXPECT_EQ(ReadText(kKey, "Kept"), "old");
  EXPECT_EQ(FileText(UserRegistryFilePath()), before);
  kill(holder, SIGKILL);
  WaitForChild(holder);
  close(held[0]);
  close(held[1]);
  EXPECT_TRUE(WriteUserRegistryText(kKey, "Kept", "new"));
}

// Behaviour, not speed: the holder lets go a second after it is told to, well
// within the time a write waits. A write that waited would then succeed;
// one that does not wait again fails at once, as the write that gave up did.
TEST(UserRegistry, AfterAWriteGaveUpOnAHeldLockTheNextOnesDoNotWaitUntilItIsFree) {
  test::TempConfigHome home;
  ASSERT_TRUE(WriteUserRegistryText(kKey, "Kept", "old"));
  int held[2], told[2];
  ASSERT_EQ(pipe(held), 0);
  ASSERT_EQ(pipe(told), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const int fd = open((UserRegistryFilePath() + ".lock").c_str(), O_RDWR);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    char go;
    if (write(held[1], "h", 1) != 1 || read(told[0], &go, 1) != 1) _exit(1);
    sleep(1);
    close(fd);  // lets go
    if (write(held[1], "r", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char note;
  ASSERT_EQ(read(held[0], &note, 1), 1);
  EXPECT_FALSE(WriteUserRegistryText(kKey, "Kept", "first"));  // waits, then gives up
  EXPECT_EQ(LastUserRegistryWriteFailure().cause, RegistryWriteFailure::Cause::LockHeld);
  EXPECT_EQ(LastUserRegistryWriteFailure().detail, UserRegistryFilePath() + ".lock");
  ASSERT_EQ(write(told[1], "g", 1), 1);
  EXPECT_FALSE(WriteUserRegistryText(kKey, "Kept", "second"));
  EXPECT_EQ(LastUserRegistryWriteFailure().cause, RegistryWriteFailure::Cause::LockHeld);
  {
    UserRegistryWriteBatch batch;
    EXPECT_FALSE(WriteUserRegistryText(kKey, "Kept", "batched"));
    EXPECT_FALSE(batch.Commit());
  }
  ASSERT_EQ(read(held[0], &note, 1), 1);  // it has let go
  EXPECT_TRUE(WriteUserRegistryText(kKey, "Kept", "third"));
  EXPECT_EQ(ReadText(kKey, "Kept"), "third");
  kill(holder, SIGKILL);
  WaitForChild(holder);
  for (int fd : {held[0], held[1], told[0], told[1]}) close(fd);
}

TEST(UserRegistry, ALockFileThatIsNoRegularFileFailsTheWriteWithoutWaiting) {
  test::TempConfigHome home;
  std::filesystem::create_directories(home.path() + "/Ruvo");
  const std::string lock = UserRegistryFilePath() + ".lock";
  ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
  EXPECT_FALSE(WriteUserRegistryText(kKey, "Name", "value"));
  EXPECT_EQ(LastUserRegistryWriteFailure().cause, RegistryWriteFailure::Cause::Refused);
  EXPECT_EQ(LastUserRegistryWriteFailure().detail,
            "The lock file " + lock + " is not a regular file.");
  EXPECT_FALSE(std::filesystem::exists(UserRegistryFilePath()));
}

// What a write would store beyond the reader's limit would make every later
// read refuse the file: such a write fails, alone or in a batch, and the
// file stays as it was.
TEST(UserRegistry, NoWriteMakesTheFileLargerThanItsReaderTakes) {
  test::TempConfigHome home;
  ASSERT_TRUE(WriteUserRegistryText(kKey, "Kept", "old"));
  const std::string small = FileText(UserRegistryFilePath());
  // Another program's line that the store keeps fills the file to a few KB
  // below the limit: a value that fits in them is stored, a larger one is not.
  std::ofstream(UserRegistryFilePath(), std::ios::app)
      << ";" << std::string(kLargestUserRegistryFile - small.size() - 4096, 'c') << "\n";
  const std::string full = FileText(UserRegistryFilePath());
  const std::string tooMuch(4096, 'x');
  EXPECT_FALSE(WriteUserRegistryText(kKey, "More", tooMuch));
  EXPECT_EQ(LastUserRegistryWriteFailure().cause, RegistryWriteFailure::Cause::TooLarge);
  {
    UserRegistryWriteBatch batch;
    ASSERT_TRUE(WriteUserRegistryText(kKey, "Kept", "new"));
    ASSERT_TRUE(WriteUserRegistryText(kKey, "More", tooMuch));
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(LastUserRegistryWriteFailure().cause, RegistryWriteFailure::Cause::TooLarge);
  }
  EXPECT_EQ(FileText(UserRegistryFilePath()), full);
  EXPECT_EQ(ReadText(kKey, "Kept"), "old");
  EXPECT_TRUE(WriteUserRegistryText(kKey, "More", std::string(2048, 'y')));
  EXPECT_EQ(ReadText(kKey, "More"), std::string(2048, 'y'));
}

TEST(UserRegistry, AWriteRemovesTheTemporaryFilesOfDeadWriters) {
  test::TempConfigHome home;
  ASSERT_TRUE(WriteUserRegistryText(kKey, "First", "1"));
  const std::filesystem::path folder = home.path() + "/Ruvo";
  const auto make = [&](const std::string& name, std::chrono::seconds age) {
    std::ofstream(folder / name) << "left behind";
    std::filesystem::last_write_time(folder / name,
                                     std::filesystem::file_time_type::clock::now() - age);
  };
  make(".registry.reg.Ab12Cd", std::chrono::seconds(120));  // a killed writer's
  make(".registry.reg.Xy34Zw", std::chrono::seconds(5));    // a live writer's, maybe
  make(".registry.reg.toolongname", std::chrono::seconds(120));
  make(".other.reg.Ab12Cd", std::chrono::seconds(120));
  ASSERT_TRUE(WriteUserRegistryText(kKey, "Second", "2"));
  EXPECT_FALSE(std::filesystem::exists(folder / ".registry.reg.Ab12Cd"));
  EXPECT_TRUE(std::filesystem::exists(folder / ".registry.reg.Xy34Zw"));
  EXPECT_TRUE(std::filesystem::exists(folder / ".registry.reg.toolongname"));
  EXPECT_TRUE(std::filesystem::exists(folder / ".other.reg.Ab12Cd"));
  EXPECT_TRUE(std::filesystem::exists(folder / "registry.reg"));
}

TEST(UserRegistry, ALinkToTheUsersOwnFileHasItsTargetWritten) {
  struct Case {
    const char* what;
    bool ownTarget;  // a regular file of this user: the target is written
    std::function<void(const std::filesystem::path&)> makeTarget;
  };
  const Case cases[] = {
      {"the user's own file", true,
       [](const std::filesystem::path& target) {
         std::ofstream(target) << "Windows Registry Editor Version 5.00\n";
       }},
      {"a missing target", false, [](const std::filesystem::path&) {}},
      {"another user's file", false,
       [](const std::filesystem::path& target) {
         std::ofstream(target) << "Windows Registry Editor Version 5.00\n";
         if (chown(target.c_str(), 65534, 65534) != 0) std::filesystem::remove(target);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempConfigHome home;
    const std::filesystem::path dotfiles = home.path() + "/dotfiles";
    std::filesystem::create_directories(dotfiles);
    std::filesystem::create_directories(home.path() + "/Ruvo");
    const std::filesystem::path target = dotfiles / "zarurovev.reg";
    c.makeTarget(target);
    std::filesystem::create_symlink(target, UserRegistryFilePath());
    const bool targetWritten = c.ownTarget;
    const bool written = WriteUserRegistryText(kKey, "Name", "value");
    EXPECT_EQ(ReadText(kKey, "Name"), written ? std::optional<std::string>("value") : std::nullopt);
    EXPECT_EQ(std::filesystem::is_symlink(UserRegistryFilePath()), targetWritten);
    if (targetWritten) {
      EXPECT_TRUE(written);
      EXPECT_NE(FileText(target).find("\"Name\"=\"value\""), std::string::npos);
      EXPECT_TRUE(WriteUserRegistryText(kKey, "More", "2"));
      EXPECT_NE(FileText(target).find("\"More\"=\"2\""), std::string::npos);
      // The temporary file was made beside the target, and is gone.
      for (const auto& entry : std::filesystem::directory_iterator(dotfiles)) {
        EXPECT_EQ(entry.path().filename(), "zarurovev.reg");
      }
    }
  }
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

TEST(UserRegistryWriteBatch, WritesLandOnceAtTheEndAndReadsSeeThemBefore) {
  test::TempConfigHome home;
  ASSERT_TRUE(WriteUserRegistryText(kKey, "Kept", "old"));
  const std::string before = FileText(UserRegistryFilePath());
  {
    UserRegistryWriteBatch batch;
    ASSERT_TRUE(WriteUserRegistryText(kKey, "Kept", "new"));
    {
      UserRegistryWriteBatch joined;  // joins the outer batch, writes nothing itself
      ASSERT_TRUE(WriteUserRegistryText(kKey, "Added", "1"));
    }
    EXPECT_EQ(ReadText(kKey, "Kept"), "new");
    EXPECT_EQ(ReadText(kKey, "Added"), "1");
    EXPECT_EQ(FileText(UserRegistryFilePath()), before);
  }
  EXPECT_EQ(ReadText(kKey, "Kept"), "new");
  EXPECT_EQ(ReadText(kKey, "Added"), "1");
}

TEST(UserRegistryWriteBatch, AnotherProcessWritesAfterTheBatchAndLosesNothing) {
  test::TempConfigHome home;
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  // Started before the batch opens, so it shares none of this process's batch.
  const pid_t other =
      StartChild(gate[0], [] { return WriteUserRegistryText(kKey, "Theirs", "2"); });
  {
    UserRegistryWriteBatch batch;
    ASSERT_TRUE(WriteUserRegistryText(kKey, "Mine", "1"));
    // The other process blocks on the lock until the batch is written.
    ASSERT_EQ(write(gate[1], "g", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(ReadText(kKey, "Theirs"), std::nullopt);
  }
  EXPECT_EQ(WaitForChild(other), 0);
  close(gate[0]);
  close(gate[1]);
  EXPECT_EQ(ReadText(kKey, "Mine"), "1");
  EXPECT_EQ(ReadText(kKey, "Theirs"), "2");
}

TEST(UserRegistryWriteBatch, AnUnwritableStoreFailsEveryWriteAndTheCommit) {
  test::TempConfigHome home;
  // A regular file where the settings folder should be: nothing can be created.
  const std::string blocker = home.path() + "/Ruvo";
  std::ofstream(blocker) << "not a folder";
  UserRegistryWriteBatch batch;
  EXPECT_FALSE(WriteUserRegistryText(kKey, "Value", "1"));
  EXPECT_EQ(ReadText(kKey, "Value"), std::nullopt);
  EXPECT_FALSE(batch.Commit());
  // After the commit, writes go to the file one by one again, and still fail.
  EXPECT_FALSE(WriteUserRegistryText(kKey, "Value", "1"));
}

TEST(UserRegistryWriteBatch, WritesAfterCommitGoStraightToTheFile) {
  test::TempConfigHome home;
  UserRegistryWriteBatch batch;
  ASSERT_TRUE(WriteUserRegistryText(kKey, "First", "1"));
  ASSERT_TRUE(batch.Commit());
  EXPECT_NE(FileText(UserRegistryFilePath()).find("\"First\"=\"1\""), std::string::npos);
  ASSERT_TRUE(WriteUserRegistryText(kKey, "Second", "2"));
  EXPECT_NE(FileText(UserRegistryFilePath()).find("\"Second\"=\"2\""), std::string::npos);
}

}  // namespace
}  // namespace ruvo
