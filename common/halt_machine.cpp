#include "common/halt_machine.h"

namespace talv {

void HaltMachine(pc::Pc& pc) {
  pc.DisableInterrupts();
  pc.HaltForever();
  __builtin_unreachable();  // the machine's ends do not return
}

}  // namespace talv
