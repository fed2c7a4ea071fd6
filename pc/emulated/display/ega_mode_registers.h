// The register values that the BIOS of an EGA (with at least 128 KiB and an enhanced or a
// monochrome display) or a VGA loads when it sets a mode, for the sequencer, the attribute
// controller and the graphics controller. Text modes are here for what they reset: the
// graphics controller back to alphanumeric odd/even addressing at B800h or B000h, and the
// text palette.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "pc/emulated/display/video_chip.h"

namespace pc::display {

struct EgaModeRegisters {
  std::array<std::uint8_t, 4> sequencer{};   // 1-4: clocking mode to memory mode
  std::array<std::uint8_t, 20> attribute{};  // 00h-13h
  std::array<std::uint8_t, 9> graphics{};    // 0-8
};

// Modes 0-3 and 7 (text), 0Fh and 10h (640 by 350 graphics); nullopt for any other.
std::optional<EgaModeRegisters> BiosModeRegisters(VideoChip chip, std::uint8_t mode);

}  // namespace pc::display
