// The port of the debug-exit device that QemuRun gives QEMU's machine: a byte written
// there ends QEMU (its status: the byte times two, plus one). Read by the harness and by QUIT.
#pragma once

#include "pc/asm_constant.h"

#ifndef __ASSEMBLER__
#include <cstdint>

namespace harness {
#endif

PC_CONSTANT(std::uint16_t, kDebugExitPort, 0xF4);

#ifndef __ASSEMBLER__
}  // namespace harness
#endif
