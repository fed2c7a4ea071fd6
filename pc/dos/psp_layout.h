// Where DOS keeps what a program is started with, in its program segment prefix, and the size
// of a memory block in the arena header before it. Read by the C++ of a DOS program and by its
// assembly (the boot program's resident part) alike.
#pragma once

#include "pc/asm_constant.h"

#ifndef __ASSEMBLER__
#include <cstdint>

namespace pc::dos {
#endif

PC_CONSTANT(std::uint16_t, kPspParagraphs, 0x10);   // the PSP's size: the image follows it
PC_CONSTANT(std::uint16_t, kPspParent, 0x16);       // the segment of the parent's PSP
PC_CONSTANT(std::uint16_t, kPspEnvironment, 0x2C);  // the segment of its environment
// The two file control blocks that DOS fills from the first two arguments.
PC_CONSTANT(std::uint16_t, kPspFirstFcb, 0x5C);
PC_CONSTANT(std::uint16_t, kPspSecondFcb, 0x6C);
// The command line after the program's name: its length, then the characters and a CR.
PC_CONSTANT(std::uint16_t, kPspTailLength, 0x80);
PC_CONSTANT(std::uint16_t, kPspTail, 0x81);
// The size in paragraphs of a memory block, in its arena header, the paragraph before it.
PC_CONSTANT(std::uint16_t, kArenaSize, 3);

#ifndef __ASSEMBLER__
}  // namespace pc::dos
#endif
