// How the boot program's decision tells its resident part that the shell may start. Read by the
// resident part's assembly too.
#pragma once

#include "pc/asm_constant.h"

#ifndef __ASSEMBLER__
#include <cstdint>

namespace talv {
#endif

PC_CONSTANT(std::uint8_t, kShellMayStart, 0);
// The decision that ends so also writes a word of this length into its resident part's memory:
// a program that DOS loaded only in part can end with any code, but never writes that.
PC_CONSTANT(std::uint16_t, kShellWordBytes, 16);

#ifndef __ASSEMBLER__
}  // namespace talv
#endif
