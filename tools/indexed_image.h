// A picture as colour numbers, one byte a pixel, rows top to bottom, and the colours they stand
// for.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tools {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

using Palette16 = std::array<Rgb, 16>;

// One of the EGA's 64 colours (bits 0-2 blue, green, red at two thirds; bits 3-5 the same at one
// third) as red, green and blue.
Rgb EgaColour(std::uint8_t number);
// The EGA's colours after a reset: the CGA's sixteen.
Palette16 EgaDefaultPalette();

struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // width * height colour numbers

  IndexedImage() = default;
  IndexedImage(int w, int h, std::uint8_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace tools
