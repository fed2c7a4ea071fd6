#include "companions/talvset.h"

#include "common/file_layer.h"
#include "common/keyboard.h"
#include "common/runtime_errors.h"
#include "common/wait_seconds.h"
#include "companions/file_writes.h"
#include "companions/password_store.h"
#include "companions/program_end.h"
#include "companions/talvset_program.h"
#include "companions/talvset_screens.h"
#include "companions/typed_bytes.h"
#include "key_settings.h"
#include "lock/first_field.h"
#include "lock/masked_entry.h"
#include "lock/password_file.h"
#include "lock/password_prompt.h"

namespace talv {
namespace {

constexpr std::uint16_t kFileNotFound = 53;  // the runtime's number for DOS error 2
constexpr float kEndPauseSeconds = 2.0F;

// The last screen stays until a key at the console. A script gets a short pause instead, as
// nobody may be there to press one, and the message on its standard output or error, where it
// stays after the screen has gone.
[[noreturn]] void EndWithNotice(pc::Pc& pc, const TalvsetProgram& program, pc::ByteView first,
                                pc::ByteView second, std::uint8_t exit_code) {
  DrawNotice(pc, first, second, program.console ? kEndKeyLine : "");
  if (program.console) {
    WaitForKey(pc);
    EndWithExitCode(pc, exit_code);
  }
  WaitSeconds(pc, kEndPauseSeconds);
  EndWithReport(pc, exit_code, first, second);
}

// What DOS answered and what was being done, as one line.
pc::ByteString FailureLine(pc::ByteView step, std::uint16_t error_number) {
  pc::ByteString line(error_number != 0 ? RuntimeErrorMessage(error_number)
                                        : pc::ByteView("Wrong content found"));
  line.Append(" while ");
  line.Append(step);
  line.Append(".");
  return line;
}

[[noreturn]] void EndWithFileFailure(pc::Pc& pc, const TalvsetProgram& program, pc::ByteView first,
                                     pc::ByteView step, std::uint16_t error_number) {
  const pc::ByteString second = FailureLine(step, error_number);
  EndWithNotice(pc, program, first, second.view(), talvset_exit::kFileFailure);
}

constexpr pc::ByteView kTooLong = "A password can have at most 76 characters.";

// Why a new password cannot be taken; empty when it can. At the console every byte came from a
// key; a script's line may hold bytes that no key gives.
pc::ByteString RefusalReason(pc::ByteView password, bool console) {
  if (password.size() > kMaxPasswordLength) return pc::ByteString(kTooLong);
  for (char byte : password) {
    if (byte == '"') return pc::ByteString("A password cannot hold a double quote (\").");
  }
  for (char byte : password) {
    if (byte != 0) continue;
    // A zero byte comes from a key without a character, or from a script's character that
    // code page 437 lacks.
    if (console)
      return pc::ByteString("Function, cursor and editing keys cannot be part of a password.");
    return pc::ByteString("The password holds a zero byte or a character the PC cannot show.");
  }
  for (char byte : password) {
    const auto value = static_cast<std::uint8_t>(byte);
    if (KeyGivesByte(value)) continue;
    constexpr char kHex[] = "0123456789ABCDEF";
    pc::ByteString reason("The password holds byte ");
    reason.PushBack(static_cast<std::uint8_t>(kHex[value >> 4]));
    reason.PushBack(static_cast<std::uint8_t>(kHex[value & 15]));
    reason.Append("h, which no key types at the lock.");
    return reason;
  }
  return pc::ByteString();
}

// PASSWORD.SCR as it is after the repair: absent (no password), read-only (left
// alone), or the password it holds. A file with no field at all locks nothing,
// so it counts as none.
void ReadCurrentFile(pc::Pc& pc, TalvsetProgram& program) {
  const std::int32_t attributes = FileAttributes(pc, program.files, kPasswordFileName);
  if (attributes < 0) {
    if (program.files.error_number == kFileNotFound) return;
    EndWithFileFailure(pc, program, "PASSWORD.SCR could not be read. Nothing was changed.",
                       "looking at PASSWORD.SCR", program.files.error_number);
  }
  if ((attributes & pc::attr::kReadOnly) != 0) {
    EndWithNotice(pc, program, "PASSWORD.SCR is marked read-only. Nothing was changed.",
                  "Remove its read-only mark to change the password.", talvset_exit::kReadOnly);
  }
  program.file_was_present = true;
  const PasswordFileResult read =
      ReadPasswordFile(pc, program.files, kPasswordFileName, kPasswordKeyText);
  if (read.failure == PasswordFileFailure::kNone) {
    program.stored = read.stored;
  } else if (read.failure != PasswordFileFailure::kNoField) {
    EndWithFileFailure(pc, program, "PASSWORD.SCR could not be read. Nothing was changed.",
                       "reading PASSWORD.SCR", read.error_number);
  }
}

// The next line a script gives, or the end of the run when there is none. Reading stops a byte
// past the longest line that could be of use.
InputLine NeedLine(pc::Pc& pc, TalvsetProgram& program, std::size_t max_length) {
  InputLine line = ReadInputLine(pc, program.input, max_length);
  if (!line.present) {
    EndWithNotice(pc, program, "The input ended before a password was given.",
                  "Nothing was changed.", talvset_exit::kNoInput);
  }
  return line;
}

// Returns only when the current password was given, byte for byte as the lock
// compares it.
void AskCurrentPassword(pc::Pc& pc, TalvsetProgram& program) {
  for (;;) {
    bool can_match = true;
    if (program.console) {
      DrawAskScreen(pc, Question::kCurrentPassword);
      ReadMaskedEntry(pc, program.entered);
    } else {
      const InputLine line = NeedLine(pc, program, kMaxStoredPassword);
      program.entered = line.text;
      can_match = !line.too_long;
    }
    if (can_match && program.entered == program.stored.password) return;
    ++program.wrong_attempts;
    if (!program.console || program.wrong_attempts == kWrongAttemptLimit) {
      EndWithNotice(pc, program, "Wrong password. Nothing was changed.",
                    "Only who knows the current password can change it.",
                    talvset_exit::kWrongPassword);
    }
    DrawNotice(pc, "Wrong password!  Please recheck it and enter it again.", "", kContinueKeyLine);
    WaitForKey(pc);
  }
}

// Leaves the new password in program.entered.
void AskNewPassword(pc::Pc& pc, TalvsetProgram& program) {
  if (!program.console) {
    const InputLine line = NeedLine(pc, program, kMaxPasswordLength);
    program.entered = line.text;
    const pc::ByteString reason =
        line.too_long ? pc::ByteString(kTooLong) : RefusalReason(line.text.view(), false);
    if (!reason.empty()) {
      EndWithNotice(pc, program, reason.view(), "Nothing was changed.", talvset_exit::kRefused);
    }
    return;
  }
  // Every key counts, as at the lock's prompt: a password cut to the field would not be the
  // one typed there, so a longer one is refused instead.
  for (;;) {
    DrawAskScreen(
        pc, program.stored.present == '1' ? Question::kNewPassword : Question::kFirstPassword);
    ReadMaskedEntry(pc, program.entered);
    const pc::ByteString reason = RefusalReason(program.entered.view(), true);
    if (!reason.empty()) {
      DrawNotice(pc, reason.view(), "Please choose another one.", kContinueKeyLine);
      WaitForKey(pc);
      continue;
    }
    DrawAskScreen(pc, Question::kNewPasswordAgain);
    ReadMaskedEntry(pc, program.repeated);
    if (program.repeated == program.entered) return;
    DrawNotice(pc, "The two entries differ.", "Please enter the new password twice again.",
               kContinueKeyLine);
    WaitForKey(pc);
  }
}

// The first line of a failed change: what the user now has.
pc::ByteView UnchangedLine(pc::Pc& pc, TalvsetProgram& program) {
  const std::int16_t present = FileExists(pc, program.files, kPasswordFileName);
  if (present == kYes) return "The password was not changed.";
  if (!program.file_was_present) return "No password was set.";
  return "PASSWORD.SCR is missing: run TALVSET again to repair it.";
}

}  // namespace

void TalvsetMain(pc::Pc& pc) {
  TalvsetProgram program;

  // Before anything else: a change that a power failure cut short leaves
  // PASSWORD.SCR missing for one DOS call, and the lock does not lock until it
  // is back.
  const StoreOutcome repaired = RecoverPasswordFile(pc, program.files, kPasswordKeyText);
  if (!repaired.ok) {
    EndWithFileFailure(pc, program, "The password files could not be checked or repaired.",
                       repaired.step, repaired.error_number);
  }

  program.console = StandardInputIsConsole(pc);
  ReadCurrentFile(pc, program);
  const bool was_set = program.stored.present == '1';
  if (was_set) AskCurrentPassword(pc, program);
  AskNewPassword(pc, program);

  const StoreOutcome stored =
      StorePassword(pc, program.files, program.entered.view(), kPasswordKeyText);
  if (!stored.ok) {
    EndWithFileFailure(pc, program, UnchangedLine(pc, program), stored.step, stored.error_number);
  }

  Confirmation confirmation = was_set ? Confirmation::kPasswordChanged : Confirmation::kPasswordSet;
  if (program.entered.empty()) {
    confirmation = was_set ? Confirmation::kPasswordRemoved : Confirmation::kNoPassword;
  }
  DrawConfirmation(pc, confirmation);
  WaitSeconds(pc, kEndPauseSeconds);
  if (program.console) EndWithExitCode(pc, talvset_exit::kDone);
  EndWithReport(pc, talvset_exit::kDone, ConfirmationHeadline(confirmation),
                ConfirmationDetail(confirmation));
}

}  // namespace talv
