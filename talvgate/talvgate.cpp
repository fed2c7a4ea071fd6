/*
 * Decides whether to lock at all and then runs the stages in order: lock screen, then password
 * prompt. DecideLock's verdict carries everything that the branches need: the search error, the
 * read result and the stored password. All outcomes but kLocks end inside the switch, through
 * calls that do not return. One TalvgateProgram holds the runtime and the shared state for the
 * whole run.
 */
#include "talvgate/talvgate.h"

#include "common/file_layer.h"
#include "common/lock_decision.h"
#include "common/password_file.h"
#include "common/screen_procedures.h"
#include "runtime/runtime_errors.h"
#include "talvgate/lock_screen.h"
#include "talvgate/missing_files_notice.h"
#include "talvgate/password_prompt.h"
#include "talvgate/talvgate_program.h"

namespace talv {
namespace {

constexpr pc::ByteView kModule = "TALVGATE";

// Code addresses of the fatal error report, one per failure site.
constexpr pc::FarPtr kCannotSearchAddress{0x1F2A, 0x0010};
constexpr pc::FarPtr kCannotOpenAddress{0x1F2A, 0x0034};
constexpr pc::FarPtr kReadFailedAddress{0x1F2A, 0x0058};
constexpr pc::FarPtr kNoFieldAddress{0x1F2A, 0x007C};
constexpr pc::FarPtr kTooLongAddress{0x1F2A, 0x00A0};

[[noreturn]] void StopWithFatalError(rt::Runtime& rt, std::uint16_t error_number,
                                     pc::FarPtr address) {
  // Every error number is non-zero and below 256: it is the exit code as well.
  rt.FatalError(rt::RuntimeErrorMessage(error_number), kModule, address,
                static_cast<std::uint8_t>(error_number));
}

// Picks the report address that tells the failure sites apart; the error number comes from the
// result unchanged. The cases need no break after StopWithFatalError, which does not return.
[[noreturn]] void StopUnreadable(rt::Runtime& rt, const PasswordFileResult& result) {
  switch (result.failure) {
    case PasswordFileFailure::kCannotOpen:
      StopWithFatalError(rt, result.error_number, kCannotOpenAddress);
    case PasswordFileFailure::kReadFailed:
      StopWithFatalError(rt, result.error_number, kReadFailedAddress);
    case PasswordFileFailure::kTooLong:
      StopWithFatalError(rt, result.error_number, kTooLongAddress);
    case PasswordFileFailure::kNoField:
    case PasswordFileFailure::kNone:
      // kNone shares the kNoField report, so that this function ends the program for every value
      // and keeps its promise not to return.
      break;
  }
  StopWithFatalError(rt, result.error_number, kNoFieldAddress);
}

}  // namespace

void TalvgateMain(pc::Pc& pc) {
  TalvgateProgram program(pc);
  rt::Runtime& rt = program.rt;

  const LockVerdict verdict = DecideLock(rt.pc(), program.files);
  // The cases without a break do not fall through: each ends in a call that never returns. A new
  // decision must do the same or break, as whatever leaves the switch goes on to lock.
  switch (verdict.decision) {
    case LockDecision::kMissingFiles:
      MissingFilesNotice(rt);
      EndProgram(rt);
    case LockDecision::kUnsearchable:
      StopWithFatalError(rt, verdict.search_error, kCannotSearchAddress);
    case LockDecision::kUnreadable:
      StopUnreadable(rt, verdict.read);
    case LockDecision::kNoPassword:
      EndProgram(rt);
    case LockDecision::kLocks:
      break;
  }

  // Must come before PasswordPrompt, which reads program.stored both to see whether a password is
  // present and to compare the entry.
  program.stored = verdict.read.stored;
  ShowLockScreen(rt, program.random);
  PasswordPrompt(program);
}

}  // namespace talv
