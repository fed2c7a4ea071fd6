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

// B000h without waiting when the equipment word says 80x25 monochrome. Otherwise B800h, with
// the CRT status port (base port + 6) when the BIOS knows no EGA or VGA, without it when it does.
TextVideo ProbeTextVideo(pc::Pc& pc);

// Writes one character-attribute word. With a status port: lets a retrace under way end, then,
// with interrupts disabled, waits for the next one to begin, writes and enables interrupts.
void WriteTextCell(pc::Pc& pc, std::uint16_t status_port, pc::FarPtr at, std::uint16_t cell);

}  // namespace talv
