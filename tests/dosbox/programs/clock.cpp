// CLOCK: writes the BIOS tick count to standard output as 8 hexadecimal digits, so that a test
// can time what runs between two readings in the machine's own time.
#include <cstdint>

#include "pc/dos/program.h"
#include "tests/dosbox/programs/bios_clock.h"
#include "tests/dosbox/programs/standard_output.h"

extern "C" int pc_dos_main() {
  char digits[8];
  std::uint16_t length = 0;
  test_program::AppendHex(digits, length, test_program::BiosTickCount(), 8);
  test_program::WriteStandardOutput(digits, length);
  return 0;
}
