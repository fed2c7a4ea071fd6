#include "companions/change_guard.h"

#include "common/error_tables.h"
#include "companions/file_writes.h"

namespace talv {
namespace {

constexpr std::uint16_t kFileNotFound = 53;  // the runtime's number for DOS error 2

// Another program has the file open (or locked) in a way that shuts this opening out.
bool ShutOut(std::uint16_t error_number) {
  return error_number == ErrorNumberForDosCode(own_code::kSharingViolation) ||
         error_number == ErrorNumberForDosCode(own_code::kLockViolation);
}

ChangeGuard Judged(FileLayer& files, std::int16_t handle, pc::ByteView step) {
  ChangeGuard guard;
  if (!FileErrorOccurred(files)) {
    guard.outcome = ChangeGuard::Outcome::kHeld;
    guard.handle = handle;
    return guard;
  }
  guard.outcome = ShutOut(files.error_number) ? ChangeGuard::Outcome::kHeldByAnother
                                              : ChangeGuard::Outcome::kFailed;
  guard.step = step;
  guard.error_number = files.error_number;
  return guard;
}

}  // namespace

ChangeGuard TakeChangeGuard(pc::Pc& pc, FileLayer& files) {
  constexpr pc::ByteView kStepOpen = "opening PASSWORD.LCK";
  std::int16_t handle = kNoHandle;
  OpenShutToOthers(pc, files, kGuardFileName, handle);
  if (!FileErrorOccurred(files) || files.error_number != kFileNotFound) {
    return Judged(files, handle, kStepOpen);
  }
  // Two TALVSETs that both find it missing both make it; then only one opens it shut.
  CreateFile(pc, files, kGuardFileName, handle);
  if (FileErrorOccurred(files)) return Judged(files, handle, "creating PASSWORD.LCK");
  CloseFile(pc, files, handle);
  if (FileErrorOccurred(files)) return Judged(files, handle, "creating PASSWORD.LCK");
  OpenShutToOthers(pc, files, kGuardFileName, handle);
  return Judged(files, handle, kStepOpen);
}

}  // namespace talv
