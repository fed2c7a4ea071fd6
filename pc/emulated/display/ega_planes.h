// The video memory of the EGA graphics modes: four planes of 64 KiB at the same offsets. Each
// pixel has one bit in every plane (plane n holds bit n of its 4-bit value); a byte of a plane
// covers eight pixels side by side, the leftmost in bit 7.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "pc/emulated/zero_pages.h"

namespace pc::display {

struct EgaPlanes {
  static constexpr int kCount = 4;
  static constexpr std::size_t kSize = 0x10000;

  EgaPlanes() : storage_(kCount * kSize), plane{Plane(0), Plane(1), Plane(2), Plane(3)} {}

 private:
  // In pages that stay unmapped until a graphics mode writes them.
  ZeroPages storage_;
  std::span<std::uint8_t, kSize> Plane(int n) {
    return std::span<std::uint8_t, kSize>(storage_.data() + n * kSize, kSize);
  }

 public:
  std::array<std::span<std::uint8_t, kSize>, kCount> plane;

  // The 4-bit value of pixel `bit` (7 the leftmost) of the byte at an offset.
  std::uint8_t PixelValue(std::uint16_t offset, int bit) const {
    std::uint8_t value = 0;
    for (int n = 0; n < kCount; ++n) {
      value = static_cast<std::uint8_t>(value | ((plane[n][offset] >> bit) & 1) << n);
    }
    return value;
  }
  void Clear() { storage_.Clear(); }
};

}  // namespace pc::display
