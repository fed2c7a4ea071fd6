#include "companions/klampo.h"

#include "common/keyboard.h"
#include "common/screen_procedures.h"
#include "companions/companion_header.h"
#include "companions/installation_check.h"
#include "companions/panel_line.h"
#include "companions/program_end.h"
#include "companions/standard_input.h"

namespace talv {
namespace {

// The program-wide state of KLAMPO.
struct KlampoProgram {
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

void PanelLine(pc::Pc& pc, std::uint8_t row, pc::ByteView label, pc::ByteView value) {
  pc::ByteString first(kIndent, ' ');
  first.Append(label);
  const pc::ByteString line = LeftLine(first.view(), value, kValueColumn, kPanelWidth);
  PrintAt(pc, row, static_cast<std::uint8_t>(CentreColumn(line.view())), line.view());
}

void DrawReport(pc::Pc& pc, const InstallationReport& report, bool console) {
  pc.SetColours(7, 0);
  pc.ClearScreen();
  CompanionHeader(pc, kTitleLine);

  std::uint8_t row = kFirstRow;
  PanelLine(pc, row++, "", "");
  for (std::size_t i = 0; i < kInstallationFiles.size(); ++i) {
    PanelLine(pc, row++, kInstallationFiles[i], report.present[i] ? "present" : "missing");
  }
  PanelLine(pc, row++, "Password", report.password_set ? "set" : "not set");
  PanelLine(pc, row++, "Display adapter", DisplayAdapterName(report.adapter));
  PanelLine(pc, row++, "", "");

  const bool locks = report.LockWouldLock();
  pc.SetColours(locks ? 10 : 12, 0);
  const pc::ByteString verdict = CentredLine(
      locks ? "TALVGATE will lock this PC." : "TALVGATE will not lock this PC.", kPanelWidth);
  PrintAt(pc, kVerdictRow, static_cast<std::uint8_t>(CentreColumn(verdict.view())), verdict.view());

  pc.SetColours(7, 8);
  if (!console) return;
  constexpr pc::ByteView kKeyLine = "Press any key to end the check.";
  PrintAt(pc, kKeyLineRow, static_cast<std::uint8_t>(CentreColumn(kKeyLine)), kKeyLine);
}

}  // namespace

void KlampoMain(pc::Pc& pc) {
  KlampoProgram program;
  program.report = CheckInstallation(pc, program.files);
  // A script that runs the check wants its exit code, and nobody may be there to press a key.
  const bool console = StandardInputIsConsole(pc);
  DrawReport(pc, program.report, console);
  if (console) WaitForKey(pc);
  EndWithExitCode(pc, program.report.LockWouldLock() ? klampo_exit::kLockWouldLock
                                                     : klampo_exit::kLockWouldNotLock);
}

}  // namespace talv
