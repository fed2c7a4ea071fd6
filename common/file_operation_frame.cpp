#include "common/file_operation_frame.h"

#include <algorithm>

#include "common/error_tables.h"
#include "pc/interrupt_vectors.h"
#include "runtime/runtime_errors.h"

namespace talv {
namespace {

// Runs inside DOS's critical-error interrupt: it only decides the error number and tells DOS
// to ignore the error, so that DOS returns to the interrupted call without a prompt. The
// operation is abandoned afterwards, by GuardedCall.
void CriticalErrorGuard(pc::Pc& pc, pc::Registers& regs, void* context) {
  FileLayer& files = *static_cast<FileLayer*>(context);
  std::uint16_t number = ErrorNumberForCriticalCode(static_cast<std::uint8_t>(regs.di));
  if (files.dos_major >= 3) {
    const std::uint16_t shut_out = ShutOutCode(pc.DosGetExtendedError().code);
    if (shut_out != 0) number = ErrorNumberForDosCode(shut_out);
  }
  files.error_number = number;
  files.critical_error_flag = 1;
  regs.set_al(pc::critical_answer::kIgnore);
}

}  // namespace

void BeginFileOperation(pc::Pc& pc, FileLayer& files) {
  if (files.operation_depth++ == 0) {
    files.saved_critical_handler = pc.DosGetVector(pc::vector::kCriticalError);
    pc.DosSetVector(pc::vector::kCriticalError, pc.HandlerAddress(&CriticalErrorGuard, &files));
  }
  files.dos_major = pc.DosGetVersion().major;
  files.error_number = 0;
  files.critical_error_flag = 0;
}

void EndFileOperation(pc::Pc& pc, FileLayer& files) {
  if (--files.operation_depth == 0) {
    pc.DosSetVector(pc::vector::kCriticalError, files.saved_critical_handler);
  }
}

bool CopyFileName(FileLayer& files, pc::ByteView name, FileNameBuffer& buffer) {
  if (name.empty() || name.size() > kMaxFileName) {
    files.error_number = rt::error::kBadFileName;
    return false;
  }
  std::copy(name.begin(), name.end(), buffer.begin());
  buffer[name.size()] = '\0';
  return true;
}

void RecordDosError(FileLayer& files, std::uint16_t dos_code) {
  files.error_number = ErrorNumberForDosCode(dos_code);
}

}  // namespace talv
