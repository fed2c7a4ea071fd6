// The end of the lock-out: nothing ever happens again until the machine is reset.
#pragma once

#include "pc/pc.h"

namespace talv {

// Leaves the screen as it is and closes nothing; not even the restart keys are handled.
[[noreturn]] void HaltMachine(pc::Pc& pc);

}  // namespace talv
