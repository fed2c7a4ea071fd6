// The exit code with which a program's start-up refuses a CPU before the 386 (startup.S), which
// the boot program's resident part tells apart from other ends. Read by assembly too.
#pragma once

#include "pc/asm_constant.h"

#ifndef __ASSEMBLER__
#include <cstdint>

namespace pc::dos {
#endif

PC_CONSTANT(std::uint8_t, kOldCpuExitCode, 0xFF);

#ifndef __ASSEMBLER__
}  // namespace pc::dos
#endif
