// Keys of the PC keyboard as the keyboard interrupt stores them in the BIOS buffer: the scan
// code in the high byte, the character (0 for a key without one) in the low byte.
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

struct Key {
  std::uint8_t scan = 0;
  std::uint8_t ascii = 0;
  friend constexpr bool operator==(Key, Key) = default;
};

namespace keys {
inline constexpr Key kEnter{0x1C, 0x0D};
inline constexpr Key kEscape{0x01, 0x1B};
inline constexpr Key kBackspace{0x0E, 0x08};
inline constexpr Key kTab{0x0F, 0x09};
inline constexpr Key kSpace{0x39, 0x20};
inline constexpr Key kF1{0x3B, 0}, kF2{0x3C, 0}, kF3{0x3D, 0}, kF4{0x3E, 0}, kF5{0x3F, 0},
    kF6{0x40, 0}, kF7{0x41, 0}, kF8{0x42, 0}, kF9{0x43, 0}, kF10{0x44, 0}, kF11{0x85, 0},
    kF12{0x86, 0};
inline constexpr Key kHome{0x47, 0}, kUp{0x48, 0}, kPageUp{0x49, 0}, kLeft{0x4B, 0},
    kRight{0x4D, 0}, kEnd{0x4F, 0}, kDown{0x50, 0}, kPageDown{0x51, 0}, kInsert{0x52, 0},
    kDelete{0x53, 0};
}  // namespace keys

// The key that types an ASCII character on a US layout (Ctrl with a letter for 1..26).
std::optional<Key> KeyForAscii(std::uint8_t ascii);

}  // namespace pc
