// TALVSHOW.EXE: the title program on the terminal PC.
#include "pc/term/pictures/graphics_renderer.h"
#include "pc/term/term_pc.h"
#include "talvshow/talvshow.h"

int main() {
  pc::TermPc machine(pc::MakeGraphicsRenderer);
  machine.Run(talv::TalvshowMain);
}
