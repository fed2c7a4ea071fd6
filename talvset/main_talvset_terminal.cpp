// TALVSET.EXE on the terminal PC: the current directory is the installation.
#include "pc/term/term_pc.h"
#include "talvset/talvset.h"

int main() {
  pc::TermPc machine;
  machine.Run(&talv::TalvsetMain);
}
