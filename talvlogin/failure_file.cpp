/*
 * Performs a read, change and write of one account's count as a single step among parallel logins.
 * Update checks the name and the directories, takes an exclusive lock on the directory, and only
 * then reads the file, calls change and hands the new text to WriteWhole. The helpers return an
 * error text, or nothing on success, and Update passes the first error on. The lock lasts until
 * the directory's descriptor closes on return.
 */
#include "talvlogin/failure_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "talvlogin/trusted_path.h"

namespace login {
namespace {

// Closes the descriptor at the end of the scope.
struct Descriptor {
  // Negative after a failed open, in which case there is nothing to close.
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// Reads errno, so it has to be called right after the call that failed.
std::string Failed(const std::filesystem::path& path, const char* what) {
  return path.string() + ": " + what + ": " + std::strerror(errno);
}

// Works down from the root, so for /a/b/c it tries /a, /a/b and /a/b/c. A part that exists is left
// as it is, and missing parents are made owner-only too.
std::optional<std::string> MakeDirectory(const std::filesystem::path& directory) {
  std::filesystem::path at = directory.root_path();
  for (const std::filesystem::path& part : directory.relative_path()) {
    if (part.empty()) continue;
    at /= part;
    if (mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) return Failed(at, "cannot be made");
  }
  return std::nullopt;
}

std::optional<std::string> ReadAll(int fd, const std::filesystem::path& file, std::string& text) {
  char buffer[256];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return std::nullopt;
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failed(file, "cannot be read");
    }
    text.append(buffer, static_cast<std::size_t>(got));
    // Checked after each piece, so a wrong or endless file is given up soon after 4096 bytes
    // instead of filling memory.
    if (text.size() > 4096) return file.string() + " is not a failure count";
  }
}

// The caller must hold the directory's lock: the ".new" name is fixed, and two writers would
// overwrite each other's text. A leftover from an interrupted run is truncated and used again.
std::optional<std::string> WriteWhole(const std::filesystem::path& file, int directory,
                                      const std::string& text) {
  const std::filesystem::path next = file.string() + ".new";
  Descriptor out{open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600)};
  if (out.fd < 0) return Failed(next, "cannot be written");
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(out.fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return Failed(next, "cannot be written");
    done += static_cast<std::size_t>(wrote);
  }
  // The data must reach the disk before the rename, or a crash could leave the account's name on
  // an empty or partial file. The later fsync of the directory makes the rename itself last.
  if (fsync(out.fd) != 0) return Failed(next, "cannot be written");
  if (rename(next.c_str(), file.c_str()) != 0) return Failed(file, "cannot be replaced");
  if (fsync(directory) != 0) return Failed(file, "cannot be written");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FailureFile::Update(
    const std::function<void(FailureCount&)>& change) const {
  // Keeps the name to one entry inside the directory: a slash could lead elsewhere, and the
  // leading dot rules out "." and "..".
  if (account_.empty() || account_.find('/') != std::string::npos || account_.front() == '.') {
    return "the account's name \"" + account_ + "\" cannot name its failure count";
  }
  if (!directory_.is_absolute()) return directory_.string() + " is not an absolute path";
  // In a directory that others may write (even a sticky one, such as /tmp) another user could
  // make it first, and so refuse every login of the account.
  const std::filesystem::path parent = directory_.lexically_normal().parent_path();
  struct stat above {};
  // lstat does not follow links, and on Linux a symbolic link shows all permission bits, so a
  // linked parent is refused too. A parent that does not exist yet passes, as MakeDirectory makes
  // it owner-only.
  if (lstat(parent.c_str(), &above) == 0 && (above.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return parent.string() + " can be written by others: the count's directory must not be in it";
  }
  if (auto error = MakeDirectory(directory_)) return error;
  std::string why;
  if (!ChangeableOnlyBy(directory_, uid_, why)) return why;
  Descriptor directory{open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.fd < 0) return Failed(directory_, "cannot be opened");
  // The directory is locked rather than the count's file, because each write renames a new file
  // into place, and a lock on the old one would not hold back a login that opens the new. Reading
  // before the lock would let two logins start from the same count and lose one wrong password.
  while (flock(directory.fd, LOCK_EX) != 0) {
    if (errno != EINTR) return Failed(directory_, "cannot be locked");
  }
  const std::filesystem::path file = File();
  std::string text;
  Descriptor in{open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  // A missing file is no error: text stays empty, which parses as a count of no failures.
  if (in.fd < 0 && errno != ENOENT) return Failed(file, "cannot be opened");
  if (in.fd >= 0) {
    struct stat status {};
    if (fstat(in.fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        (status.st_uid != 0 && status.st_uid != uid_)) {
      return file.string() + " is not a failure count of this account's";
    }
    if (auto error = ReadAll(in.fd, file, text)) return error;
  }
  std::optional<FailureCount> count = ParseFailureCount(text);
  // A damaged file is reported and not taken as zero, which would give fresh tries.
  if (!count) return file.string() + " is not a failure count (remove it to start anew)";
  const FailureCount before = *count;
  // Runs under the lock, so it should be brief. Calling Update for the same directory from inside
  // it would wait forever, as flock sees the second open as another holder.
  change(*count);
  if (*count == before) return std::nullopt;
  return WriteWhole(file, directory.fd, FormatFailureCount(*count));
}

}  // namespace login
