// KLAMPO.EXE as a DOS program: checks the installation in the current directory.
#include "klampo/klampo.h"
#include "pc/dos/dos_pc.h"
#include "pc/dos/program.h"

extern "C" int pc_dos_main() {
  pc::dos::DosPc machine;
  talv::KlampoMain(machine);
}
