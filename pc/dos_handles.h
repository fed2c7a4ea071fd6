// The handles that DOS opens for every program. This header is part of the freestanding set and
// is read by the start-up's assembly too.
#pragma once

#include "pc/asm_constant.h"

#ifndef __ASSEMBLER__
#include <cstdint>

namespace pc::handle {
#endif

PC_CONSTANT(std::uint16_t, kStandardInput, 0);
PC_CONSTANT(std::uint16_t, kStandardOutput, 1);
PC_CONSTANT(std::uint16_t, kStandardError, 2);
PC_CONSTANT(std::uint16_t, kStandardAux, 3);
PC_CONSTANT(std::uint16_t, kStandardPrinter, 4);
// How many: the first handle that a program opens is at least this.
PC_CONSTANT(std::uint16_t, kStandardHandles, 5);

#ifndef __ASSEMBLER__
}  // namespace pc::handle
#endif
