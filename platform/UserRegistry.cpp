#include "platform/UserRegistry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "platform/FileReading.h"
#include "platform/ProgramPaths.h"
#include "platform/SafeFile.h"
#include "platform/UserFolders.h"

namespace ruvo {
namespace {

constexpr std::string_view kUserRoot = "HKEY_CURRENT_USER\\";
// How long a write waits for another process to let go of the lock (a
// stopped process, a stalled disk, a network home) before it fails as a
// write to a read-only store would.
constexpr std::chrono::milliseconds kLockWait{1500};
// A temporary file of the safe writer older than this was left by a writer
// that died: no live writer keeps one that long, and none writes without the
// lock.
constexpr std::chrono::seconds kStaleTemporaryAge{60};

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

std::string FullKey(std::string_view keyPath) {
  std::string key(kUserRoot);
  key += keyPath;
  return key;
}

// A file descriptor closed when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Why the last failed write of this thread failed.
thread_local RegistryWriteFailure lastWriteFailure;

// Records why a write fails; returns false for the write to return.
bool WriteFails(RegistryWriteFailure::Cause cause, std::string detail = {}) {
  lastWriteFailure = RegistryWriteFailure{cause, 0, std::move(detail)};
  return false;
}

// A failed step of a write, with the system's reason that errno holds.
bool WriteFailsWithErrno() {
  lastWriteFailure = RegistryWriteFailure{RegistryWriteFailure::Cause::System, errno, {}};
  return false;
}

enum class ReadOutcome { Read, Missing, Failed };

// Says on stderr, once per file and reason, that the settings file cannot be
// read: the values then read as missing and the file is never rewritten, so
// the user must learn why from somewhere on every road.
ReadOutcome Unreadable(const std::string& path, const std::string& reason) {
  static std::mutex mutex;
  static std::set<std::string> said;
  std::lock_guard lock(mutex);
  if (said.insert(path + '\n' + reason).second) {
    std::fprintf(stderr, "zarurovev: the settings file %s cannot be read: %s\n", path.c_str(),
                 reason.c_str());
  }
  return ReadOutcome::Failed;
}

// The whole file into bytes; Missing when there is no file (or no folder).
// For Failed, reason (when given) says why.
ReadOutcome ReadFile(const std::string& path, std::string& bytes, std::string* reason = nullptr) {
  FileRead read = ReadRegularFile(path, kLargestUserRegistryFile);
  bytes = std::move(read.bytes);
  switch (read.status) {
    case FileRead::Status::Read:
      return ReadOutcome::Read;
    case FileRead::Status::Missing:
      return ReadOutcome::Missing;
    case FileRead::Status::Refused:
      break;
  }
  if (reason) *reason = read.reason;
  return Unreadable(path, read.reason);
}

// The file as a write finds it. A file that cannot be read fails the write,
// which never replaces what it could not read.
ReadOutcome ReadFileToWrite(const std::string& path, std::string& bytes) {
  std::string reason;
  const ReadOutcome outcome = ReadFile(path, bytes, &reason);
  if (outcome == ReadOutcome::Failed) {
    WriteFails(RegistryWriteFailure::Cause::Refused, "The file cannot be read: " + reason + ".");
  }
  return outcome;
}

bool Writable(const std::string& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// The store can be written when the folder of the file a write replaces
// can, and that file (if any) too.
bool StoreWritable(const std::string& path) {
  const std::string target = ReplacedFile(path);
  if (!Writable(FolderOf(target))) return WriteFailsWithErrno();
  if (access(target.c_str(), F_OK) == 0 && !Writable(target)) return WriteFailsWithErrno();
  return true;
}

// The last file read, parsed: a read compares the file's bytes with these
// and parses only when they differ.
struct ParsedFile {
  std::mutex mutex;
  std::string path;
  std::string bytes;
  RegistryDocument document;
  bool valid = false;
};

ParsedFile& LastParsed() {
  static ParsedFile parsed;
  return parsed;
}

// The lock file that a write of this process gave up waiting for, while the
// wait left behind has not had it yet: "" when there is none. Writes do not
// wait for it again. Never destroyed, since a wait left behind may end
// after the program's end has begun.
struct HeldLock {
  std::mutex mutex;
  std::string lockPath;
};

HeldLock& GivenUpLock() {
  static HeldLock* held = new HeldLock;
  return *held;
}

bool LockGivenUpOn(const std::string& lockPath) {
  HeldLock& held = GivenUpLock();
  std::lock_guard lock(held.mutex);
  return held.lockPath == lockPath;
}

void SetLockGivenUpOn(const std::string& lockPath) {
  HeldLock& held = GivenUpLock();
  std::lock_guard lock(held.mutex);
  held.lockPath = lockPath;
}

void ForgetLockGivenUpOn(const std::string& lockPath) {
  HeldLock& held = GivenUpLock();
  std::lock_guard lock(held.mutex);
  if (held.lockPath == lockPath) held.lockPath.clear();
}

// Waits at most kLockWait for the exclusive lock on fd; false when another
// process holds it longer. The wait itself is a blocking flock on a helper
// thread, so that the waiter is woken the moment the holder lets go (polling
// would mostly miss the short gaps between a busy writer's writes). A wait
// given up on goes on in the background and closes fd once it has the lock,
// which tells that the holder has let go; fd then belongs to it.
bool LockWithin(int fd, const std::string& lockPath) {
  struct Wait {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    bool locked = false;
    int error = 0;
  };
  auto wait = std::make_shared<Wait>();
  std::thread([wait, fd, lockPath] {
    int result;
    while ((result = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    const int error = errno;
    std::unique_lock lock(wait->mutex);
    if (wait->abandoned) {
      lock.unlock();
      // Forgotten before it lets go: a write that finds the lock held by
      // this wait then waits the moment it takes, instead of failing.
      ForgetLockGivenUpOn(lockPath);
      close(fd);
      return;
    }
    wait->finished = true;
    wait->locked = result == 0;
    wait->error = error;
    wait->done.notify_one();
  }).detach();
  std::unique_lock lock(wait->mutex);
  if (!wait->done.wait_for(lock, kLockWait, [&] { return wait->finished; })) {
    wait->abandoned = true;
    SetLockGivenUpOn(lockPath);
    return WriteFails(RegistryWriteFailure::Cause::LockHeld, lockPath);
  }
  if (wait->locked) return true;
  close(fd);
  errno = wait->error;
  return WriteFailsWithErrno();
}

// Takes the exclusive lock on the lock file beside path; -1 when it cannot,
// or when another process holds it longer than kLockWait. While a lock that
// a write gave up on stays held, it is only tried, without waiting. Holding
// it, the temporary files that dead writers left are removed.
int LockStore(const std::string& path) {
  if (!MakeFolders(FolderOf(path), 0700)) return WriteFailsWithErrno(), -1;
  const std::string lockPath = path + ".lock";
  // Something other than a regular file there never makes the open wait;
  // it is refused.
  const OpenedFile opened = OpenRegularFile(lockPath, O_RDWR | O_CREAT, 0600);
  const int fd = opened.fd;
  if (fd < 0 && opened.error != 0 && opened.error != EISDIR) return WriteFailsWithErrno(), -1;
  if (fd < 0) {
    WriteFails(RegistryWriteFailure::Cause::Refused,
               "The lock file " + lockPath + " is not a regular file.");
    return -1;
  }
  // Mostly free: then no thread is needed.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    ForgetLockGivenUpOn(lockPath);
  } else if (errno != EWOULDBLOCK) {
    WriteFailsWithErrno();
    close(fd);
    return -1;
  } else if (LockGivenUpOn(lockPath)) {
    close(fd);
    WriteFails(RegistryWriteFailure::Cause::LockHeld, lockPath);
    return -1;
  } else if (!LockWithin(fd, lockPath)) {
    return -1;
  }
  RemoveStaleTemporaryFiles(path, kStaleTemporaryAge);
  return fd;
}

// Replaces the file with its updated text, unless that is more than a read
// takes.
bool ReplaceStoreFile(const std::string& path, const std::string& updated) {
  if (static_cast<std::int64_t>(updated.size()) > kLargestUserRegistryFile) {
    return WriteFails(RegistryWriteFailure::Cause::TooLarge);
  }
  // The new file is synced before it replaces the old one, so after a crash
  // the name holds one of the two whole files.
  return WriteFileReplacing(path, updated) || WriteFailsWithErrno();
}

// The open write batch of this process: the locked file's tree in memory.
struct OpenBatch {
  int depth = 0;        // batches open, the outermost and those that joined it
  bool active = false;  // the outermost has not committed yet
  bool stored = true;   // what the last commit gave
  std::string path;
  int lockFd = -1;
  bool usable = false;           // the store is writable and its file was read
  RegistryWriteFailure failure;  // when not usable: why
  bool fileExisted = false;
  std::string originalBytes;
  RegistryDocument document;
};

OpenBatch& Batch() {
  static OpenBatch batch;
  return batch;
}

bool BatchOpenFor(const std::string& path) {
  const OpenBatch& batch = Batch();
  return batch.active && batch.path == path;
}

}  // namespace

std::string UserRegistryFilePath() {
  std::string base;
  // The base folder must be absolute; a relative one is ignored.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* user = getpwuid(getuid());
      home = user ? user->pw_dir : "/";
    }
    base = JoinPath(home, ".config");
  }
  return JoinPath(JoinPath(base, "Ruvo"), "registry.reg");
}

RegistryWriteFailure LastUserRegistryWriteFailure() { return lastWriteFailure; }

std::optional<RegistryValue> ReadUserRegistryValue(std::string_view keyPath,
                                                   std::string_view name) {
  const std::string path = UserRegistryFilePath();
  if (BatchOpenFor(path)) {
    const OpenBatch& batch = Batch();
    if (!batch.usable) return std::nullopt;
    return batch.document.Find(FullKey(keyPath), name);
  }
  std::string bytes;
  if (ReadFile(path, bytes) != ReadOutcome::Read) return std::nullopt;
  ParsedFile& parsed = LastParsed();
  std::lock_guard lock(parsed.mutex);
  if (!parsed.valid || parsed.path != path || parsed.bytes != bytes) {
    parsed.document = RegistryDocument::Parse(bytes);
    parsed.path = path;
    parsed.bytes = std::move(bytes);
    parsed.valid = true;
  }
  return parsed.document.Find(FullKey(keyPath), name);
}

bool WriteUserRegistryText(std::string_view keyPath, std::string_view name, std::string_view text) {
  const std::string path = UserRegistryFilePath();
  if (BatchOpenFor(path)) {
    OpenBatch& batch = Batch();
    if (!batch.usable) {
      lastWriteFailure = batch.failure;
      return false;
    }
    batch.document.SetText(FullKey(keyPath), name, text);
    return true;
  }
  FileHandle lock(LockStore(path));
  if (lock.get() < 0) return false;
  if (!StoreWritable(path)) return false;
  std::string bytes;
  const ReadOutcome outcome = ReadFileToWrite(path, bytes);
  if (outcome == ReadOutcome::Failed) return false;
  RegistryDocument document = RegistryDocument::Parse(bytes);
  document.SetText(FullKey(keyPath), name, text);
  const std::string updated = document.Serialize();
  if (outcome == ReadOutcome::Read && updated == bytes) return true;
  // The lock is released when the lock file closes, on return.
  return ReplaceStoreFile(path, updated);
}

UserRegistryWriteBatch::UserRegistryWriteBatch() {
  OpenBatch& batch = Batch();
  outermost_ = batch.depth == 0;
  ++batch.depth;
  if (!outermost_) return;
  batch.active = true;
  batch.usable = false;
  batch.path = UserRegistryFilePath();
  batch.lockFd = LockStore(batch.path);
  const ReadOutcome outcome = batch.lockFd < 0 || !StoreWritable(batch.path)
                                  ? ReadOutcome::Failed
                                  : ReadFileToWrite(batch.path, batch.originalBytes);
  if (outcome == ReadOutcome::Failed) {
    batch.failure = lastWriteFailure;
    return;
  }
  batch.fileExisted = outcome == ReadOutcome::Read;
  batch.document = RegistryDocument::Parse(batch.originalBytes);
  batch.usable = true;
}

UserRegistryWriteBatch::~UserRegistryWriteBatch() {
  if (outermost_) Commit();
  --Batch().depth;
}

bool UserRegistryWriteBatch::Commit() {
  OpenBatch& batch = Batch();
  if (!outermost_ || !batch.active) return batch.stored;
  bool stored = batch.usable;
  if (stored) {
    const std::string updated = batch.document.Serialize();
    if (!batch.fileExisted || updated != batch.originalBytes) {
      stored = ReplaceStoreFile(batch.path, updated);
    }
  } else {
    lastWriteFailure = batch.failure;
  }
  if (batch.lockFd >= 0) close(batch.lockFd);
  batch.lockFd = -1;
  batch.active = false;
  batch.stored = stored;
  batch.path.clear();
  batch.originalBytes.clear();
  batch.document = RegistryDocument();
  return stored;
}

}  // namespace ruvo
