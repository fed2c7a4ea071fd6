#include "common/file_layer.h"

#include <algorithm>

#include "common/error_tables.h"

namespace talv {
namespace {

constexpr std::uint8_t kCriticalErrorVector = 0x24;
constexpr std::uint16_t kFindAttributes = 0x27;  // read-only, hidden, system, archive
constexpr std::uint8_t kAccessRead = 0;
constexpr std::uint8_t kAccessReadWrite = 2;
constexpr std::uint8_t kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2;

void Record(FileLayer& files, std::uint16_t dos_code) {
  files.error_number = ErrorNumberForDosCode(dos_code);
}

// Runs inside DOS's critical-error interrupt: it only decides the error number and tells DOS
// to ignore the error, so that DOS returns to the interrupted call without a prompt. The
// operation is abandoned afterwards, by the DOS call wrapper.
void CriticalErrorGuard(pc::Pc& pc, pc::Registers& regs, void* context) {
  FileLayer& files = *static_cast<FileLayer*>(context);
  std::uint16_t number = ErrorNumberForCriticalCode(static_cast<std::uint8_t>(regs.di));
  if (files.dos_major >= 3) {
    std::uint16_t extended = pc.DosGetExtendedError().code;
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

// Every DOS call of an operation's work goes through here. It answers false when the guard
// handled a critical error during the call: the work is then abandoned, and the operation goes
// to its failure exit with the number that the guard recorded.
template <typename Call>
[[nodiscard]] bool Dos(FileLayer& files, Call&& call) {
  call();
  if (files.critical_error_flag == 0) return true;
  files.critical_error_flag = 0;
  return false;
}

void BeginOperation(pc::Pc& pc, FileLayer& files) {
  files.saved_critical_handler = pc.DosGetVector(kCriticalErrorVector);
  pc.DosSetVector(kCriticalErrorVector, pc.HandlerAddress(&CriticalErrorGuard, &files));
  files.dos_major = pc.DosGetVersion().major;
  files.error_number = 0;
  files.critical_error_flag = 0;
}

void EndOperation(pc::Pc& pc, FileLayer& files) {
  pc.DosSetVector(kCriticalErrorVector, files.saved_critical_handler);
}

bool CopyName(FileLayer& files, pc::ByteView name) {
  if (name.empty() || name.size() > kMaxFileName) {
    Record(files, own_code::kNameRefused);
    return false;
  }
  std::copy(name.begin(), name.end(), files.name_buffer.begin());
  files.name_buffer[name.size()] = '\0';
  return true;
}

std::int16_t FileExistsWork(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  if (!Dos(files, [&] { pc.DosSetDta(files.search_buffer.data()); })) return kNo;
  if (!CopyName(files, name)) return kNo;
  pc::DosResult found;
  if (!Dos(files, [&] { found = pc.DosFindFirst(files.name_buffer.data(), kFindAttributes); })) {
    return kNo;
  }
  if (!found.failed()) return kYes;
  // A plain missing file is an answer, not a failure.
  if (found.ax != pc::dos_error::kFileNotFound) Record(files, found.ax);
  return kNo;
}

void OpenWork(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::uint8_t access,
              std::int16_t& handle) {
  handle = kNoHandle;
  if (!CopyName(files, name)) return;
  pc::DosResult opened;
  if (!Dos(files, [&] { opened = pc.DosOpen(files.name_buffer.data(), access); })) return;
  if (!opened.failed()) {
    handle = static_cast<std::int16_t>(opened.ax);
    return;
  }
  std::uint16_t code = opened.ax;
  // Behind "access denied" DOS 3 and later can tell a file in use from a locked one.
  if (code == pc::dos_error::kAccessDenied && files.dos_major >= 3) {
    pc::DosExtendedError extended;
    if (!Dos(files, [&] { extended = pc.DosGetExtendedError(); })) return;
    if (extended.code == pc::dos_error::kSharingViolation) {
      code = own_code::kSharingViolation;
    } else if (extended.code == pc::dos_error::kLockViolation) {
      code = own_code::kLockViolation;
    }
  }
  Record(files, code);
}

std::int32_t FileLengthWork(pc::Pc& pc, FileLayer& files, std::uint16_t handle) {
  pc::DosResult here, end, back;
  if (!Dos(files, [&] { here = pc.DosSeek(handle, kSeekFromCurrent, 0); })) return -1;
  if (here.failed()) {
    Record(files, here.ax);
    return -1;
  }
  if (!Dos(files, [&] { end = pc.DosSeek(handle, kSeekFromEnd, 0); })) return -1;
  if (end.failed()) {
    Record(files, end.ax);
    return -1;
  }
  const auto position = static_cast<std::int32_t>(here.dx_ax());
  if (!Dos(files, [&] { back = pc.DosSeek(handle, kSeekFromStart, position); })) return -1;
  if (back.failed()) {
    Record(files, back.ax);
    return -1;
  }
  return static_cast<std::int32_t>(end.dx_ax());
}

void ReadBlockWork(pc::Pc& pc, FileLayer& files, std::uint16_t handle,
                   std::span<std::uint8_t> buffer) {
  if (buffer.empty()) {
    Record(files, own_code::kEmptyBuffer);
    return;
  }
  const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(buffer.size(), 0xFFFF));
  pc::DosResult read;
  if (!Dos(files, [&] { read = pc.DosRead(handle, buffer.data(), count); })) return;
  if (read.failed()) {
    Record(files, read.ax);
  } else if (read.ax < buffer.size()) {
    Record(files, own_code::kShortRead);
  }
}

void CloseFileWork(pc::Pc& pc, FileLayer& files, std::int16_t handle) {
  // Unsigned, so kNoHandle is not refused here: DOS answers it.
  const auto dos_handle = static_cast<std::uint16_t>(handle);
  if (dos_handle <= 4) {
    Record(files, own_code::kRefusedHandle);
    return;
  }
  pc::DosResult closed;
  if (!Dos(files, [&] { closed = pc.DosClose(dos_handle); })) return;
  if (closed.failed()) Record(files, closed.ax);
}

}  // namespace

std::int16_t FileExists(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  BeginOperation(pc, files);
  const std::int16_t answer = FileExistsWork(pc, files, name);
  EndOperation(pc, files);
  return answer;
}

void OpenForUpdate(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::int16_t& handle) {
  BeginOperation(pc, files);
  OpenWork(pc, files, name, kAccessReadWrite, handle);
  EndOperation(pc, files);
}

void OpenForReading(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::int16_t& handle) {
  BeginOperation(pc, files);
  OpenWork(pc, files, name, kAccessRead, handle);
  EndOperation(pc, files);
}

std::int32_t FileLength(pc::Pc& pc, FileLayer& files, std::int16_t handle) {
  BeginOperation(pc, files);
  const std::int32_t length = FileLengthWork(pc, files, static_cast<std::uint16_t>(handle));
  EndOperation(pc, files);
  return length;
}

void ReadBlock(pc::Pc& pc, FileLayer& files, std::int16_t handle, std::span<std::uint8_t> buffer) {
  BeginOperation(pc, files);
  ReadBlockWork(pc, files, static_cast<std::uint16_t>(handle), buffer);
  EndOperation(pc, files);
}

void CloseFile(pc::Pc& pc, FileLayer& files, std::int16_t handle) {
  BeginOperation(pc, files);
  CloseFileWork(pc, files, handle);
  EndOperation(pc, files);
}

std::int16_t FileErrorOccurred(const FileLayer& files) {
  return files.error_number != 0 ? kYes : kNo;
}

}  // namespace talv
