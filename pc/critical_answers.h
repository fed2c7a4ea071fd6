// What a critical-error handler (vector 24h) answers in AL, and which of the answers DOS 3 and
// later allow, as bits of the AH it hands the handler (DOS 2 sets none and allows all but Fail).
// This header is part of the freestanding set and is read by assembly too.
#pragma once

#include "pc/asm_constant.h"

#ifndef __ASSEMBLER__
#include <cstdint>

namespace pc::critical_answer {
#endif

PC_CONSTANT(std::uint8_t, kIgnore, 0);
PC_CONSTANT(std::uint8_t, kRetry, 1);
PC_CONSTANT(std::uint8_t, kAbort, 2);  // DOS ends the program whose call it was
PC_CONSTANT(std::uint8_t, kFail, 3);   // the call fails; DOS 3 and later

PC_CONSTANT(std::uint8_t, kFailAllowed, 0x08);
PC_CONSTANT(std::uint8_t, kRetryAllowed, 0x10);
PC_CONSTANT(std::uint8_t, kIgnoreAllowed, 0x20);

#ifndef __ASSEMBLER__
}  // namespace pc::critical_answer
#endif
