// The exit code with which the boot program tells its resident part that the shell may start:
// its one normal end. Read by the resident part's assembly too.
#pragma once

#include "pc/asm_constant.h"

#ifndef __ASSEMBLER__
#include <cstdint>

namespace talv {
#endif

PC_CONSTANT(std::uint8_t, kShellMayStart, 0);

#ifndef __ASSEMBLER__
}  // namespace talv
#endif
