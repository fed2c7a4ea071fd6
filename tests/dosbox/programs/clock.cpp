// CLOCK: writes the BIOS tick count to standard output as 8 hexadecimal digits, so that a test
// can time what runs between two readings in the machine's own time.
#include <cstdint>

#include "pc/dos/program.h"
#include "pc/dos_functions.h"
#include "pc/dos_handles.h"
#include "tests/dosbox/programs/bios_clock.h"

extern "C" int pc_dos_main() {
  const std::uint32_t ticks = dosbox_test::BiosTickCount();
  char digits[8];
  for (int i = 0; i < 8; ++i) {
    const int nibble = (ticks >> (28 - 4 * i)) & 0xF;
    digits[i] = static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
  }
  pc::dos::RegisterBlock regs;
  regs.set_ah(pc::dos_function::kWrite);
  regs.bx = pc::handle::kStandardOutput;
  regs.cx = sizeof(digits);
  regs.dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(digits));
  pc::dos::Dos(regs);
  return 0;
}
