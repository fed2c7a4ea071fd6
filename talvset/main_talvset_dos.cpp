// TALVSET.EXE as a DOS program: the current directory is the installation.
#include "pc/dos/dos_pc.h"
#include "pc/dos/program.h"
#include "talvset/talvset.h"

extern "C" int pc_dos_main() {
  pc::dos::DosPc machine;
  talv::TalvsetMain(machine);
}
