// TALVGATE.EXE: the lock program on the terminal PC.
#include "lock/main_flow.h"
#include "pc/term/term_pc.h"

int main() {
  pc::TermPc machine;
  machine.Run(talv::TalvgateMain);
}
