// Writing files so that a failure never loses what was there before.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace ruvo {

// The file that replacing path replaces: path itself, or, when path is a
// symbolic link of this user's to a regular file of this user's (a file
// kept in a synced folder, dotfiles kept elsewhere), the file it leads to,
// so that the link goes on leading to the new contents. Any other link (one
// that leads nowhere, to a folder or to someone else's file, or that someone
// else made) is never followed: the replacement takes its place.
std::string ReplacedFile(const std::string& path);

// Replaces the file at path (its ReplacedFile) with contents: the text goes
// into a temporary file in the same folder, is flushed to disk and then
// renamed over it, so the old file stays whole until the new one is
// complete. The new file keeps the old one's permissions; a file that did
// not exist gets 0666 less the umask, as any new file of the user's. False
// (and the old file untouched) when any step fails.
bool WriteFileReplacing(const std::string& path, std::string_view contents);

// Writes the whole of data to the descriptor fd, resuming after short
// writes and interruptions. False, with errno telling why, when a write
// fails.
bool WriteAll(int fd, std::string_view data);

// Replaces the file at path, in the same way, with a copy of the whole file
// open at the descriptor source (read from its start), for a file that
// cannot simply be renamed there (it lies on another file system). False,
// with errno telling why, when any step fails.
bool CopyFileReplacing(int source, const std::string& path);

// Renames the finished file from, open at the descriptor fd, to path (its
// ReplacedFile), replacing what is there in one step; the file takes the
// permissions of the file it replaces. False, with errno telling why (EXDEV
// for a path on another file system), when it fails; from then keeps its
// name.
bool RenameReplacing(const std::string& from, int fd, const std::string& path);

// Removes the temporary files that WriteFileReplacing made for path (in the
// folder of its ReplacedFile) and that were last changed more than maxAge
// ago: a writer killed midway leaves its temporary file behind. Only this
// user's regular files are touched. Call it while holding whatever keeps
// other writers of path out.
void RemoveStaleTemporaryFiles(const std::string& path, std::chrono::seconds maxAge);

// Appends contents to the file at path in one write, creating it (mode 0666
// less the umask) when missing. Never follows a symbolic link at path, and
// never waits on what is no regular file there (a FIFO, a device): that is
// refused. False when the file cannot be opened or the whole text cannot be
// written; reason (when given) then says why.
bool AppendToFile(const std::string& path, std::string_view contents,
                  std::string* reason = nullptr);

}  // namespace ruvo
