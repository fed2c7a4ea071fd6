/*
 * Looks at the installation once, shows the findings on a panel and ends with an exit code for
 * scripts. KlampoMain fills one InstallationReport before anything is drawn, and the functions
 * that word and draw it only read it. Control then splits on whether standard input is the
 * console: a person gets a key prompt before the end, while a script gets the verdict and a note
 * on clashing names through EndWithReport. Verdict words the outcome for both ways, so the panel
 * and the script's text agree.
 */
#include "klampo/klampo.h"

#include "common/companion_header.h"
#include "common/keyboard.h"
#include "common/panel_line.h"
#include "common/program_end.h"
#include "common/screen_procedures.h"
#include "common/script_input.h"
#include "klampo/installation_check.h"
#include "runtime/colours.h"
#include "runtime/runtime_errors.h"

namespace talv {

namespace colour = rt::colour;
namespace {

// The program-wide state of KLAMPO.
struct KlampoProgram {
  explicit KlampoProgram(pc::Pc& pc) : rt(pc) {}

  rt::Runtime rt;
  FileLayer files;
  InstallationReport report;
};

constexpr pc::ByteView kTitleLine = "  TALVERGARDION INSTALLATION CHECK  ";
static_assert(kTitleLine.size() == 36);

constexpr std::size_t kPanelWidth = 44;
constexpr std::size_t kIndent = 2;
constexpr std::size_t kValueColumn = 20;  // from the panel's left edge, from 0
constexpr std::uint8_t kFirstRow = 8;
constexpr std::uint8_t kVerdictRow = 18;
constexpr std::uint8_t kKeyLineRow = 24;

// The label has 18 cells between the indent and the value column, and the value has the 24 that
// remain up to the panel's edge. A pair such as "VGA colour + Hercules" takes 21 of them.
void PanelLine(rt::Runtime& rt, std::uint8_t row, pc::ByteView label, pc::ByteView value) {
  pc::ScreenLine first(kIndent, ' ');
  first.Append(label);
  const pc::ScreenLine line = LeftLine(first.view(), value, kValueColumn, kPanelWidth);
  PrintAt(rt, row, static_cast<std::uint8_t>(CentreColumn(line.view())), line.view());
}

pc::ByteView FileState(const InstallationReport& report, std::size_t file) {
  const std::uint16_t copies = report.copies[file];
  // Tested before the count, because a search that failed with a count of 0 would otherwise read
  // as "missing".
  if (report.unsearchable[file]) return "cannot be looked for";
  if (copies == 0) return "missing";
  if (copies > 1) return "2 or more: keep one";
  return report.empty[file] ? "empty" : "present";
}

pc::ByteView PasswordState(const PasswordFileResult& stored) {
  // A failed read is answered first, so the present mark is consulted only when the read reported
  // no failure. A mark other than '1' counts as not set.
  if (stored.failure != PasswordFileFailure::kNone) return "unreadable";
  return stored.stored.present == '1' ? "set" : "not set";
}

// What TALVGATE would do, as one line of the panel's width.
pc::ScreenLine Verdict(const InstallationReport& report) {
  // Where DOS cannot look for it, TALVGATE cannot look for its own files either.
  if (report.unsearchable[kTalvgateFile]) {
    pc::ScreenLine line("TALVGATE stops: ");
    line.Append(rt::RuntimeErrorMessage(report.search_errors[kTalvgateFile]));
    line.Append(".");
    return line;
  }
  // The decision is made even when TALVGATE.EXE is missing or empty, so these two tests must come
  // before the switch. Without them the line could promise a lock from a program that cannot
  // start.
  if (!report.Present(kTalvgateFile))
    return pc::ScreenLine("TALVGATE.EXE is missing: it cannot lock.");
  if (report.empty[kTalvgateFile]) return pc::ScreenLine("TALVGATE.EXE is empty: it cannot lock.");
  switch (report.verdict.decision) {
    case LockDecision::kLocks:
      return pc::ScreenLine("TALVGATE will lock this PC.");
    case LockDecision::kMissingFiles:
      return pc::ScreenLine("TALVGATE shows its missing-files notice.");
    case LockDecision::kNoPassword:
      return pc::ScreenLine("No password is set: TALVGATE ends at once.");
    case LockDecision::kUnsearchable:
    case LockDecision::kUnreadable:
      // Only the two failures leave the switch; the other decisions return their own sentence.
      break;
  }
  pc::ScreenLine line("TALVGATE stops: ");
  // The two failures keep their error numbers in different places: a failed search in the verdict
  // itself, a failed read in its password file result.
  line.Append(rt::RuntimeErrorMessage(report.verdict.decision == LockDecision::kUnsearchable
                                          ? report.verdict.search_error
                                          : report.verdict.read.error_number));
  line.Append(".");
  return line;
}

// The first name that several host files answer to, as a line for a script; empty when none.
pc::ScreenLine ClashNote(const InstallationReport& report) {
  // Only the first clash in the table's order is named, so a second one comes to light on the next
  // run, once the first is cleared.
  for (std::size_t i = 0; i < kInstallationFiles.size(); ++i) {
    if (report.copies[i] < 2) continue;
    pc::ScreenLine line("Several files answer to ");
    line.Append(kInstallationFiles[i]);
    line.Append(": keep one of them.");
    return line;
  }
  return pc::ScreenLine();
}

void DrawReport(rt::Runtime& rt, const InstallationReport& report, bool console) {
  rt.SetColours(colour::kLightGrey, colour::kBlack);
  rt.ClearScreen();
  CompanionHeader(rt, kTitleLine);

  // The blank line takes row 8, the six files rows 9 to 14, the password 15, the adapters 16 and
  // the closing blank 17, right above kVerdictRow. A seventh file would push the closing blank
  // onto row 18, where the verdict is written over it.
  std::uint8_t row = kFirstRow;
  PanelLine(rt, row++, "", "");
  for (std::size_t i = 0; i < kInstallationFiles.size(); ++i) {
    PanelLine(rt, row++, kInstallationFiles[i], FileState(report, i));
  }
  PanelLine(rt, row++, "Password", PasswordState(report.stored));
  PanelLine(rt, row++, "Display adapter", DisplayAdaptersName(report.adapters).view());
  PanelLine(rt, row++, "", "");

  // The same test picks the exit code in KlampoMain, so green goes with kLockWouldLock and red
  // with kLockWouldNotLock.
  rt.SetColours(report.LockWouldLock() ? colour::kLightGreen : colour::kLightRed, colour::kBlack);
  const pc::ScreenLine verdict = CentredLine(Verdict(report).view(), kPanelWidth);
  PrintAt(rt, kVerdictRow, static_cast<std::uint8_t>(CentreColumn(verdict.view())), verdict.view());

  rt.SetColours(colour::kLightGrey, colour::kDarkGrey);
  if (!console) return;
  constexpr pc::ByteView kKeyLine = "Press any key to end the check.";
  PrintAt(rt, kKeyLineRow, static_cast<std::uint8_t>(CentreColumn(kKeyLine)), kKeyLine);
}

}  // namespace

void KlampoMain(pc::Pc& pc) {
  KlampoProgram program(pc);
  rt::Runtime& rt = program.rt;
  program.report = CheckInstallation(rt.pc(), program.files);
  // A script that runs the check wants its exit code, and nobody may be there to press a key.
  const bool console = StandardInputIsConsole(rt.pc());
  DrawReport(rt, program.report, console);
  const std::uint8_t exit_code =
      program.report.LockWouldLock() ? klampo_exit::kLockWouldLock : klampo_exit::kLockWouldNotLock;
  if (console) {
    WaitForKey(rt);
    // This call must not return, or the script's ending below would run as well.
    EndProgram(rt, exit_code);
  }
  // The screen goes at once; the script and its user keep the verdict.
  const pc::ScreenLine verdict = Verdict(program.report);
  const pc::ScreenLine clash = ClashNote(program.report);
  EndWithReport(rt, exit_code, verdict.view(), clash.view());
}

}  // namespace talv
