// A software interrupt (int 21h, 10h, 16h, ...) with every register taken from the register
// file and given back into it, flags included; and the far call that stands for one when a
// handler chains.
//
// Part of the DOS program build (16-bit freestanding).
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/dos/real_mode.h"
#include "pc/far_ptr.h"
#include "pc/interrupt_vectors.h"
#include "pc/registers.h"

// The lowest stack address in use while the program is inside DOS or the BIOS. A handler of
// ours that is entered on someone else's stack (DOS's, during a critical error) moves onto
// ours below this mark; see interrupt_hooks.h.
extern "C" std::uint32_t pc_dos_stack_mark;

namespace pc::dos {

// What CallInterrupt and CallFar share, with the register file's address in EAX: every register
// loaded from it (DS last, through the stack), and after the call stored back into it (AX, then DS
// and the flags, from the stack), with the operands that name its fields.
#define PC_DOS_LOAD_BLOCK           \
  "movw %c[es](%%eax), %%es\n\t"    \
  "movzwl %c[bx](%%eax), %%ebx\n\t" \
  "movzwl %c[cx](%%eax), %%ecx\n\t" \
  "movzwl %c[dx](%%eax), %%edx\n\t" \
  "movzwl %c[si](%%eax), %%esi\n\t" \
  "movzwl %c[di](%%eax), %%edi\n\t" \
  "movzwl %c[bp](%%eax), %%ebp\n\t" \
  "pushw %c[ds](%%eax)\n\t"         \
  "movzwl %c[ax](%%eax), %%eax\n\t" \
  "popw %%ds\n\t"
#define PC_DOS_STORE_BLOCK       \
  "movw %%bx, %c[bx](%%eax)\n\t" \
  "movw %%cx, %c[cx](%%eax)\n\t" \
  "movw %%dx, %c[dx](%%eax)\n\t" \
  "movw %%si, %c[si](%%eax)\n\t" \
  "movw %%di, %c[di](%%eax)\n\t" \
  "movw %%bp, %c[bp](%%eax)\n\t" \
  "movw %%es, %c[es](%%eax)\n\t" \
  "popl %%ebx\n\t"               \
  "movw %%bx, %c[ax](%%eax)\n\t" \
  "popw %c[ds](%%eax)\n\t"       \
  "popw %c[flags](%%eax)\n\t"
#define PC_DOS_BLOCK_OFFSETS                                                \
  [ax] "i"(offsetof(Registers, ax)), [bx] "i"(offsetof(Registers, bx)),     \
      [cx] "i"(offsetof(Registers, cx)), [dx] "i"(offsetof(Registers, dx)), \
      [si] "i"(offsetof(Registers, si)), [di] "i"(offsetof(Registers, di)), \
      [bp] "i"(offsetof(Registers, bp)), [ds] "i"(offsetof(Registers, ds)), \
      [es] "i"(offsetof(Registers, es)), [flags] "i"(offsetof(Registers, flags))

template <std::uint8_t Vector>
inline void CallInterrupt(Registers& regs) {
  Registers* block = &regs;
  // Every general register goes to the service, so the register file's address waits on the stack
  // and the old BP with it; DS comes back from SS, which is always ours.
  asm volatile(
      "pushl %%ebp\n\t"
      "pushl pc_dos_stack_mark\n\t"
      "pushl %%eax\n\t"
      "movl %%esp, pc_dos_stack_mark\n\t" PC_DOS_LOAD_BLOCK
      "int %[vector]\n\t"
      "pushfw\n\t"
      "pushw %%ds\n\t"
      "pushw %%ss\n\t"
      "popw %%ds\n\t"
      "pushl %%eax\n\t"
      "movl 8(%%esp), %%eax\n\t" PC_DOS_STORE_BLOCK
      "popl %%eax\n\t"
      "popl pc_dos_stack_mark\n\t"
      "popl %%ebp\n\t"
      "pushw %%ds\n\t"
      "popw %%es"
      : "+a"(block)
      : [vector] "i"(Vector), PC_DOS_BLOCK_OFFSETS
      : "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");
}

// A far call to a handler as an interrupt reaches it, pushf and call far: how a handler of ours
// chains to the one that was on its vector before. The flags pushed are the current ones; the
// flags the handler returns with come back in the register file, as after CallInterrupt.
inline void CallFar(Registers& regs, FarPtr target) {
  struct Call {
    Registers regs;
    std::uint16_t offset, segment;
  } call{regs, target.offset, target.segment};
  Call* block = &call;
  // As CallInterrupt, with the target pushed below the saved block address: SS is the one
  // segment register that still reaches it once every other one is the handler's.
  asm volatile(
      "pushl %%ebp\n\t"
      "pushl pc_dos_stack_mark\n\t"
      "pushl %%eax\n\t"
      "pushw %c[segment](%%eax)\n\t"
      "pushw %c[offset](%%eax)\n\t"
      "movl %%esp, pc_dos_stack_mark\n\t" PC_DOS_LOAD_BLOCK
      "pushfw\n\t"
      "lcallw *%%ss:2(%%esp)\n\t"
      "pushfw\n\t"
      "pushw %%ds\n\t"
      "pushw %%ss\n\t"
      "popw %%ds\n\t"
      "pushl %%eax\n\t"
      "movl 12(%%esp), %%eax\n\t" PC_DOS_STORE_BLOCK
      "addl $4, %%esp\n\t"
      "popl %%eax\n\t"
      "popl pc_dos_stack_mark\n\t"
      "popl %%ebp\n\t"
      "pushw %%ds\n\t"
      "popw %%es"
      : "+a"(block)
      : [offset] "i"(offsetof(Call, offset)), [segment] "i"(offsetof(Call, segment)),
        PC_DOS_BLOCK_OFFSETS
      : "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");
  regs = call.regs;
}

#undef PC_DOS_LOAD_BLOCK
#undef PC_DOS_STORE_BLOCK
#undef PC_DOS_BLOCK_OFFSETS

// Our own calls of DOS and the BIOS: a zero DS or ES stands for our segment, where the buffers
// of our calls are, as the system code's BIOS services take it on every PC. A call that means
// segment 0 itself goes through CallInterrupt.
inline void WithOurSegments(Registers& regs) {
  if (regs.ds == 0) regs.ds = DataSegment();
  if (regs.es == 0) regs.es = DataSegment();
}
inline void Dos(Registers& regs) {
  WithOurSegments(regs);
  CallInterrupt<vector::kDos>(regs);
}
inline void Video(Registers& regs) {
  WithOurSegments(regs);
  CallInterrupt<vector::kVideo>(regs);
}
inline void Keyboard(Registers& regs) {
  WithOurSegments(regs);
  CallInterrupt<vector::kKeyboard>(regs);
}

}  // namespace pc::dos
