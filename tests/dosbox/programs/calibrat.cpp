// CALIBRAT: the screen from which the harness learns the glyphs and colours of a machine:
// rows 0 to 3 hold the characters 0 to 255, 64 a row, light grey on black; row 5 holds a full
// block in each of the 16 colours. Waits for a key, then ends.
#include "tests/dosbox/programs/text_cells.h"

extern "C" int pc_dos_main() {
  test_program::StartTextScreen();
  for (int code = 0; code < 256; ++code) {
    test_program::PutCell(static_cast<std::uint8_t>(code / 64),
                          static_cast<std::uint8_t>(code % 64), static_cast<std::uint8_t>(code),
                          0x07);
  }
  for (std::uint8_t colour = 0; colour < 16; ++colour) {
    test_program::PutCell(5, colour, 0xDB, colour);
  }
  test_program::ReadKey();
  return 0;
}
