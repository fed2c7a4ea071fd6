// The disk behind DOS: one drive (C:) whose entries DOS knows by their full path in directory
// form ("DIR\NAME.EXT", "" for the root). DOS does the name parsing, the matching and the
// checks that follow from an entry's attributes; a drive keeps the entries and the bytes and
// reports what only it can know (a file in use, a locked region, a disk that fails).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Outcome of a drive operation: success, a DOS error code (with the extended error when it
// says more than the code, e.g. 32 behind 5), or a critical error that DOS raises through
// vector 24h.
struct DriveStatus {
  std::uint16_t error = 0;
  std::uint16_t extended = 0;  // 0: the same as error
  std::optional<std::uint8_t> critical;

  static DriveStatus Ok() { return {}; }
  static DriveStatus Error(std::uint16_t code, std::uint16_t extended_code = 0) {
    return DriveStatus{code, extended_code, std::nullopt};
  }
  static DriveStatus Critical(std::uint8_t code, std::uint16_t extended_code = 0) {
    return DriveStatus{0, extended_code, code};
  }
  bool ok() const { return error == 0 && !critical; }
};

// DOS's packed time (hours << 11 | minutes << 5 | seconds / 2) and date
// ((year - 1980) << 9 | month << 5 | day).
struct FileStamp {
  std::uint16_t time = 0;
  std::uint16_t date = (0 << 9) | (1 << 5) | 1;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct DirEntry {
  std::string name;  // "NAME.EXT" as DOS shows it; an 11-character label for a volume label
  std::uint8_t attributes = 0;
  std::uint32_t size = 0;
  FileStamp stamp;
};

enum class Access { kRead, kWrite, kReadWrite };

// What an opening keeps other openings of the file from doing while it is open (function 3Dh,
// bits 4-6 of AL); compatibility mode is that of DOS 2 and of function 3Ch.
enum class Sharing { kCompatibility, kDenyAll, kDenyWrite, kDenyRead, kDenyNone };

using FileId = std::uint32_t;

// One DOS call as DOS starts it, for a drive that keeps a log or injects faults.
struct DosCall {
  std::uint8_t function = 0;
  std::string_view name;                // path as the program gave it, or of the handle's file
  std::optional<std::uint16_t> handle;  // for the handle functions
};

class Drive {
 public:
  virtual ~Drive() = default;

  // Every DOS call starts here, once per attempt (a retried call comes again with attempt 1,
  // 2, ...). A status other than Ok is the call's outcome without anything done.
  virtual DriveStatus BeginCall(const DosCall& call, int attempt) {
    (void)call;
    (void)attempt;
    return DriveStatus::Ok();
  }

  // Entries of a directory ("" the root); error 3 when there is no such directory.
  virtual DriveStatus List(std::string_view directory, std::vector<DirEntry>& entries) = 0;
  // One entry by full path: error 3 (directory missing) or 2 (entry missing).
  virtual DriveStatus Find(std::string_view path, DirEntry& entry) = 0;

  // The entry exists, is a file and allows the access (DOS has checked that). An opening that
  // the sharing modes of the file's other openings (of this program or another) exclude
  // fails with 5, extended 32.
  virtual DriveStatus Open(std::string_view path, Access access, Sharing sharing, FileId& id) = 0;
  // A new empty file, or an existing one cut to 0 bytes; opened for reading and writing.
  virtual DriveStatus Create(std::string_view path, std::uint8_t attributes, FileStamp stamp,
                             FileId& id) = 0;
  virtual DriveStatus Read(FileId id, std::uint32_t position, std::span<std::uint8_t> into,
                           std::size_t& count) = 0;
  // Writing past the end fills the gap with zeros.
  virtual DriveStatus Write(FileId id, std::uint32_t position, std::span<const std::uint8_t> bytes,
                            std::size_t& count) = 0;
  virtual DriveStatus SetSize(FileId id, std::uint32_t size) = 0;
  virtual DriveStatus Size(FileId id, std::uint32_t& size) = 0;
  virtual DriveStatus Commit(FileId id) = 0;
  // The stamp is set when the file was written through this opening.
  virtual DriveStatus Close(FileId id, std::optional<FileStamp> written) = 0;

  virtual DriveStatus Delete(std::string_view path) = 0;
  // DOS has checked that the source exists and the target does not.
  virtual DriveStatus Rename(std::string_view from, std::string_view to) = 0;
  virtual DriveStatus SetAttributes(std::string_view path, std::uint8_t attributes) = 0;
};

}  // namespace pc
