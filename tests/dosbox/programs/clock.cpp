// CLOCK: writes the BIOS tick count (0040:006Ch, about 18.2 a second since midnight) to standard
// output as 8 hexadecimal digits, so that a test can time what runs between two readings in the
// machine's own time.
#include <cstdint>

#include "pc/dos/program.h"

extern "C" int pc_dos_main() {
  // Both halves of one count: no tick in between.
  pc::dos::DisableInterrupts();
  const std::uint32_t ticks = pc::dos::PeekWord(pc::FarPtr{0x40, 0x6C}) |
                              static_cast<std::uint32_t>(pc::dos::PeekWord(pc::FarPtr{0x40, 0x6E}))
                                  << 16;
  pc::dos::EnableInterrupts();
  char digits[8];
  for (int i = 0; i < 8; ++i) {
    const int nibble = (ticks >> (28 - 4 * i)) & 0xF;
    digits[i] = static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
  }
  pc::dos::RegisterBlock regs;
  regs.ax = 0x4000;
  regs.bx = 1;
  regs.cx = sizeof(digits);
  regs.dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(digits));
  pc::dos::Dos(regs);
  return 0;
}
