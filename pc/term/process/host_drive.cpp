#include "pc/term/process/host_drive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "pc/dos_types.h"
#include "pc/emulated/dos_name.h"

namespace pc {
namespace fs = std::filesystem;
namespace {

DriveStatus FromErrno(int error) {
  switch (error) {
    case ENOENT:
      return DriveStatus::Error(dos_error::kFileNotFound);
    case ENOTDIR:
      return DriveStatus::Error(dos_error::kPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP:  // a link where DOS takes none (host_drive.h)
    case EISDIR:
    case EEXIST:
    case ETXTBSY:
    // Outside a write (where it is a short write), no room is a full directory to DOS.
    case ENOSPC:
    case EDQUOT:
      return DriveStatus::Error(dos_error::kAccessDenied);
    case EMFILE:
    case ENFILE:
      return DriveStatus::Error(dos_error::kTooManyOpenFiles);
    default:
      return DriveStatus::Critical(critical_error::kGeneralFailure);
  }
}

// A sharing mode becomes a lock of the host on the open file description, which other
// processes (and other openings of this one) meet as DOS's file sharing meets them: an
// exclusive lock for an opening that denies what another could do along with it, a shared one
// for a reader that only denies writing.
int HostLockFor(Access access, Sharing sharing) {
  switch (sharing) {
    case Sharing::kDenyAll:
    case Sharing::kDenyRead:
      return LOCK_EX;
    case Sharing::kDenyWrite:
      return access == Access::kRead ? LOCK_SH : LOCK_EX;
    case Sharing::kCompatibility:
    case Sharing::kDenyNone:
      return 0;
  }
  return 0;
}

DriveStatus SharingViolation() {
  return DriveStatus::Error(dos_error::kAccessDenied, dos_error::kSharingViolation);
}

// Whether the descriptor's file is free of every lock that a sharing mode took, checked
// without keeping a lock.
bool FreeOfSharingLocks(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  ::flock(fd, LOCK_UN);
  return true;
}

FileStamp StampOf(const struct stat& info) {
  std::time_t when = info.st_mtime;
  std::tm local{};
  localtime_r(&when, &local);
  FileStamp stamp;
  int year = std::max(local.tm_year + 1900, 1980) - 1980;
  stamp.date = static_cast<std::uint16_t>(year << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  stamp.time =
      static_cast<std::uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  return stamp;
}

std::optional<DirEntry> EntryOf(const fs::path& real, const std::string& dos_name) {
  struct stat info {};
  if (::stat(real.c_str(), &info) != 0) return std::nullopt;
  DirEntry entry;
  entry.name = dos_name;
  entry.stamp = StampOf(info);
  if (S_ISDIR(info.st_mode)) {
    entry.attributes = attr::kDirectory;
  } else if (S_ISREG(info.st_mode)) {
    entry.attributes = attr::kArchive;
    entry.size = static_cast<std::uint32_t>(std::min<off_t>(info.st_size, 0xFFFFFFFF));
  } else {
    return std::nullopt;  // devices, sockets and the like are not files for DOS
  }
  // Without the owner's write bit (as "chmod -w" leaves it) or not writable for us.
  if ((info.st_mode & S_IWUSR) == 0 || (::access(real.c_str(), W_OK) != 0 && errno == EACCES)) {
    entry.attributes |= attr::kReadOnly;
  }
  return entry;
}

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    std::size_t cut = path.find('\\');
    parts.emplace_back(path.substr(0, cut));
    if (cut == std::string_view::npos) break;
    path.remove_prefix(cut + 1);
  }
  return parts;
}

}  // namespace

HostDrive::HostDrive(fs::path root) : root_(std::move(root)) {}

HostDrive::~HostDrive() {
  for (const auto& [id, fd] : files_) ::close(fd);
}

std::optional<std::string> HostDrive::DosNameOf(std::string_view real_name) {
  if (real_name.find_first_of("?* ") != std::string_view::npos) return std::nullopt;
  std::optional<DirectoryName> name = ToDirectoryName(real_name);
  if (!name) return std::nullopt;
  std::string dos = ToDisplayName(*name);
  if (dos == "." || dos == "..") return std::nullopt;
  // Only a name that fits 8.3 as it stands: nothing may have been cut off.
  if (dos.size() != real_name.size()) return std::nullopt;
  for (std::size_t i = 0; i < dos.size(); ++i) {
    char c = real_name[i];
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper != dos[i]) return std::nullopt;
  }
  return dos;
}

// Several real names can stand for one DOS name ("password.scr", "PASSWORD.SCR"). Whatever the
// directory's order, the same one is taken: the smallest in byte order, which puts the name
// written in capitals first. A directory that cannot be read (one that may be entered but not
// listed) is a failure, never a name that is not there.
DriveStatus HostDrive::Chosen(const fs::path& directory, std::string_view dos_name,
                              bool directories_only, std::optional<fs::path>& chosen) {
  chosen.reset();
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    std::optional<std::string> dos = DosNameOf(it->path().filename().string());
    if (!dos || *dos != dos_name) continue;
    // An entry whose kind cannot be had (a dangling link) is no directory; the listing goes on.
    std::error_code kind_error;
    if (directories_only && !it->is_directory(kind_error)) continue;
    if (!chosen || it->path().filename() < chosen->filename()) chosen = it->path();
  }
  if (error) return FromErrno(error.value());
  return DriveStatus::Ok();
}

DriveStatus HostDrive::ResolveDirectory(std::string_view directory, fs::path& real) const {
  real = root_;
  for (const std::string& part : Components(directory)) {
    std::optional<fs::path> found;
    const DriveStatus status = Chosen(real, part, true, found);
    if (!status.ok()) return status;
    if (!found) return DriveStatus::Error(dos_error::kPathNotFound);
    real = *found;
  }
  return DriveStatus::Ok();
}

DriveStatus HostDrive::Resolve(std::string_view path, fs::path& real) const {
  fs::path parent;
  DriveStatus status = ResolveDirectory(KeyDirectory(path), parent);
  if (!status.ok()) return status;
  std::optional<fs::path> found;
  status = Chosen(parent, KeyLeaf(path), false, found);
  if (!status.ok()) return status;
  if (!found) return DriveStatus::Error(dos_error::kFileNotFound);
  real = *found;
  return DriveStatus::Ok();
}

DriveStatus HostDrive::ResolveNew(std::string_view path, fs::path& real) const {
  DriveStatus existing = Resolve(path, real);
  if (existing.ok() || existing.error != dos_error::kFileNotFound) return existing;
  fs::path parent;
  DriveStatus status = ResolveDirectory(KeyDirectory(path), parent);
  if (!status.ok()) return status;
  real = parent / std::string(KeyLeaf(path));
  return DriveStatus::Ok();
}

std::optional<fs::path> HostDrive::RealPath(std::string_view path) const {
  fs::path real;
  if (!Resolve(path, real).ok()) return std::nullopt;
  return real;
}

int HostDrive::Descriptor(FileId id) const {
  auto it = files_.find(id);
  return it == files_.end() ? -1 : it->second;
}

DriveStatus HostDrive::List(std::string_view directory, std::vector<DirEntry>& entries) {
  fs::path real;
  DriveStatus status = ResolveDirectory(directory, real);
  if (!status.ok()) return status;
  std::error_code error;
  std::vector<fs::path> names;
  for (fs::directory_iterator it(real, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path());
  }
  if (error) return FromErrno(error.value());
  // A stable order from one listing to the next; of several real names for one DOS name, the
  // one that the other calls take comes first.
  std::sort(names.begin(), names.end());
  for (const fs::path& name : names) {
    std::optional<std::string> dos = DosNameOf(name.filename().string());
    if (!dos) continue;
    if (std::optional<DirEntry> entry = EntryOf(name, *dos)) entries.push_back(*entry);
  }
  return DriveStatus::Ok();
}

DriveStatus HostDrive::Find(std::string_view path, DirEntry& entry) {
  fs::path real;
  DriveStatus status = Resolve(path, real);
  if (!status.ok()) return status;
  std::optional<DirEntry> found = EntryOf(real, std::string(KeyLeaf(path)));
  if (!found) return DriveStatus::Error(dos_error::kFileNotFound);
  entry = *found;
  return DriveStatus::Ok();
}

DriveStatus HostDrive::Open(std::string_view path, Access access, Sharing sharing, FileId& id) {
  fs::path real;
  DriveStatus status = Resolve(path, real);
  if (!status.ok()) return status;
  int flags = access == Access::kRead ? O_RDONLY : access == Access::kWrite ? O_WRONLY : O_RDWR;
  // An opening that shuts others out holds the file it names, never one that a link there
  // points at (a lock file of TALVSET's that another user made a link).
  if (sharing != Sharing::kCompatibility) flags |= O_NOFOLLOW;
  int fd = ::open(real.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  if (const int lock = HostLockFor(access, sharing); lock != 0) {
    int locked = 0;
    do {
      locked = ::flock(fd, lock | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      const int error = errno;
      ::close(fd);
      return error == EWOULDBLOCK ? SharingViolation() : FromErrno(error);
    }
  }
  id = next_id_++;
  files_[id] = fd;
  return DriveStatus::Ok();
}

DriveStatus HostDrive::Create(std::string_view path, std::uint8_t attributes, FileStamp stamp,
                              FileId& id) {
  (void)stamp;  // the host stamps the file itself
  fs::path real;
  DriveStatus status = ResolveNew(path, real);
  if (!status.ok()) return status;
  // Emptied only once no opening with a sharing mode holds it, as DOS refuses that.
  // A link found under the name is not followed: it would make (or empty) the file it points
  // at, wherever that is. A hidden file is its owner's alone, one made before included.
  const bool hidden = (attributes & attr::kHidden) != 0;
  int fd = ::open(real.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, hidden ? 0600 : 0666);
  if (fd < 0) return FromErrno(errno);
  struct stat made {};
  if (hidden && ::fstat(fd, &made) == 0) ::fchmod(fd, made.st_mode & S_IRWXU);
  if (!FreeOfSharingLocks(fd)) {
    ::close(fd);
    return SharingViolation();
  }
  if (::ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    return FromErrno(error);
  }
  // A file created read-only is still written through this handle.
  if (attributes & attr::kReadOnly) ::fchmod(fd, 0444);
  id = next_id_++;
  files_[id] = fd;
  return DriveStatus::Ok();
}

DriveStatus HostDrive::Read(FileId id, std::uint32_t position, std::span<std::uint8_t> into,
                            std::size_t& count) {
  int fd = Descriptor(id);
  if (fd < 0) return DriveStatus::Error(dos_error::kInvalidHandle);
  ssize_t got = ::pread(fd, into.data(), into.size(), position);
  if (got < 0) return FromErrno(errno);
  count = static_cast<std::size_t>(got);
  return DriveStatus::Ok();
}

DriveStatus HostDrive::Write(FileId id, std::uint32_t position, std::span<const std::uint8_t> bytes,
                             std::size_t& count) {
  int fd = Descriptor(id);
  if (fd < 0) return DriveStatus::Error(dos_error::kInvalidHandle);
  count = 0;
  while (count < bytes.size()) {
    const ssize_t put = ::pwrite(fd, bytes.data() + count, bytes.size() - count,
                                 static_cast<off_t>(position) + static_cast<off_t>(count));
    if (put >= 0) {
      count += static_cast<std::size_t>(put);
      continue;
    }
    if (errno == EINTR) continue;
    // A full disk (or a file size limit) is a short write, as DOS reports it: the program
    // sees fewer bytes written than it asked for.
    if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) break;
    return FromErrno(errno);
  }
  return DriveStatus::Ok();
}

DriveStatus HostDrive::SetSize(FileId id, std::uint32_t size) {
  int fd = Descriptor(id);
  if (fd < 0) return DriveStatus::Error(dos_error::kInvalidHandle);
  if (::ftruncate(fd, size) != 0) return FromErrno(errno);
  return DriveStatus::Ok();
}

DriveStatus HostDrive::Size(FileId id, std::uint32_t& size) {
  int fd = Descriptor(id);
  if (fd < 0) return DriveStatus::Error(dos_error::kInvalidHandle);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return FromErrno(errno);
  size = static_cast<std::uint32_t>(std::min<off_t>(info.st_size, 0xFFFFFFFF));
  return DriveStatus::Ok();
}

DriveStatus HostDrive::Commit(FileId id) {
  int fd = Descriptor(id);
  if (fd < 0) return DriveStatus::Error(dos_error::kInvalidHandle);
  if (::fsync(fd) != 0) return FromErrno(errno);
  return DriveStatus::Ok();
}

DriveStatus HostDrive::Close(FileId id, std::optional<FileStamp> written) {
  (void)written;
  auto it = files_.find(id);
  if (it == files_.end()) return DriveStatus::Error(dos_error::kInvalidHandle);
  int fd = it->second;
  files_.erase(it);
  if (::close(fd) != 0) return FromErrno(errno);
  return DriveStatus::Ok();
}

DriveStatus HostDrive::Delete(std::string_view path) {
  fs::path real;
  DriveStatus status = Resolve(path, real);
  if (!status.ok()) return status;
  if (::unlink(real.c_str()) != 0) return FromErrno(errno);
  return DriveStatus::Ok();
}

DriveStatus HostDrive::Rename(std::string_view from, std::string_view to) {
  fs::path source;
  DriveStatus status = Resolve(from, source);
  if (!status.ok()) return status;
  fs::path target;
  status = ResolveNew(to, target);
  if (!status.ok()) return status;
  // Never over an existing entry, whatever its name: DOS refuses that.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    return FromErrno(errno);
  }
  return DriveStatus::Ok();
}

DriveStatus HostDrive::SetAttributes(std::string_view path, std::uint8_t attributes) {
  fs::path real;
  DriveStatus status = Resolve(path, real);
  if (!status.ok()) return status;
  struct stat info {};
  if (::stat(real.c_str(), &info) != 0) return FromErrno(errno);
  mode_t mode = info.st_mode & 07777;
  if (attributes & attr::kReadOnly) {
    mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
  } else {
    mode |= S_IWUSR;
  }
  if (attributes & attr::kHidden) mode &= static_cast<mode_t>(~(S_IRWXG | S_IRWXO));
  if (::chmod(real.c_str(), mode) != 0) return FromErrno(errno);
  return DriveStatus::Ok();
}

}  // namespace pc
