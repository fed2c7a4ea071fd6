// What the DOSBox test programs write to standard output (DOS 40h, handle 1): numbers in
// hexadecimal, for a test to read back.
#pragma once

#include <cstdint>

#include "pc/dos/software_interrupt.h"
#include "pc/dos_functions.h"
#include "pc/dos_handles.h"

namespace test_program {

// `digits` hexadecimal digits of `value`, capitals, at text[length] on; length moves past them.
inline void AppendHex(char* text, std::uint16_t& length, std::uint32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    const int nibble = (value >> shift) & 0xF;
    text[length++] = static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
  }
}

inline void WriteStandardOutput(const char* text, std::uint16_t length) {
  pc::Registers regs;
  regs.set_ah(pc::dos_function::kWrite);
  regs.bx = pc::handle::kStandardOutput;
  regs.cx = length;
  regs.dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(text));
  pc::dos::Dos(regs);
}

}  // namespace test_program
