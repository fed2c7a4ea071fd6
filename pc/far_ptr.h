// A real-mode address, segment:offset. Also the identity of an interrupt handler: a saved
// vector is put back and compared by its far address.
#pragma once

#include <cstdint>

namespace pc {

struct FarPtr {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;

  constexpr std::uint32_t Linear() const {
    return (static_cast<std::uint32_t>(segment) << 4) + offset;
  }
  constexpr bool IsNull() const { return segment == 0 && offset == 0; }
  friend constexpr bool operator==(FarPtr, FarPtr) = default;
};

}  // namespace pc
