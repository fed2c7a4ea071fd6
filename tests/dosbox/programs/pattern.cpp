// PATTERN: draws the screen of screen_pattern.h, waits for a key, ends.
#include "tests/dosbox/programs/screen_pattern.h"
#include "tests/dosbox/programs/text_cells.h"

extern "C" int pc_dos_main() {
  test_program::StartTextScreen();
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      test_program::PutCell(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column),
                            test_program::PatternCharacter(row, column),
                            test_program::PatternAttribute(row, column));
    }
  }
  test_program::ReadKey();
  return 0;
}
