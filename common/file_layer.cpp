#include "common/file_layer.h"

#include <algorithm>

#include "common/error_tables.h"
#include "common/file_operation_frame.h"

namespace talv {
namespace {

constexpr std::uint16_t kFindAttributes =
    pc::attr::kReadOnly | pc::attr::kHidden | pc::attr::kSystem | pc::attr::kArchive;
namespace open_mode = pc::open_mode;
namespace seek_method = pc::seek_method;

std::int16_t FileExistsWork(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  if (!GuardedCall(files, [&] { pc.DosSetDta(files.search_buffer.data()); })) return kNo;
  if (!CopyFileName(files, name, files.name_buffer)) return kNo;
  pc::DosResult found;
  if (!GuardedCall(files,
                   [&] { found = pc.DosFindFirst(files.name_buffer.data(), kFindAttributes); })) {
    return kNo;
  }
  if (!found.failed()) return kYes;
  // A plain missing file is an answer, not a failure. DOS says so with "no more files" (as
  // MS-DOS 6.22 and DOSBox do, for a name with wildcards or without) or "file not found".
  if (found.ax != pc::dos_error::kNoMoreFiles && found.ax != pc::dos_error::kFileNotFound) {
    RecordDosError(files, found.ax);
  }
  return kNo;
}

void OpenWork(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::uint8_t access,
              std::int16_t& handle) {
  handle = kNoHandle;
  if (!CopyFileName(files, name, files.name_buffer)) return;
  pc::DosResult opened;
  if (!GuardedCall(files, [&] { opened = pc.DosOpen(files.name_buffer.data(), access); })) return;
  if (!opened.failed()) {
    handle = static_cast<std::int16_t>(opened.ax);
    return;
  }
  std::uint16_t code = opened.ax;
  // Behind "access denied" DOS 3 and later can tell a file in use from a locked one.
  if (code == pc::dos_error::kAccessDenied && files.dos_major >= 3) {
    pc::DosExtendedError extended;
    if (!GuardedCall(files, [&] { extended = pc.DosGetExtendedError(); })) return;
    if (const std::uint16_t shut_out = ShutOutCode(extended.code)) code = shut_out;
  }
  RecordDosError(files, code);
}

std::int32_t FileLengthWork(pc::Pc& pc, FileLayer& files, std::uint16_t handle) {
  pc::DosResult here, end, back;
  if (!GuardedCall(files, [&] { here = pc.DosSeek(handle, seek_method::kFromCurrent, 0); }))
    return -1;
  if (here.failed()) {
    RecordDosError(files, here.ax);
    return -1;
  }
  if (!GuardedCall(files, [&] { end = pc.DosSeek(handle, seek_method::kFromEnd, 0); })) return -1;
  if (end.failed()) {
    RecordDosError(files, end.ax);
    return -1;
  }
  const auto position = static_cast<std::int32_t>(here.dx_ax());
  if (!GuardedCall(files, [&] { back = pc.DosSeek(handle, seek_method::kFromStart, position); }))
    return -1;
  if (back.failed()) {
    RecordDosError(files, back.ax);
    return -1;
  }
  return static_cast<std::int32_t>(end.dx_ax());
}

void ReadBlockWork(pc::Pc& pc, FileLayer& files, std::uint16_t handle,
                   std::span<std::uint8_t> buffer) {
  if (buffer.empty()) {
    RecordDosError(files, layer_code::kEmptyBuffer);
    return;
  }
  const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(buffer.size(), 0xFFFF));
  pc::DosResult read;
  if (!GuardedCall(files, [&] { read = pc.DosRead(handle, buffer.data(), count); })) return;
  if (read.failed()) {
    RecordDosError(files, read.ax);
  } else if (read.ax < buffer.size()) {
    RecordDosError(files, layer_code::kShortRead);
  }
}

void CloseFileWork(pc::Pc& pc, FileLayer& files, std::int16_t handle) {
  // Unsigned, so kNoHandle is not refused here: DOS answers it.
  const auto dos_handle = static_cast<std::uint16_t>(handle);
  if (dos_handle <= 4) {
    RecordDosError(files, layer_code::kRefusedHandle);
    return;
  }
  pc::DosResult closed;
  if (!GuardedCall(files, [&] { closed = pc.DosClose(dos_handle); })) return;
  if (closed.failed()) RecordDosError(files, closed.ax);
}

}  // namespace

std::int16_t FileExists(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  BeginFileOperation(pc, files);
  const std::int16_t answer = FileExistsWork(pc, files, name);
  EndFileOperation(pc, files);
  return answer;
}

void OpenForUpdate(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::int16_t& handle) {
  BeginFileOperation(pc, files);
  OpenWork(pc, files, name, open_mode::kReadWrite, handle);
  EndFileOperation(pc, files);
}

void OpenForReading(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::int16_t& handle) {
  BeginFileOperation(pc, files);
  OpenWork(pc, files, name, open_mode::kReadOnly, handle);
  EndFileOperation(pc, files);
}

void OpenShutToOthers(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::int16_t& handle) {
  BeginFileOperation(pc, files);
  const std::uint8_t access =
      files.dos_major >= 3 ? open_mode::kReadOnly | open_mode::kDenyAll : open_mode::kReadOnly;
  OpenWork(pc, files, name, access, handle);
  EndFileOperation(pc, files);
}

std::int32_t FileLength(pc::Pc& pc, FileLayer& files, std::int16_t handle) {
  BeginFileOperation(pc, files);
  const std::int32_t length = FileLengthWork(pc, files, static_cast<std::uint16_t>(handle));
  EndFileOperation(pc, files);
  return length;
}

void ReadBlock(pc::Pc& pc, FileLayer& files, std::int16_t handle, std::span<std::uint8_t> buffer) {
  BeginFileOperation(pc, files);
  ReadBlockWork(pc, files, static_cast<std::uint16_t>(handle), buffer);
  EndFileOperation(pc, files);
}

void CloseFile(pc::Pc& pc, FileLayer& files, std::int16_t handle) {
  BeginFileOperation(pc, files);
  CloseFileWork(pc, files, handle);
  EndFileOperation(pc, files);
}

std::int16_t FileErrorOccurred(const FileLayer& files) {
  return files.error_number != 0 ? kYes : kNo;
}

}  // namespace talv
