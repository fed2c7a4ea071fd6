// HALT: draws a screen, then cli; jmp $. Nothing after that may change the screen, and the
// line after it in the batch never runs.
#include "pc/dos/real_mode.h"
#include "tests/dosbox/programs/text_cells.h"

extern "C" int pc_dos_main() {
  test_program::StartTextScreen();
  test_program::PutText(10, 30, "HALTED FOR GOOD", 0x4F);
  pc::dos::HaltForever();
}
