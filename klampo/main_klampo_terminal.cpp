// KLAMPO.EXE on the terminal PC: checks the installation in the current directory.
#include "klampo/klampo.h"
#include "pc/term/term_pc.h"

int main() {
  pc::TermPc machine;
  machine.Run(&talv::KlampoMain);
}
