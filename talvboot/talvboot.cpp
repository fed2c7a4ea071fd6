#include "talvboot/talvboot.h"

#include <array>

#include "common/file_layer.h"
#include "common/lock_decision.h"
#include "common/start_error.h"
#include "pc/dos_functions.h"
#include "runtime/runtime_errors.h"
#include "talvboot/boot_stop_screen.h"
#include "talvboot/talvboot_exit.h"
#include "talvboot/talvboot_program.h"

namespace talv {
namespace {

constexpr char kLockProgram[] = "TALVGATE.EXE";
// What the lock needs, and the lock itself.
constexpr std::array<pc::ByteView, 4> kNeededFiles = {"TALVGATE.EXE", "TALVSET.EXE", "KLAMPO.EXE",
                                                      "PASSWORD.SCR"};

// "Missing: TALVSET.EXE, KLAMPO.EXE." for the needed files that are not there; empty when all
// are.
pc::ScreenLine MissingFiles(TalvbootProgram& program) {
  pc::ScreenLine line("Missing: ");
  bool any = false;
  for (pc::ByteView name : kNeededFiles) {
    if (FileExists(program.rt.pc(), program.files, name) == kYes) continue;
    if (any) line.Append(", ");
    line.Append(name);
    any = true;
  }
  if (!any) return pc::ScreenLine();
  line.Append(".");
  return line;
}

// "<what><the runtime's text for the error>."
pc::ScreenLine Because(pc::ByteView what, std::uint16_t error_number) {
  pc::ScreenLine line(what);
  line.Append(rt::RuntimeErrorMessage(error_number));
  line.Append(".");
  return line;
}

// TALVGATE.EXE begins as an EXE file does. DOS runs any other file as a COM image, and what
// that runs may end with exit code 0 by chance: an empty file does, at once.
bool LooksLikeTheLock(TalvbootProgram& program) {
  pc::Pc& pc = program.rt.pc();
  std::int16_t handle = kNoHandle;
  OpenForReading(pc, program.files, kLockProgram, handle);
  if (FileErrorOccurred(program.files)) return false;
  std::array<std::uint8_t, 2> mark{};
  ReadBlock(pc, program.files, handle, mark);
  const bool read = !FileErrorOccurred(program.files);
  CloseFile(pc, program.files, handle);
  return read && ((mark[0] == 'M' && mark[1] == 'Z') || (mark[0] == 'Z' && mark[1] == 'M'));
}

[[noreturn]] void StopForMissingFiles(TalvbootProgram& program) {
  const pc::ScreenLine missing = MissingFiles(program);
  // A file that went between two looks still counts as missing.
  StopTheBoot(program.rt,
              missing.empty() ? pc::ByteView("A needed file is missing.") : missing.view());
}

}  // namespace

void TalvbootMain(pc::Pc& pc) {
  TalvbootProgram program(pc);
  rt::Runtime& rt = program.rt;

  // As TALVGATE decides, and TALVGATE itself must be there to lock.
  const LockVerdict verdict = DecideLock(rt.pc(), program.files);
  switch (verdict.decision) {
    case LockDecision::kMissingFiles:
      StopForMissingFiles(program);
    case LockDecision::kUnsearchable:
      StopTheBoot(rt,
                  Because("The installation cannot be looked at: ", verdict.search_error).view());
    case LockDecision::kUnreadable:
      StopTheBoot(rt, Because("PASSWORD.SCR cannot be read: ", verdict.read.error_number).view());
    case LockDecision::kNoPassword:
    case LockDecision::kLocks:
      break;
  }
  if (FileExists(rt.pc(), program.files, kLockProgram) != kYes) StopForMissingFiles(program);
  if (verdict.decision == LockDecision::kNoPassword) rt.pc().DosTerminate(kShellMayStart);

  if (!LooksLikeTheLock(program))
    StopTheBoot(rt, "TALVGATE.EXE is no program file: it cannot lock.");
  const pc::DosResult ended = rt.pc().DosExecute(kLockProgram);
  if (ended.failed()) {
    StopTheBoot(rt,
                Because("TALVGATE.EXE cannot be started: ", ErrorNumberOfStart(ended.ax)).view());
  }
  const auto how = static_cast<std::uint8_t>(ended.ax >> 8);
  const auto code = static_cast<std::uint8_t>(ended.ax);
  if (how != pc::dos_function::kEndedNormally) StopTheBoot(rt, "TALVGATE was ended by DOS.");
  // TALVGATE ends with another code only after its fatal error report, with the report's number.
  if (code != 0) StopTheBoot(rt, Because("TALVGATE stopped: ", code).view());
  rt.pc().DosTerminate(kShellMayStart);
}

}  // namespace talv
