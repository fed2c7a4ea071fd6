// The functions of the BIOS keyboard services (interrupt 16h) that the runtime calls. This
// header is part of the freestanding set.
#pragma once

#include <cstdint>

namespace pc::bios_keyboard {

// AH
inline constexpr std::uint8_t kRead = 0x00;   // waits for a key: AH scan code, AL character
inline constexpr std::uint8_t kCheck = 0x01;  // ZF set when no key waits; else AX as kRead, kept
inline constexpr std::uint8_t kShiftFlags = 0x02;  // AL the shift state
inline constexpr std::uint8_t kStore = 0x05;       // CX the key word: AL 0, or 1 when full
// The enhanced keyboard's read and check: as kRead and kCheck, with the grey keys as they are.
inline constexpr std::uint8_t kEnhancedRead = 0x10;
inline constexpr std::uint8_t kEnhancedCheck = 0x11;

// A key without a character of its own has 0 there, or E0h for the grey keys of an enhanced
// keyboard (with a scan code beside it; alone, E0h is the character alpha).
inline constexpr std::uint8_t kNoCharacter = 0x00;
inline constexpr std::uint8_t kGreyKey = 0xE0;

}  // namespace pc::bios_keyboard
