#include "talvset/file_writes.h"

#include <algorithm>
#include <array>

#include "common/error_tables.h"
#include "common/file_operation_frame.h"

namespace talv {
namespace {

// A failure of our own with no DOS code behind it goes through the error table under a code
// that these calls never return: 21 reads "Disk full".
constexpr std::uint16_t kShortWrite = 21;

// The common end of a call whose only result is success or a DOS error code.
bool Judge(FileLayer& files, const pc::DosResult& result) {
  if (!result.failed()) return true;
  RecordDosError(files, result.ax);
  return false;
}

}  // namespace

void CreateFile(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::int16_t& handle,
                std::uint8_t attributes) {
  handle = kNoHandle;
  InFileOperation(pc, files, [&] {
    if (!CopyFileName(files, name, files.name_buffer)) return false;
    pc::DosResult created;
    if (!GuardedCall(files,
                     [&] { created = pc.DosCreate(files.name_buffer.data(), attributes); })) {
      return false;
    }
    if (!Judge(files, created)) return false;
    handle = static_cast<std::int16_t>(created.ax);
    return true;
  });
}

void WriteBlock(pc::Pc& pc, FileLayer& files, std::int16_t handle, pc::ByteView bytes) {
  InFileOperation(pc, files, [&] {
    const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(bytes.size(), 0xFFFF));
    pc::DosResult written;
    if (!GuardedCall(files, [&] {
          written = pc.DosWrite(static_cast<std::uint16_t>(handle), bytes.data(), count);
        })) {
      return false;
    }
    if (!Judge(files, written)) return false;
    if (written.ax < bytes.size()) {
      RecordDosError(files, kShortWrite);
      return false;
    }
    return true;
  });
}

void CommitFile(pc::Pc& pc, FileLayer& files, std::int16_t handle) {
  InFileOperation(pc, files, [&] {
    const pc::DosVersion version = pc.DosGetVersion();
    if (version.major < 3 || (version.major == 3 && version.minor < 30)) return true;
    pc::DosResult committed;
    if (!GuardedCall(files,
                     [&] { committed = pc.DosCommit(static_cast<std::uint16_t>(handle)); })) {
      return false;
    }
    return Judge(files, committed);
  });
}

void RenameFile(pc::Pc& pc, FileLayer& files, pc::ByteView from, pc::ByteView to) {
  FileNameBuffer to_buffer{};
  InFileOperation(pc, files, [&] {
    if (!CopyFileName(files, from, files.name_buffer) || !CopyFileName(files, to, to_buffer)) {
      return false;
    }
    pc::DosResult renamed;
    if (!GuardedCall(files,
                     [&] { renamed = pc.DosRename(files.name_buffer.data(), to_buffer.data()); })) {
      return false;
    }
    return Judge(files, renamed);
  });
}

Replacement ReplaceByRenames(pc::Pc& pc, FileLayer& files, pc::ByteView name, pc::ByteView aside,
                             pc::ByteView replacement) {
  FileNameBuffer aside_buffer{};
  FileNameBuffer replacement_buffer{};
  return InFileOperation(pc, files, [&] {
    if (!CopyFileName(files, name, files.name_buffer) ||
        !CopyFileName(files, aside, aside_buffer) ||
        !CopyFileName(files, replacement, replacement_buffer)) {
      return Replacement::kNotSetAside;
    }
    pc::DosResult renamed;
    if (!GuardedCall(
            files,
            [&] { renamed = pc.DosRename(files.name_buffer.data(), aside_buffer.data()); }) ||
        !Judge(files, renamed)) {
      return Replacement::kNotSetAside;
    }
    if (GuardedCall(
            files,
            [&] { renamed = pc.DosRename(replacement_buffer.data(), files.name_buffer.data()); }) &&
        Judge(files, renamed)) {
      return Replacement::kReplaced;
    }
    // Undone so that the lock keeps locking; the first failure is the one to tell.
    const std::uint16_t error = files.error_number;
    (void)GuardedCall(files, [&] { pc.DosRename(aside_buffer.data(), files.name_buffer.data()); });
    files.error_number = error;
    return Replacement::kNotPutInPlace;
  });
}

void DeleteFile(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  InFileOperation(pc, files, [&] {
    if (!CopyFileName(files, name, files.name_buffer)) return false;
    pc::DosResult deleted;
    if (!GuardedCall(files, [&] { deleted = pc.DosDelete(files.name_buffer.data()); }))
      return false;
    return Judge(files, deleted);
  });
}

std::int32_t FileAttributes(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  return InFileOperation(pc, files, [&]() -> std::int32_t {
    if (!CopyFileName(files, name, files.name_buffer)) return -1;
    pc::DosResult attributes;
    if (!GuardedCall(files,
                     [&] { attributes = pc.DosAttributes(files.name_buffer.data(), 0, 0); })) {
      return -1;
    }
    if (!Judge(files, attributes)) return -1;
    return attributes.ax;
  });
}

void SetFileAttributes(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::uint8_t attributes) {
  InFileOperation(pc, files, [&] {
    if (!CopyFileName(files, name, files.name_buffer)) return false;
    pc::DosResult set;
    if (!GuardedCall(files,
                     [&] { set = pc.DosAttributes(files.name_buffer.data(), 1, attributes); })) {
      return false;
    }
    return Judge(files, set);
  });
}

}  // namespace talv
