// TALVGATE, the lock program: installation check, password file, lock screen and prompt.
#pragma once

#include "pc/pc.h"

namespace talv {

// The program's entry. It ends through the machine: exit code 0 on every normal end, the
// runtime's fatal error report when the password file cannot be read, or the halt at lock-out.
[[noreturn]] void TalvgateMain(pc::Pc& pc);

}  // namespace talv
