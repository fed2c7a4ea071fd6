// The interrupt vectors that the programs hook, call or ask DOS about. This header is part of
// the freestanding set and is read by the start-up's assembly too.
#pragma once

#include "pc/asm_constant.h"

#ifndef __ASSEMBLER__
#include <cstdint>

namespace pc::vector {
#endif

PC_CONSTANT(std::uint8_t, kTimer, 0x08);             // the timer chip's interrupt, the BIOS's tick
PC_CONSTANT(std::uint8_t, kVideo, 0x10);             // BIOS video services
PC_CONSTANT(std::uint8_t, kKeyboard, 0x16);          // BIOS keyboard services
PC_CONSTANT(std::uint8_t, kTimerTick, 0x1C);         // called by the BIOS on every tick
PC_CONSTANT(std::uint8_t, kDos, 0x21);               // DOS services
PC_CONSTANT(std::uint8_t, kTerminateAddress, 0x22);  // where DOS goes on when a program ends
PC_CONSTANT(std::uint8_t, kControlC, 0x23);          // DOS's Ctrl-C and Ctrl-Break exit
PC_CONSTANT(std::uint8_t, kCriticalError, 0x24);
PC_CONSTANT(std::uint8_t, kMultiplex, 0x2F);  // DOS 3 and later: resident programs, multitaskers

#ifndef __ASSEMBLER__
}  // namespace pc::vector
#endif
