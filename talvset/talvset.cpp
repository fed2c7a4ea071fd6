#include "talvset/talvset.h"

#include "common/file_layer.h"
#include "common/file_operation_frame.h"
#include "common/file_search.h"
#include "common/first_field.h"
#include "common/keyboard.h"
#include "common/masked_entry.h"
#include "common/password_file.h"
#include "common/program_end.h"
#include "common/screen_procedures.h"
#include "common/wait_seconds.h"
#include "common/wrong_attempts.h"
#include "key_settings.h"
#include "runtime/runtime_errors.h"
#include "talvset/change_guard.h"
#include "talvset/file_writes.h"
#include "talvset/password_refusal.h"
#include "talvset/password_store.h"
#include "talvset/talvset_program.h"
#include "talvset/talvset_screens.h"

namespace talv {
namespace {

constexpr Binary32 kEndPauseSeconds = Binary32::FromInteger(2);

// The last screen stays until a key at the console. A script gets a short pause instead, as
// nobody may be there to press one, and the message on its standard output or error, where it
// stays after the screen has gone.
[[noreturn]] void EndWithNotice(TalvsetProgram& program, pc::ByteView first, pc::ByteView second,
                                std::uint8_t exit_code) {
  rt::Runtime& rt = program.rt;
  DrawNotice(rt, first, second, program.console ? kEndKeyLine : "");
  if (program.console) {
    WaitForKey(rt);
    EndProgram(rt, exit_code);
  }
  WaitSeconds(rt.pc(), kEndPauseSeconds);
  EndWithReport(rt, exit_code, first, second);
}

// What DOS answered and what was being done, as one line.
pc::ScreenLine FailureLine(pc::ByteView step, std::uint16_t error_number) {
  pc::ScreenLine line(error_number != 0 ? rt::RuntimeErrorMessage(error_number)
                                        : pc::ByteView("Wrong content found"));
  line.Append(" while ");
  line.Append(step);
  line.Append(".");
  return line;
}

[[noreturn]] void EndWithFileFailure(TalvsetProgram& program, pc::ByteView first, pc::ByteView step,
                                     std::uint16_t error_number) {
  const pc::ScreenLine second = FailureLine(step, error_number);
  EndWithNotice(program, first, second.view(), talvset_exit::kFileFailure);
}

// A drive that takes write protection from elsewhere (a network server, an emulator's host
// file) may keep no read-only mark, yet refuse to open the file for writing while it lets it
// be deleted and renamed: a change would go through where the owner protected the file.
bool RefusesWrites(rt::Runtime& rt, FileLayer& files) {
  std::int16_t handle = kNoHandle;
  OpenForUpdate(rt.pc(), files, kPasswordFileName, handle);
  // DOS error 5 alone: a sharing or lock clash has numbers of its own.
  if (handle == kNoHandle) return files.error_number == rt::error::kPathFileAccessError;
  CloseFile(rt.pc(), files, handle);
  return false;
}

// PASSWORD.SCR as it is after the repair: absent (no password), read-only (left
// alone), or the password it holds. A file with no field at all locks nothing,
// so it counts as none.
void ReadCurrentFile(TalvsetProgram& program) {
  rt::Runtime& rt = program.rt;
  const std::int32_t attributes = FileAttributes(rt.pc(), program.files, kPasswordFileName);
  if (attributes < 0) {
    if (program.files.error_number == rt::error::kFileNotFound) return;
    EndWithFileFailure(program, "PASSWORD.SCR could not be read. Nothing was changed.",
                       "looking at PASSWORD.SCR", program.files.error_number);
  }
  if ((attributes & pc::attr::kReadOnly) != 0 || RefusesWrites(rt, program.files)) {
    EndWithNotice(program, "PASSWORD.SCR is marked read-only. Nothing was changed.",
                  "Remove its read-only mark to change the password.",
                  talvset_exit::kMarkedReadOnly);
  }
  program.file_was_present = true;
  const PasswordFileResult read =
      ReadPasswordFile(rt.pc(), program.files, kPasswordFileName, kPasswordKeyText);
  if (read.failure == PasswordFileFailure::kNone) {
    program.stored = read.stored;
  } else if (read.failure != PasswordFileFailure::kNoField) {
    EndWithFileFailure(program, "PASSWORD.SCR could not be read. Nothing was changed.",
                       "reading PASSWORD.SCR", read.error_number);
  }
}

// The next line a script gives, or the end of the run when there is none. Reading stops a byte
// past the longest line that could be of use.
InputLine NeedLine(TalvsetProgram& program, std::size_t max_length) {
  rt::Runtime& rt = program.rt;
  InputLine line = ReadInputLine(rt.pc(), program.input, max_length);
  if (!line.present) {
    EndWithNotice(program, "The input ended before a password was given.", "Nothing was changed.",
                  talvset_exit::kNoInput);
  }
  return line;
}

// Returns only when the current password was given, byte for byte as the lock
// compares it.
void AskCurrentPassword(TalvsetProgram& program) {
  rt::Runtime& rt = program.rt;
  for (;;) {
    bool can_match = true;
    if (program.console) {
      DrawAskScreen(rt, Question::kCurrentPassword);
      ReadMaskedEntry(rt, program.entered);
    } else {
      const InputLine line = NeedLine(program, kMaxStoredPassword);
      program.entered = line.text;
      can_match = !line.too_long;
    }
    if (can_match && program.entered == program.stored.password) return;
    ++program.wrong_attempts;
    if (!program.console || program.wrong_attempts == kWrongAttemptLimit) {
      EndWithNotice(program, "Wrong password. Nothing was changed.",
                    "Only who knows the current password can change it.",
                    talvset_exit::kWrongPassword);
    }
    DrawNotice(rt, "Wrong password!  Please recheck it and enter it again.", "", kContinueKeyLine);
    WaitForKey(rt);
  }
}

// Leaves the new password in program.entered.
void AskNewPassword(TalvsetProgram& program) {
  rt::Runtime& rt = program.rt;
  if (!program.console) {
    const InputLine line = NeedLine(program, kMaxPasswordLength);
    program.entered = line.text;
    const pc::ScreenLine reason =
        line.too_long ? pc::ScreenLine(kTooLongReason) : RefusalReason(line.text.view(), false);
    if (!reason.empty()) {
      EndWithNotice(program, reason.view(), "Nothing was changed.", talvset_exit::kRefused);
    }
    return;
  }
  // Every key counts, as at the lock's prompt: a password cut to the field would not be the
  // one typed there, so a longer one is refused instead.
  for (;;) {
    DrawAskScreen(
        rt, program.stored.present == '1' ? Question::kNewPassword : Question::kFirstPassword);
    ReadMaskedEntry(rt, program.entered);
    const pc::ScreenLine reason = RefusalReason(program.entered.view(), true);
    if (!reason.empty()) {
      DrawNotice(rt, reason.view(), "Please choose another one.", kContinueKeyLine);
      WaitForKey(rt);
      continue;
    }
    DrawAskScreen(rt, Question::kNewPasswordAgain);
    ReadMaskedEntry(rt, program.repeated);
    if (program.repeated == program.entered) return;
    DrawNotice(rt, "The two entries differ.", "Please enter the new password twice again.",
               kContinueKeyLine);
    WaitForKey(rt);
  }
}

// The first line of a failed change: what the user now has.
pc::ByteView UnchangedLine(TalvsetProgram& program) {
  rt::Runtime& rt = program.rt;
  const std::int16_t present = FileExists(rt.pc(), program.files, kPasswordFileName);
  if (present == kYes) return "The password was not changed.";
  if (!program.file_was_present) return "No password was set.";
  return "PASSWORD.SCR is missing: run TALVSET again to repair it.";
}

}  // namespace

void TalvsetMain(pc::Pc& pc) {
  TalvsetProgram program(pc);
  rt::Runtime& rt = program.rt;
  // Known before anything can fail, so that a script is told of every failure on its outputs
  // rather than left waiting for a key.
  program.console = StandardInputIsConsole(rt.pc());

  // First of all: the repair takes what it finds under the change's names for leftovers, which
  // they are only with no other TALVSET at work; and a listing made while another renames can
  // show a name twice.
  const ChangeGuard guard = TakeChangeGuard(rt.pc(), program.files);
  if (guard.outcome != ChangeGuard::Outcome::kHeld) {
    if (guard.outcome == ChangeGuard::Outcome::kHeldByAnother) {
      EndWithNotice(program, "Another TALVSET is at work here. Nothing was changed.",
                    "Let it finish, then run TALVSET again.", talvset_exit::kBusy);
    }
    EndWithFileFailure(program, "The password files could not be checked or repaired.", guard.step,
                       guard.error_number);
  }
  program.guard_handle = guard.handle;

  // A host drive can hold password.scr beside PASSWORD.SCR. A change swaps files by renames,
  // and the rename back of a failed one would meet the other file: refuse before touching any.
  if (FilesAnswering(rt.pc(), program.files, kPasswordFileName) > 1) {
    EndWithNotice(program, "Several files answer to PASSWORD.SCR. Nothing was changed.",
                  "Keep one of them, then run TALVSET again.", talvset_exit::kFileFailure);
  }

  // Then: a change that a power failure cut short leaves
  // PASSWORD.SCR missing for one DOS call, and the lock does not lock until it
  // is back.
  const StoreOutcome repaired = RecoverPasswordFile(rt.pc(), program.files, kPasswordKeyText);
  if (!repaired.ok) {
    EndWithFileFailure(program, "The password files could not be checked or repaired.",
                       repaired.step, repaired.error_number);
  }

  ReadCurrentFile(program);
  const bool was_set = program.stored.present == '1';
  if (was_set) AskCurrentPassword(program);
  AskNewPassword(program);

  // From the change to the report that tells of it, nothing that ends programs may end this one
  // (the terminal PC's signals): a change that took place must not look like one that failed.
  // A file operation's frame holds them until it ends: here, with the program. A failure lets
  // them in again before its notice waits for a key.
  BeginFileOperation(rt.pc(), program.files);
  const StoreOutcome stored =
      StorePassword(rt.pc(), program.files, program.entered.view(), kPasswordKeyText);
  if (!stored.ok) {
    EndFileOperation(rt.pc(), program.files);
    EndWithFileFailure(program, UnchangedLine(program), stored.step, stored.error_number);
  }

  Confirmation confirmation = was_set ? Confirmation::kPasswordChanged : Confirmation::kPasswordSet;
  if (program.entered.empty()) {
    confirmation = was_set ? Confirmation::kPasswordRemoved : Confirmation::kNoPassword;
  }
  DrawConfirmation(rt, confirmation);
  WaitSeconds(rt.pc(), kEndPauseSeconds);
  if (program.console) EndProgram(rt, talvset_exit::kDone);
  EndWithReport(rt, talvset_exit::kDone, ConfirmationHeadline(confirmation),
                ConfirmationDetail(confirmation));
}

}  // namespace talv
