// PATTERN: draws the screen of screen_pattern.h, waits for a key, ends.
#include "tests/dosbox/programs/screen_pattern.h"
#include "tests/dosbox/programs/text_cells.h"

extern "C" int pc_dos_main() {
  dosbox_test::StartTextScreen();
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      dosbox_test::PutCell(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column),
                           dosbox_test::PatternCharacter(row, column),
                           dosbox_test::PatternAttribute(row, column));
    }
  }
  dosbox_test::ReadKey();
  return 0;
}
