// CRITERR: a critical-error handler of ours on 24h answers "fail" (AL = 3) with iret. It is
// called as DOS calls it, once from our stack and once from a stack in another segment, and
// each time it must see the registers it was given and hand back all but AL unchanged.
// Exit code 0 when all holds, otherwise the number of the first check that failed.
#include "pc/dos/interrupt_hooks.h"
#include "pc/interrupt_vectors.h"
#include "tests/dosbox/programs/text_cells.h"

namespace {

// What DOS hands a critical-error handler for a failed write on drive C: (AH flags, AL drive),
// and the same with the handler's Fail in AL.
constexpr std::uint16_t kWriteOnDriveC = 0x1A02;
constexpr std::uint16_t kFailedOnDriveC = 0x1A03;

struct Seen {
  std::uint16_t ax, di, bp, si, ds;
  int calls;
};

pc::dos::HandlerEnd OnCriticalError(pc::Registers& regs, void* context) {
  auto& seen = *static_cast<Seen*>(context);
  seen = Seen{regs.ax, regs.di, regs.bp, regs.si, regs.ds, seen.calls + 1};
  regs.set_al(3);
  return pc::dos::HandlerEnd::kReturn;
}

pc::Registers CriticalErrorRegisters() {
  pc::Registers regs;
  regs.ax = kWriteOnDriveC;
  regs.bx = 0x1111;
  regs.cx = 0x2222;
  regs.dx = 0x3333;
  regs.si = 0x4444;
  regs.di = 0x000C;  // general failure
  regs.bp = 0x5555;
  regs.ds = 0x6666;
  regs.es = 0x7777;
  return regs;
}

int CheckAnswer(const pc::Registers& after, const Seen& seen, int calls) {
  const pc::Registers given = CriticalErrorRegisters();
  if (seen.calls != calls) return 1;
  if (seen.ax != given.ax || seen.di != given.di || seen.bp != given.bp || seen.si != given.si ||
      seen.ds != given.ds) {
    return 2;
  }
  if (after.ax != kFailedOnDriveC) return 3;
  if (after.bx != given.bx || after.cx != given.cx || after.dx != given.dx ||
      after.si != given.si || after.di != given.di || after.bp != given.bp ||
      after.ds != given.ds || after.es != given.es) {
    return 4;
  }
  return 0;
}

// A stack in another segment, as DOS has its own: SS:SP point into this buffer through a
// segment other than ours.
alignas(16) std::uint8_t foreign_stack[1024];

// int 24h with SS:SP on the foreign stack, as DOS would raise it in the middle of a call of
// ours (hence the stack mark, which CallInterrupt would set). AX carries the code in and the
// answer out; BX must come back as it went.
std::uint16_t CallFromForeignStack(std::uint16_t ax, std::uint16_t* check) {
  const auto linear = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(foreign_stack));
  const auto segment = static_cast<std::uint16_t>(pc::dos::DataSegment() + linear / 16 + 1);
  const std::uint16_t top = sizeof(foreign_stack) - 32;
  std::uint16_t bx = 0xBEEF;
  asm volatile(
      "pushl pc_dos_stack_mark\n\t"
      "movl %%esp, pc_dos_stack_mark\n\t"
      "movw %%ss, %%cx\n\t"
      "movl %%esp, %%edx\n\t"
      "cli\n\t"
      "movw %w[segment], %%ss\n\t"
      "movzwl %w[top], %%esp\n\t"
      "int %[critical_error]\n\t"
      "movw %%cx, %%ss\n\t"
      "movl %%edx, %%esp\n\t"
      "sti\n\t"
      "popl pc_dos_stack_mark"
      : "+a"(ax), "+b"(bx)
      : [segment] "r"(segment), [top] "r"(top), [critical_error] "i"(pc::vector::kCriticalError)
      : "ecx", "edx", "memory", "cc");
  *check = bx;
  return ax;
}

}  // namespace

extern "C" int pc_dos_main() {
  test_program::StartTextScreen();
  Seen seen{};
  pc::dos::VectorHook hook;
  if (!hook.Hook(pc::vector::kCriticalError, OnCriticalError, &seen)) return 10;

  pc::Registers regs = CriticalErrorRegisters();
  pc::dos::CallInterrupt<pc::vector::kCriticalError>(regs);
  int failed = CheckAnswer(regs, seen, 1);

  if (failed == 0) {
    std::uint16_t bx = 0;
    const std::uint16_t ax = CallFromForeignStack(kWriteOnDriveC, &bx);
    if (seen.calls != 2 || seen.ax != kWriteOnDriveC) {
      failed = 5;
    } else if (ax != kFailedOnDriveC || bx != 0xBEEF) {
      failed = 6;
    }
  }

  hook.Unhook();
  if (failed == 0 && !(pc::dos::GetVector(pc::vector::kCriticalError) == hook.previous()))
    failed = 7;
  test_program::PutText(0, 0, failed == 0 ? "CRITICAL ERROR HANDLER OK" : "FAILED", 0x0F);
  return failed;
}
