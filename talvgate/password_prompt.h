// The masked entry of the password, its verification, and the denial, lock-out and access
// screens. The last stage of the lock program: it never returns.
#pragma once

#include "talvgate/talvgate_program.h"

namespace talv {

// Ends the program after the right password (or at once when no password is stored); halts
// the machine at the third wrong password.
[[noreturn]] void PasswordPrompt(TalvgateProgram& program);

}  // namespace talv
