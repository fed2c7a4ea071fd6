#include "companions/program_end.h"

namespace talv {

namespace {

constexpr std::uint16_t kStandardOutput = 1;
constexpr std::uint16_t kStandardError = 2;

void WriteLine(pc::Pc& pc, std::uint16_t handle, pc::ByteView text) {
  if (text.empty()) return;
  // Nothing is left to do about a failed write at the very end.
  (void)pc.DosWrite(handle, text.data(), static_cast<std::uint16_t>(text.size()));
  (void)pc.DosWrite(handle, "\r\n", 2);
}

}  // namespace

void EndWithExitCode(pc::Pc& pc, std::uint8_t exit_code) {
  pc.SetColours(7, 0);
  pc.ClearScreen();
  pc.DosTerminate(exit_code);
}

void EndWithReport(pc::Pc& pc, std::uint8_t exit_code, pc::ByteView first, pc::ByteView second) {
  pc.SetColours(7, 0);
  pc.ClearScreen();
  const std::uint16_t handle = exit_code == 0 ? kStandardOutput : kStandardError;
  WriteLine(pc, handle, first);
  WriteLine(pc, handle, second);
  pc.DosTerminate(exit_code);
}

}  // namespace talv
