// The real-mode address space: 1 MiB and the high memory area above it, as far as segment:offset
// reaches (FFFF:FFFF is the last byte). Every far address is inside it, so no access can stray.
#pragma once

#include <cstdint>

#include "pc/emulated/zero_pages.h"
#include "pc/far_ptr.h"

namespace pc {

class AddressSpace {
 public:
  static constexpr std::uint32_t kSize = 0xFFFF * 16 + 0x10000;

  AddressSpace() : bytes_(kSize) {}

  // Every byte zero again, in the storage it has: a machine reset without a new allocation.
  void Clear() { bytes_.Clear(); }

  std::uint8_t Byte(FarPtr at) const { return bytes_.data()[at.Linear()]; }
  void SetByte(FarPtr at, std::uint8_t value) { bytes_.data()[at.Linear()] = value; }
  // The second byte of a word at offset FFFFh is at offset 0 of the same segment.
  std::uint16_t Word(FarPtr at) const {
    return static_cast<std::uint16_t>(Byte(at) | (Byte(Next(at)) << 8));
  }
  void SetWord(FarPtr at, std::uint16_t value) {
    SetByte(at, static_cast<std::uint8_t>(value));
    SetByte(Next(at), static_cast<std::uint8_t>(value >> 8));
  }
  std::uint32_t Dword(FarPtr at) const {
    return Word(at) | (static_cast<std::uint32_t>(Word(Advance(at, 2))) << 16);
  }
  void SetDword(FarPtr at, std::uint32_t value) {
    SetWord(at, static_cast<std::uint16_t>(value));
    SetWord(Advance(at, 2), static_cast<std::uint16_t>(value >> 16));
  }

  const std::uint8_t* data() const { return bytes_.data(); }

  static FarPtr Advance(FarPtr at, std::uint16_t by) {
    return FarPtr{at.segment, static_cast<std::uint16_t>(at.offset + by)};
  }

 private:
  static FarPtr Next(FarPtr at) { return Advance(at, 1); }
  ZeroPages bytes_;  // most of a megabyte that no program of ours touches
};

}  // namespace pc
