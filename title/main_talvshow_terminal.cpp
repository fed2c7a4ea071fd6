// TALVSHOW.EXE: the title program on the terminal PC.
#include "pc/term/term_pc.h"
#include "title/talvshow.h"

int main() {
  pc::TermPc machine;
  machine.Run(talv::TalvshowMain);
}
