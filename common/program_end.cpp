#include "common/program_end.h"

#include "common/screen_procedures.h"
#include "pc/dos_handles.h"

namespace talv {
namespace {

void WriteReportLine(pc::Pc& pc, std::uint16_t handle, pc::ByteView text) {
  if (text.empty()) return;
  // Nothing is left to do about a failed write at the very end.
  (void)pc.DosWrite(handle, text.data(), static_cast<std::uint16_t>(text.size()));
  (void)pc.DosWrite(handle, "\r\n", 2);
}

}  // namespace

void EndWithReport(rt::Runtime& rt, std::uint8_t exit_code, pc::ByteView first,
                   pc::ByteView second) {
  LeaveScreen(rt);
  const std::uint16_t handle =
      exit_code == 0 ? pc::handle::kStandardOutput : pc::handle::kStandardError;
  WriteReportLine(rt.pc(), handle, first);
  WriteReportLine(rt.pc(), handle, second);
  rt.pc().DosTerminate(exit_code);
}

}  // namespace talv
