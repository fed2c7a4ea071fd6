// TALVSET.EXE on the terminal PC: the current directory is the installation.
#include "talvset/talvset.h"
#include "pc/term/term_pc.h"

int main() {
  pc::TermPc machine;
  machine.Run(&talv::TalvsetMain);
}
