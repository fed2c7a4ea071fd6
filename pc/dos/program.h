// What a DOS program of ours has from its start-up (startup.S): its entry, its PSP, the memory
// it kept, and its end.
//
// Part of the DOS program build (16-bit freestanding).
#pragma once

#include <cstdint>

#include "pc/dos/psp_layout.h"
#include "pc/dos/real_mode.h"
#include "pc/dos/software_interrupt.h"
#include "pc/dos_functions.h"
#include "pc/far_ptr.h"

// The program's entry, defined by each program; its value is the exit code (4Ch).
extern "C" int pc_dos_main();

extern "C" std::uint16_t pc_dos_psp_segment;
// DOS's BREAK setting as the program found it; start-up turned it off for the whole run.
extern "C" std::uint8_t pc_dos_break_state;
// A linker symbol whose address is the count: from the PSP to the top of the stack.
extern "C" char __memory_paragraphs[];

namespace pc::dos {

inline std::uint16_t PspSegment() {
  return pc_dos_psp_segment;
}

// The paragraphs that the program's memory block keeps once start-up has given back the rest.
inline std::uint16_t MemoryParagraphs() {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(__memory_paragraphs));
}

// The command line after the program's name, as DOS left it at PSP:80h.
inline FarPtr CommandTail() {
  return FarPtr{PspSegment(), kPspTail};
}
inline std::uint8_t CommandTailLength() {
  return PeekByte(FarPtr{PspSegment(), kPspTailLength});
}

// DOS's BREAK setting back as the program found it, for an end of any kind.
inline void RestoreBreakSetting() {
  Registers regs;
  regs.set_ah(dos_function::kBreakSetting);
  regs.set_al(dos_function::kSetBreak);
  regs.dx = pc_dos_break_state;
  Dos(regs);
}

// BREAK goes back as it was; int 23h stays ours to the end, as DOS puts the parent's back
// itself: given back before 4Ch, a Ctrl-C waiting there would end us with errorlevel 0.
[[noreturn]] inline void Exit(std::uint8_t code) {
  RestoreBreakSetting();
  Registers regs;
  regs.set_ah(dos_function::kTerminate);
  regs.set_al(code);
  Dos(regs);
  __builtin_unreachable();
}

}  // namespace pc::dos
