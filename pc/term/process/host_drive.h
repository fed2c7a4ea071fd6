// The drive of the terminal PC: a real directory (the current one, see current_directory.h).
// Entries whose names are valid DOS 8.3 names (in any case) are visible, under their
// upper-cased names; any other entry does not exist for DOS. When several real names give one
// DOS name, a listing shows them all, and every other call takes the smallest in byte order
// (the one in capitals when there is one). A file without write permission for the user is
// read-only. Writes, creation, renaming, commits (fsync) and deletion act on the directory; a
// full disk makes a short write, as on DOS. Sharing modes are kept across processes by host
// locks on the open files (flock): an opening or a creation that one of them excludes fails as
// DOS's file sharing fails it. A directory that cannot be listed fails every call in it (access
// denied). A file made or set hidden is its owner's alone (no permission for group or others).
// Neither a creation nor an opening with a sharing mode follows a symbolic link: DOS knows none,
// and through one a program could make, empty or hold a file elsewhere (access denied).
#pragma once

#include <filesystem>
#include <map>
#include <optional>

#include "pc/emulated/drive.h"

namespace pc {

class HostDrive : public Drive {
 public:
  explicit HostDrive(std::filesystem::path root);
  ~HostDrive() override;
  HostDrive(const HostDrive&) = delete;
  HostDrive& operator=(const HostDrive&) = delete;

  // The real file behind a DOS path, when there is one.
  std::optional<std::filesystem::path> RealPath(std::string_view path) const;

  // The DOS name of a real name, when it has one: "klampo.exe" -> "KLAMPO.EXE".
  static std::optional<std::string> DosNameOf(std::string_view real_name);

  DriveStatus List(std::string_view directory, std::vector<DirEntry>& entries) override;
  DriveStatus Find(std::string_view path, DirEntry& entry) override;
  DriveStatus Open(std::string_view path, Access access, Sharing sharing, FileId& id) override;
  DriveStatus Create(std::string_view path, std::uint8_t attributes, FileStamp stamp,
                     FileId& id) override;
  DriveStatus Read(FileId id, std::uint32_t position, std::span<std::uint8_t> into,
                   std::size_t& count) override;
  DriveStatus Write(FileId id, std::uint32_t position, std::span<const std::uint8_t> bytes,
                    std::size_t& count) override;
  DriveStatus SetSize(FileId id, std::uint32_t size) override;
  DriveStatus Size(FileId id, std::uint32_t& size) override;
  DriveStatus Commit(FileId id) override;
  DriveStatus Close(FileId id, std::optional<FileStamp> written) override;
  DriveStatus Delete(std::string_view path) override;
  DriveStatus Rename(std::string_view from, std::string_view to) override;
  DriveStatus SetAttributes(std::string_view path, std::uint8_t attributes) override;

 private:
  // The real path of a DOS path; for a path whose last part does not exist yet, the real
  // directory and the DOS name to give the new entry.
  DriveStatus Resolve(std::string_view path, std::filesystem::path& real) const;
  DriveStatus ResolveNew(std::string_view path, std::filesystem::path& real) const;
  DriveStatus ResolveDirectory(std::string_view directory, std::filesystem::path& real) const;
  // The real entry that a DOS name of the directory stands for, or none; a failure when the
  // directory cannot be read.
  static DriveStatus Chosen(const std::filesystem::path& directory, std::string_view dos_name,
                            bool directories_only, std::optional<std::filesystem::path>& chosen);
  int Descriptor(FileId id) const;

  std::filesystem::path root_;
  std::map<FileId, int> files_;
  FileId next_id_ = 1;
};

}  // namespace pc
