// TALVBOOT, the boot program: it stands between DOS and the command interpreter, decides as the
// lock does, runs TALVGATE when a password is set, and lets the real shell start only after the
// lock ended well. On DOS its resident part (resident_dos.S) runs this program before every
// start of the shell, with the installation directory as the current one.
#pragma once

#include "pc/pc.h"

namespace talv {

// The program's entry. It ends with exit code 0, the one end after which the shell may start,
// when no password is set or TALVGATE ended with exit code 0 after it locked; at every other
// end it shows what is wrong and halts the machine.
[[noreturn]] void TalvbootMain(pc::Pc& pc);

}  // namespace talv
