#include "common/halt_machine.h"

namespace talv {

void HaltMachine(pc::Pc& pc) {
  pc.DisableInterrupts();
  pc.HaltForever();
}

}  // namespace talv
