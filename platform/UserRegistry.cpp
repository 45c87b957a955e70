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

namespace ruvo {
namespace {

constexpr std::string_view kUserRoot = "HKEY_CURRENT_USER\\";
// A file larger than this is not a registry file of ours: it reads as empty
// and is never rewritten.
constexpr std::int64_t kLargestFile = 64 * 1024 * 1024;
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
ReadOutcome ReadFile(const std::string& path, std::string& bytes) {
  FileRead read = ReadRegularFile(path, kLargestFile);
  bytes = std::move(read.bytes);
  switch (read.status) {
    case FileRead::Status::Read:
      return ReadOutcome::Read;
    case FileRead::Status::Missing:
      return ReadOutcome::Missing;
    case FileRead::Status::Refused:
      break;
  }
  return Unreadable(path, read.reason);
}

// The file a write replaces: the store's own name, or, when that is a
// symbolic link to a regular file of this user (dotfiles kept elsewhere),
// the link's target, so that the link goes on pointing at the settings.
std::string WriteTarget(const std::string& path) {
  struct stat link;
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string target(resolved);
  std::free(resolved);
  struct stat status;
  if (stat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_uid != geteuid()) {
    return path;
  }
  return target;
}

bool Writable(const std::string& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// The store can be written when the folder of the file a write replaces
// can, and that file (if any) too.
bool StoreWritable(const std::string& path) {
  const std::string target = WriteTarget(path);
  if (!Writable(FolderOf(target))) return false;
  return access(target.c_str(), F_OK) != 0 || Writable(target);
}

bool MakeFolders(const std::string& folder) {
  struct stat status;
  if (stat(folder.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
  const size_t slash = folder.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) {
    return false;
  }
  return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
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

// Waits at most kLockWait for the exclusive lock on fd; false when another
// process holds it longer. The wait itself is a blocking flock on a helper
// thread, so that the waiter is woken the moment the holder lets go (polling
// would mostly miss the short gaps between a busy writer's writes). A wait
// given up on goes on in the background and closes fd once it has the lock;
// fd then belongs to it.
bool LockWithin(int fd) {
  struct Wait {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    bool locked = false;
  };
  auto wait = std::make_shared<Wait>();
  std::thread([wait, fd] {
    int result;
    while ((result = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    std::lock_guard lock(wait->mutex);
    if (wait->abandoned) {
      close(fd);
      return;
    }
    wait->finished = true;
    wait->locked = result == 0;
    wait->done.notify_one();
  }).detach();
  std::unique_lock lock(wait->mutex);
  if (!wait->done.wait_for(lock, kLockWait, [&] { return wait->finished; })) {
    wait->abandoned = true;
    return false;
  }
  if (!wait->locked) close(fd);
  return wait->locked;
}

// Takes the exclusive lock on the lock file beside path; -1 when it cannot,
// or when another process holds it longer than kLockWait. Holding it, the
// temporary files that dead writers left are removed.
int LockStore(const std::string& path) {
  if (!MakeFolders(FolderOf(path))) return -1;
  const int fd = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  // Mostly free: then no thread is needed.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 && !LockWithin(fd)) return -1;
  RemoveStaleTemporaryFiles(WriteTarget(path), kStaleTemporaryAge);
  return fd;
}

// The open write batch of this process: the locked file's tree in memory.
struct OpenBatch {
  int depth = 0;        // batches open, the outermost and those that joined it
  bool active = false;  // the outermost has not committed yet
  bool stored = true;   // what the last commit gave
  std::string path;
  int lockFd = -1;
  bool usable = false;  // the store is writable and its file was read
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

std::optional<RegistryValue> ReadUserRegistryValue(std::string_view keyPath, std::string_view name,
                                                   KeyAccess access) {
  const std::string path = UserRegistryFilePath();
  if (BatchOpenFor(path)) {
    const OpenBatch& batch = Batch();
    if (!batch.usable) return std::nullopt;
    return batch.document.Find(FullKey(keyPath), name);
  }
  std::string bytes;
  if (ReadFile(path, bytes) != ReadOutcome::Read) return std::nullopt;
  std::optional<RegistryValue> value;
  {
    ParsedFile& parsed = LastParsed();
    std::lock_guard lock(parsed.mutex);
    if (!parsed.valid || parsed.path != path || parsed.bytes != bytes) {
      parsed.document = RegistryDocument::Parse(bytes);
      parsed.path = path;
      parsed.bytes = std::move(bytes);
      parsed.valid = true;
    }
    value = parsed.document.Find(FullKey(keyPath), name);
  }
  if (value && access == KeyAccess::ReadWrite && !StoreWritable(path)) return std::nullopt;
  return value;
}

bool WriteUserRegistryText(std::string_view keyPath, std::string_view name, std::string_view text) {
  const std::string path = UserRegistryFilePath();
  if (BatchOpenFor(path)) {
    OpenBatch& batch = Batch();
    if (!batch.usable) return false;
    batch.document.SetText(FullKey(keyPath), name, text);
    return true;
  }
  FileHandle lock(LockStore(path));
  if (lock.get() < 0) return false;
  if (!StoreWritable(path)) return false;
  std::string bytes;
  const ReadOutcome outcome = ReadFile(path, bytes);
  if (outcome == ReadOutcome::Failed) return false;  // never overwrite what we cannot read
  RegistryDocument document = RegistryDocument::Parse(bytes);
  document.SetText(FullKey(keyPath), name, text);
  const std::string updated = document.Serialize();
  if (outcome == ReadOutcome::Read && updated == bytes) return true;
  // The new file is synced before it replaces the old one, so after a crash
  // the name holds one of the two whole files.
  // The lock is released when the lock file closes, on return.
  return WriteFileReplacing(WriteTarget(path), updated);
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
  if (batch.lockFd < 0 || !StoreWritable(batch.path)) return;
  const ReadOutcome outcome = ReadFile(batch.path, batch.originalBytes);
  if (outcome == ReadOutcome::Failed) return;  // never overwrite what we cannot read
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
      stored = WriteFileReplacing(WriteTarget(batch.path), updated);
    }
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
