// TALVBOOT.EXE's decision as a DOS program: started by the program's resident part
// (resident_dos.S), in the installation directory.
#include "pc/dos/dos_pc.h"
#include "pc/dos/program.h"
#include "talvboot/talvboot.h"

extern "C" int pc_dos_main() {
  pc::dos::DosPc machine;
  talv::TalvbootMain(machine);
}
