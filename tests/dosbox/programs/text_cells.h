// Writing cells straight into the text screen (80 by 25) for the DOSBox test programs, and
// reading keys through the BIOS. The screen is the colour one at B800h in mode 3, or on a
// machine whose equipment word says monochrome (an MDA or a Hercules card) B000h in mode 7.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/bios_data_area.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/dos/real_mode.h"
#include "pc/dos/software_interrupt.h"

namespace test_program {

inline constexpr std::uint16_t kColourText = 0xB800;
inline constexpr std::uint16_t kMonochromeText = 0xB000;
inline std::uint16_t text_segment = kColourText;

inline void PutCell(std::uint8_t row, std::uint8_t column, std::uint8_t character,
                    std::uint8_t attribute) {
  const auto offset = static_cast<std::uint16_t>((row * 80 + column) * 2);
  pc::dos::PokeWord(pc::FarPtr{text_segment, offset},
                    static_cast<std::uint16_t>(character | (attribute << 8)));
}

inline void PutText(std::uint8_t row, std::uint8_t column, std::string_view text,
                    std::uint8_t attribute) {
  for (char c : text) PutCell(row, column++, static_cast<std::uint8_t>(c), attribute);
}

inline void PutHex(std::uint8_t row, std::uint8_t column, std::uint16_t value, std::uint8_t digits,
                   std::uint8_t attribute) {
  for (std::uint8_t i = 0; i < digits; ++i) {
    const std::uint8_t nibble = (value >> (4 * (digits - 1 - i))) & 0xF;
    PutCell(row, static_cast<std::uint8_t>(column + i),
            static_cast<std::uint8_t>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10), attribute);
  }
}

// The text mode, cleared, with the cursor out of sight (it would blink into the screenshots).
inline void StartTextScreen() {
  const std::uint16_t equipment = pc::dos::PeekWord(pc::bda::At(pc::bda::kEquipment));
  const bool monochrome = (equipment & pc::bda::kEquipmentVideoMask) == pc::bda::kEquipmentMono80;
  text_segment = monochrome ? kMonochromeText : kColourText;
  pc::Registers regs;
  regs.set_ah(pc::bios_video::kSetMode);
  regs.set_al(monochrome ? pc::bios_video::kMonochromeText : pc::bios_video::kColourText);
  pc::dos::Video(regs);
  regs = pc::Registers{};
  regs.set_ah(pc::bios_video::kSetCursorShape);
  regs.cx = pc::bda::kCursorHiddenBit;
  pc::dos::Video(regs);
}

// Waits for a key (int 16h, 00h): scan code in the high byte, character in the low one.
inline std::uint16_t ReadKey() {
  pc::Registers regs;
  regs.set_ah(pc::bios_keyboard::kRead);
  pc::dos::Keyboard(regs);
  return regs.ax;
}

}  // namespace test_program
