// Which display adapters a program finds, as a set of bits: several may be set at once (a VGA
// with an MDA beside it, say). TALVSHOW chooses its title by them, KLAMPO names them.
#pragma once

#include <cstdint>

#include "pc/pc.h"

namespace talv {

namespace adapter_bit {
inline constexpr std::uint8_t kCga = 1;  // colour text memory at B800h answers
inline constexpr std::uint8_t kMda = 2;  // monochrome text memory at B000h answers
inline constexpr std::uint8_t kEgaColour = 4;
inline constexpr std::uint8_t kEgaMono = 8;
inline constexpr std::uint8_t kVgaColour = 16;
inline constexpr std::uint8_t kVgaMono = 32;
inline constexpr std::uint8_t kHercules = 64;
inline constexpr std::uint8_t kColourInitialMode = 128;  // from the BIOS equipment word
}  // namespace adapter_bit

// The probes in their order: the equipment word, the display combination, the EGA information,
// the memory at B000:0FA0 and B800:0FA0 with the CRT controller of the same adapter, and the
// Hercules status port with B000:7FFE.
std::uint8_t DetectDisplayAdapters(pc::Pc& pc);

}  // namespace talv
