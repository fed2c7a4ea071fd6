// Fields of the BIOS data area (segment 0040h) that the BIOS, the runtime and the programs share.
// This header is part of the freestanding set and is read by assembly too.
#pragma once

#include "pc/asm_constant.h"

#ifndef __ASSEMBLER__
#include <cstdint>

#include "pc/far_ptr.h"

namespace pc::bda {
#endif

PC_CONSTANT(std::uint16_t, kSegment, 0x0040);

PC_CONSTANT(std::uint16_t, kEquipment, 0x0010);       // word
PC_CONSTANT(std::uint16_t, kMemorySize, 0x0013);      // word: base memory in KiB
PC_CONSTANT(std::uint16_t, kKeyboardHead, 0x001A);    // word, offset in segment 0040h
PC_CONSTANT(std::uint16_t, kKeyboardTail, 0x001C);    // word
PC_CONSTANT(std::uint16_t, kKeyboardBuffer, 0x001E);  // 16 words
PC_CONSTANT(std::uint16_t, kKeyboardBufferEnd, 0x003E);
PC_CONSTANT(std::uint16_t, kVideoMode, 0x0049);        // byte
PC_CONSTANT(std::uint16_t, kColumns, 0x004A);          // word
PC_CONSTANT(std::uint16_t, kPageSize, 0x004C);         // word
PC_CONSTANT(std::uint16_t, kPageStart, 0x004E);        // word: the active page's offset
PC_CONSTANT(std::uint16_t, kCursorPositions, 0x0050);  // 8 words: column low, row high
PC_CONSTANT(std::uint16_t, kCursorShape, 0x0060);      // word: end line low, start line high
PC_CONSTANT(std::uint16_t, kActivePage, 0x0062);       // byte
PC_CONSTANT(std::uint16_t, kCrtBasePort, 0x0063);      // word
PC_CONSTANT(std::uint16_t, kTickCount, 0x006C);        // dword, low word first
PC_CONSTANT(std::uint16_t, kMidnightFlag, 0x0070);     // byte
PC_CONSTANT(std::uint16_t, kRows, 0x0084);             // byte: rows minus 1
PC_CONSTANT(std::uint16_t, kEgaInfo, 0x0087);          // byte: EGA and VGA only
PC_CONSTANT(std::uint16_t, kKeyboardStart, 0x0080);    // word: where the buffer begins
PC_CONSTANT(std::uint16_t, kKeyboardEnd, 0x0082);      // word: just past its end

// Equipment word bits 4-5: the initial video mode.
PC_CONSTANT(std::uint16_t, kEquipmentVideoMask, 0x0030);
PC_CONSTANT(std::uint16_t, kEquipmentColour80, 0x0020);
PC_CONSTANT(std::uint16_t, kEquipmentMono80, 0x0030);

// EGA information byte (0040:0087), kept by an EGA or VGA BIOS.
PC_CONSTANT(std::uint8_t, kEgaInfoKeptMemory, 0x80);  // the last mode set kept the memory
PC_CONSTANT(std::uint8_t, kEgaInfo256K, 0x60);        // bits 5-6: video memory
PC_CONSTANT(std::uint8_t, kEgaInfoMonochrome, 0x02);  // a monochrome display is attached

// Offset of the CRT controller's input status register from its base port (0040:0063).
PC_CONSTANT(std::uint16_t, kStatusPortOffset, 6);

// A cursor shape whose start line has bit 5 set shows no cursor.
PC_CONSTANT(std::uint16_t, kCursorHiddenBit, 0x2000);

#ifndef __ASSEMBLER__
constexpr FarPtr At(std::uint16_t offset) {
  return FarPtr{kSegment, offset};
}

}  // namespace pc::bda
#endif
