// KEYECHO: shows "READY", then one row per key read through int 16h (function 00h): the key
// word in hex (scan code, character) and the character itself. ESC ends it, with the number
// of keys before it as the exit code.
#include "tests/dosbox/programs/text_cells.h"

extern "C" int pc_dos_main() {
  test_program::StartTextScreen();
  test_program::PutText(0, 0, "READY", 0x0F);
  std::uint8_t count = 0;
  for (;;) {
    const std::uint16_t key = test_program::ReadKey();
    if (key == 0x011B) return count;
    const auto row = static_cast<std::uint8_t>(2 + count % 22);
    test_program::PutHex(row, 0, key, 4, 0x07);
    test_program::PutCell(row, 5, static_cast<std::uint8_t>(key), 0x0E);
    ++count;
  }
}
