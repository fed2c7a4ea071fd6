// TALVGATE.EXE: the lock program on the terminal PC.
#include "pc/term/process/stop_signals.h"
#include "pc/term/term_pc.h"
#include "talvgate/talvgate.h"

namespace {

// The dynamic loader has run, but no constructor of ours or of a library: nothing earlier can
// be done from inside the program. A held Ctrl-Z therefore cannot stop the lock in the
// milliseconds before it makes the terminal raw; a login program that starts it with the signals
// already ignored closes even the loader's moment.
void IgnoreStopsFirst(int, char**, char**) {
  pc::IgnoreStopSignals();
}
using StartHook = void (*)(int, char**, char**);
[[gnu::used, gnu::section(".preinit_array")]] const StartHook kFirst = IgnoreStopsFirst;

}  // namespace

int main() {
  pc::TermPc machine;
  machine.Run(talv::TalvgateMain);
}
