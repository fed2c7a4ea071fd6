// RUNCHILD: starts EXITCODE.EXE 77 with DOS function 4Bh and ends with the child's exit code
// (4Dh). DOS can only load the child in the memory that our start-up gave back with 4Ah;
// when 4Bh fails, the exit code is 200 plus DOS's error code.
#include <cstdint>

#include "pc/dos/program.h"
#include "pc/dos_functions.h"

namespace {

struct [[gnu::packed]] ExecBlock {
  std::uint16_t environment;  // 0: a copy of ours
  std::uint16_t tail_offset, tail_segment;
  std::uint16_t fcb1_offset, fcb1_segment;
  std::uint16_t fcb2_offset, fcb2_segment;
};

std::uint16_t Offset(const void* p) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace

extern "C" int pc_dos_main() {
  static const char kProgram[] = "EXITCODE.EXE";
  static const char kTail[] = "\x03 77\r";
  const std::uint16_t ours = pc::dos::DataSegment();
  const std::uint16_t psp = pc::dos::PspSegment();
  ExecBlock block{0, Offset(kTail), ours, pc::dos::kPspFirstFcb, psp, pc::dos::kPspSecondFcb, psp};

  pc::Registers regs;
  regs.set_ah(pc::dos_function::kExecute);
  regs.set_al(pc::dos_function::kLoadAndRun);
  regs.dx = Offset(kProgram);
  regs.bx = Offset(&block);
  pc::dos::Dos(regs);
  if (regs.carry()) return 200 + (regs.ax & 0x3F);

  regs = pc::Registers{};
  regs.set_ah(pc::dos_function::kGetReturnCode);
  pc::dos::Dos(regs);
  return regs.al();
}
