#include "talvset/change_guard.h"

#include "runtime/runtime_errors.h"
#include "talvset/file_writes.h"

namespace talv {
namespace {

// Another program has the file open (or locked) in a way that shuts this opening out.
bool ShutOut(std::uint16_t error_number) {
  return error_number == rt::error::kSharingViolation || error_number == rt::error::kLockViolation;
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
  // One made before it was hidden becomes so: a failure here keeps nobody out of the change.
  SetFileAttributes(pc, files, kGuardFileName, pc::attr::kHidden);
  OpenShutToOthers(pc, files, kGuardFileName, handle);
  if (!FileErrorOccurred(files) || files.error_number != rt::error::kFileNotFound) {
    return Judged(files, handle, kStepOpen);
  }
  CreateFile(pc, files, kGuardFileName, handle, pc::attr::kHidden);
  std::uint16_t create_error = files.error_number;
  if (create_error == 0) {
    CloseFile(pc, files, handle);
    create_error = files.error_number;
  }
  // Two TALVSETs that both found it missing both make it, and the one that comes second may
  // find it open already (DOS then refuses the creation, with no more said than access
  // denied): which one runs is told by the opening alone.
  OpenShutToOthers(pc, files, kGuardFileName, handle);
  ChangeGuard guard = Judged(files, handle, kStepOpen);
  if (guard.outcome == ChangeGuard::Outcome::kFailed && create_error != 0) {
    guard.step = "creating PASSWORD.LCK";
    guard.error_number = create_error;
  }
  return guard;
}

}  // namespace talv
