// TALVGATE.EXE as a DOS program: the real machine is the PC.
#include "pc/dos/dos_pc.h"
#include "pc/dos/program.h"
#include "talvgate/talvgate.h"

extern "C" int pc_dos_main() {
  pc::dos::DosPc machine;
  talv::TalvgateMain(machine);
}
