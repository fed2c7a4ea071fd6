// The functions of the BIOS video services (interrupt 10h, in AH) that the programs, their
// runtime and the boot program's resident part call. This header is part of the freestanding
// set and is read by assembly too.
#pragma once

#include "pc/asm_constant.h"

#ifndef __ASSEMBLER__
#include <cstdint>

namespace pc::bios_video {
#endif

PC_CONSTANT(std::uint8_t, kSetMode, 0x00);            // AL mode; bit 7 keeps the video memory
PC_CONSTANT(std::uint8_t, kSetCursorShape, 0x01);     // CH start line, CL end line
PC_CONSTANT(std::uint8_t, kSetCursorPosition, 0x02);  // BH page, DH row, DL column (from 0)
PC_CONSTANT(std::uint8_t, kGetCursor, 0x03);          // BH page: DX position, CX shape
PC_CONSTANT(std::uint8_t, kWriteTeletype, 0x0E);      // AL character, BH page: as a terminal
PC_CONSTANT(std::uint8_t, kGetMode, 0x0F);            // AL mode, AH columns, BH page
PC_CONSTANT(std::uint8_t, kPalette, 0x10);            // AL 00h one register, 02h all
PC_CONSTANT(std::uint8_t, kEgaInformation, 0x12);     // with BL = 10h

#ifndef __ASSEMBLER__
}  // namespace pc::bios_video
#endif
