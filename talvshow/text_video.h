// How the title's effects reach the text screen: straight into video memory, and on a CGA only
// at the start of a horizontal retrace, where a write does not snow.
#pragma once

#include <cstdint>

#include "pc/far_ptr.h"
#include "pc/pc.h"

namespace talv {

struct TextVideo {
  std::uint16_t segment = 0;      // 0 until probed
  std::uint16_t status_port = 0;  // the CRT status port to wait on; 0 writes without waiting
};

// For the display adapters found (DetectDisplayAdapters): B000h without waiting when the machine
// started in monochrome text. Otherwise B800h, with the CRT status port (the BIOS data area's
// base port + 6) when no EGA or VGA was found, without it when one was.
TextVideo TextVideoFor(pc::Pc& pc, std::uint8_t adapters);

// Writes one character-attribute word. With a status port: lets a retrace under way end, then,
// with interrupts disabled, waits for the next one to begin, writes and enables interrupts.
void WriteTextCell(pc::Pc& pc, std::uint16_t status_port, pc::FarPtr at, std::uint16_t cell);

}  // namespace talv
