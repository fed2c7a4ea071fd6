// TALVSHOW.EXE as a DOS program: the title show on the real machine, then TALVSET in its place.
#include "pc/dos/dos_pc.h"
#include "pc/dos/program.h"
#include "talvshow/talvshow.h"

extern "C" int pc_dos_main() {
  pc::dos::DosPc machine;
  talv::TalvshowMain(machine);
}
