// The interrupt vectors that the programs hook, call or ask DOS about. This header is part of
// the freestanding set.
#pragma once

#include <cstdint>

namespace pc::vector {

inline constexpr std::uint8_t kTimer = 0x08;      // the timer chip's interrupt, the BIOS's tick
inline constexpr std::uint8_t kVideo = 0x10;      // BIOS video services
inline constexpr std::uint8_t kKeyboard = 0x16;   // BIOS keyboard services
inline constexpr std::uint8_t kTimerTick = 0x1C;  // called by the BIOS on every tick
inline constexpr std::uint8_t kDos = 0x21;        // DOS services
inline constexpr std::uint8_t kCriticalError = 0x24;

}  // namespace pc::vector
