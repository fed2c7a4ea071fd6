// A screenshot as RGB pixels, whichever file or dump it was read from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace harness {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, three bytes a pixel

  // 0xRRGGBB
  std::uint32_t Pixel(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return static_cast<std::uint32_t>(rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2]);
  }
  friend bool operator==(const RgbImage&, const RgbImage&) = default;
};

}  // namespace harness
