// BRKSTATE: DOS's BREAK setting as this program found it, as its errorlevel (0 off, 1 on).
// BRKSTATE ON turns it on for the programs after it: start-up turned it off, and the end sets
// back what start-up found, so the program changes what was found.
#include "pc/dos/program.h"

extern "C" int pc_dos_main() {
  if (pc::dos::CommandTailLength() > 0) {
    pc_dos_break_state = 1;
    return 0;
  }
  return pc_dos_break_state;
}
