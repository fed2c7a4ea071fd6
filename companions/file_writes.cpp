#include "companions/file_writes.h"

#include <algorithm>
#include <array>

#include "common/error_tables.h"

namespace talv {
namespace {

constexpr std::uint8_t kCriticalErrorVector = 0x24;
// A failure of our own with no DOS code behind it goes through the error table under a code
// that these calls never return: 21 reads "Disk full".
constexpr std::uint16_t kShortWrite = 21;
constexpr std::uint16_t kNameRefused = own_code::kNameRefused;

using NameBuffer = std::array<char, kMaxFileName + 1>;

void Record(FileLayer& files, std::uint16_t dos_code) {
  files.error_number = ErrorNumberForDosCode(dos_code);
}

// Runs inside DOS's critical-error interrupt: decides the error number and tells DOS to
// ignore the error, so that DOS returns to the interrupted call without a prompt. The
// operation is abandoned afterwards, in Dos().
void CriticalErrorGuard(pc::Pc& pc, pc::Registers& regs, void* context) {
  FileLayer& files = *static_cast<FileLayer*>(context);
  std::uint16_t number = ErrorNumberForCriticalCode(static_cast<std::uint8_t>(regs.di));
  if (files.dos_major >= 3) {
    const std::uint16_t extended = pc.DosGetExtendedError().code;
    if (extended == pc::dos_error::kSharingViolation) {
      number = ErrorNumberForDosCode(own_code::kSharingViolation);
    } else if (extended == pc::dos_error::kLockViolation) {
      number = ErrorNumberForDosCode(own_code::kLockViolation);
    }
  }
  files.error_number = number;
  files.critical_error_flag = 1;
  regs.set_al(pc::critical_answer::kIgnore);
}

// Issues one DOS call of an operation's work; false when the guard handled a critical error
// during it, and the work is then abandoned with the guard's number.
template <typename Call>
[[nodiscard]] bool Dos(FileLayer& files, Call&& call) {
  call();
  if (files.critical_error_flag == 0) return true;
  files.critical_error_flag = 0;
  return false;
}

// Runs the work between installing the guard and putting the previous handler back, whatever
// way the work ends.
template <typename Work>
auto Guarded(pc::Pc& pc, FileLayer& files, Work&& work) {
  files.saved_critical_handler = pc.DosGetVector(kCriticalErrorVector);
  pc.DosSetVector(kCriticalErrorVector, pc.HandlerAddress(&CriticalErrorGuard, &files));
  files.dos_major = pc.DosGetVersion().major;
  files.error_number = 0;
  files.critical_error_flag = 0;
  const auto result = work();
  pc.DosSetVector(kCriticalErrorVector, files.saved_critical_handler);
  return result;
}

bool CopyName(FileLayer& files, pc::ByteView name, NameBuffer& buffer) {
  if (name.empty() || name.size() > kMaxFileName) {
    Record(files, kNameRefused);
    return false;
  }
  std::copy(name.begin(), name.end(), buffer.begin());
  buffer[name.size()] = '\0';
  return true;
}

// The common end of a call whose only result is success or a DOS error code.
bool Judge(FileLayer& files, const pc::DosResult& result) {
  if (!result.failed()) return true;
  Record(files, result.ax);
  return false;
}

}  // namespace

void CreateFile(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::int16_t& handle) {
  handle = kNoHandle;
  Guarded(pc, files, [&] {
    if (!CopyName(files, name, files.name_buffer)) return false;
    pc::DosResult created;
    if (!Dos(files, [&] { created = pc.DosCreate(files.name_buffer.data(), 0); })) return false;
    if (!Judge(files, created)) return false;
    handle = static_cast<std::int16_t>(created.ax);
    return true;
  });
}

void WriteBlock(pc::Pc& pc, FileLayer& files, std::int16_t handle, pc::ByteView bytes) {
  Guarded(pc, files, [&] {
    const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(bytes.size(), 0xFFFF));
    pc::DosResult written;
    if (!Dos(files, [&] {
          written = pc.DosWrite(static_cast<std::uint16_t>(handle), bytes.data(), count);
        })) {
      return false;
    }
    if (!Judge(files, written)) return false;
    if (written.ax < bytes.size()) {
      Record(files, kShortWrite);
      return false;
    }
    return true;
  });
}

void CommitFile(pc::Pc& pc, FileLayer& files, std::int16_t handle) {
  Guarded(pc, files, [&] {
    const pc::DosVersion version = pc.DosGetVersion();
    if (version.major < 3 || (version.major == 3 && version.minor < 30)) return true;
    pc::DosResult committed;
    if (!Dos(files, [&] { committed = pc.DosCommit(static_cast<std::uint16_t>(handle)); })) {
      return false;
    }
    return Judge(files, committed);
  });
}

void RenameFile(pc::Pc& pc, FileLayer& files, pc::ByteView from, pc::ByteView to) {
  NameBuffer to_buffer{};
  Guarded(pc, files, [&] {
    if (!CopyName(files, from, files.name_buffer) || !CopyName(files, to, to_buffer)) {
      return false;
    }
    pc::DosResult renamed;
    if (!Dos(files, [&] { renamed = pc.DosRename(files.name_buffer.data(), to_buffer.data()); })) {
      return false;
    }
    return Judge(files, renamed);
  });
}

Replacement ReplaceByRenames(pc::Pc& pc, FileLayer& files, pc::ByteView name, pc::ByteView aside,
                             pc::ByteView replacement) {
  NameBuffer aside_buffer{};
  NameBuffer replacement_buffer{};
  return Guarded(pc, files, [&] {
    if (!CopyName(files, name, files.name_buffer) || !CopyName(files, aside, aside_buffer) ||
        !CopyName(files, replacement, replacement_buffer)) {
      return Replacement::kNotSetAside;
    }
    pc::DosResult renamed;
    if (!Dos(files,
             [&] { renamed = pc.DosRename(files.name_buffer.data(), aside_buffer.data()); }) ||
        !Judge(files, renamed)) {
      return Replacement::kNotSetAside;
    }
    if (Dos(files,
            [&] { renamed = pc.DosRename(replacement_buffer.data(), files.name_buffer.data()); }) &&
        Judge(files, renamed)) {
      return Replacement::kReplaced;
    }
    // Undone so that the lock keeps locking; the first failure is the one to tell.
    const std::uint16_t error = files.error_number;
    (void)Dos(files, [&] { pc.DosRename(aside_buffer.data(), files.name_buffer.data()); });
    files.error_number = error;
    return Replacement::kNotPutInPlace;
  });
}

void DeleteFile(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  Guarded(pc, files, [&] {
    if (!CopyName(files, name, files.name_buffer)) return false;
    pc::DosResult deleted;
    if (!Dos(files, [&] { deleted = pc.DosDelete(files.name_buffer.data()); })) return false;
    return Judge(files, deleted);
  });
}

std::int32_t FileAttributes(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  return Guarded(pc, files, [&]() -> std::int32_t {
    if (!CopyName(files, name, files.name_buffer)) return -1;
    pc::DosResult attributes;
    if (!Dos(files, [&] { attributes = pc.DosAttributes(files.name_buffer.data(), 0, 0); })) {
      return -1;
    }
    if (!Judge(files, attributes)) return -1;
    return attributes.ax;
  });
}

}  // namespace talv
