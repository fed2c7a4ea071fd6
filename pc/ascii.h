// The ASCII control characters that the programs meet in keys, files and scripts, named once:
// the Enter key gives the same byte 13 that ends a line in a file.
//
// This header is part of the freestanding set: it compiles for a 16-bit DOS target.
#pragma once

#include <cstdint>

namespace pc::ascii {

inline constexpr std::uint8_t kTab = 0x09;
inline constexpr std::uint8_t kLineFeed = 0x0A;
inline constexpr std::uint8_t kCarriageReturn = 0x0D;  // also what the Enter key gives
// SUB, Ctrl-Z: DOS's mark of the end of a text file.
inline constexpr std::uint8_t kSubstitute = 0x1A;

}  // namespace pc::ascii
