#include "lock/main_flow.h"

#include "common/file_layer.h"
#include "common/runtime_errors.h"
#include "lock/lock_decision.h"
#include "lock/lock_program.h"
#include "lock/lock_screen.h"
#include "lock/missing_files_notice.h"
#include "lock/password_file.h"
#include "lock/password_prompt.h"

namespace talv {
namespace {

constexpr pc::ByteView kModule = "TALVGATE";

// Code addresses of the fatal error report, one per failure site.
constexpr pc::FarPtr kCannotOpenAddress{0x1F2A, 0x0034};
constexpr pc::FarPtr kReadFailedAddress{0x1F2A, 0x0058};
constexpr pc::FarPtr kNoFieldAddress{0x1F2A, 0x007C};
constexpr pc::FarPtr kTooLongAddress{0x1F2A, 0x00A0};

[[noreturn]] void StopWithFatalError(pc::Pc& pc, std::uint16_t error_number, pc::FarPtr address) {
  // Every error number is non-zero and below 256: it is the exit code as well.
  pc.FatalError(RuntimeErrorMessage(error_number), kModule, address,
                static_cast<std::uint8_t>(error_number));
}

[[noreturn]] void StopUnreadable(pc::Pc& pc, const PasswordFileResult& result) {
  switch (result.failure) {
    case PasswordFileFailure::kCannotOpen:
      StopWithFatalError(pc, result.error_number, kCannotOpenAddress);
    case PasswordFileFailure::kReadFailed:
      StopWithFatalError(pc, result.error_number, kReadFailedAddress);
    case PasswordFileFailure::kTooLong:
      StopWithFatalError(pc, result.error_number, kTooLongAddress);
    case PasswordFileFailure::kNoField:
    case PasswordFileFailure::kNone:
      break;
  }
  StopWithFatalError(pc, result.error_number, kNoFieldAddress);
}

}  // namespace

void TalvgateMain(pc::Pc& pc) {
  LockProgram program;

  const LockVerdict verdict = DecideLock(pc, program.files);
  switch (verdict.decision) {
    case LockDecision::kMissingFiles:
      MissingFilesNotice(pc);
      pc.SetColours(7, 0);
      pc.ClearScreen();
      pc.DosTerminate(0);
    case LockDecision::kUnreadable:
      StopUnreadable(pc, verdict.read);
    case LockDecision::kNoPassword:
      pc.ClearScreen();
      pc.SetColours(7, 0);
      pc.DosTerminate(0);
    case LockDecision::kLocks:
      break;
  }

  program.stored = verdict.read.stored;
  ShowLockScreen(pc, program.random);
  PasswordPrompt(pc, program);
}

}  // namespace talv
