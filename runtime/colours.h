// The text colours as the runtime takes them: a foreground of 0 to 15, with kBlink added to
// make it blink, and a background of 0 to 15, of which only the low three bits reach the
// screen (so kDarkGrey behind a text shows as black).
#pragma once

#include <cstdint>

namespace rt::colour {

inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kBlue = 1;
inline constexpr std::uint8_t kGreen = 2;
inline constexpr std::uint8_t kCyan = 3;
inline constexpr std::uint8_t kRed = 4;
inline constexpr std::uint8_t kMagenta = 5;
inline constexpr std::uint8_t kBrown = 6;
inline constexpr std::uint8_t kLightGrey = 7;
inline constexpr std::uint8_t kDarkGrey = 8;
inline constexpr std::uint8_t kLightBlue = 9;
inline constexpr std::uint8_t kLightGreen = 10;
inline constexpr std::uint8_t kLightCyan = 11;
inline constexpr std::uint8_t kLightRed = 12;
inline constexpr std::uint8_t kLightMagenta = 13;
inline constexpr std::uint8_t kYellow = 14;
inline constexpr std::uint8_t kWhite = 15;
inline constexpr std::uint8_t kBlink = 16;

// (background AND 7) * 16 + (foreground AND 15), + 128 for a foreground of 16 and up.
constexpr std::uint8_t Attribute(std::uint8_t foreground, std::uint8_t background) {
  return static_cast<std::uint8_t>((background & 7) * 16 + (foreground & 15) +
                                   (foreground >= kBlink ? 128 : 0));
}

}  // namespace rt::colour
