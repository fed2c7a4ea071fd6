// PCX files of our own making: run-length encoded, in the three layouts the title program
// draws, with the 16-colour palette in the header. The options build the odd files that the
// decoder must cope with or refuse.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/indexed_image.h"

namespace tools {

enum class PcxLayout {
  kOnePlane,      // 1 bit a pixel, 1 plane: 2 colours
  kFourPlanes,    // 1 bit a pixel, 4 planes: 16 colours
  kPackedNibbles  // 4 bits a pixel, 1 plane: 16 colours
};

struct PcxOptions {
  PcxLayout layout = PcxLayout::kFourPlanes;
  Palette16 palette = EgaDefaultPalette();
  // More than the width needs pads each line; an odd number is allowed.
  std::optional<std::uint16_t> bytes_per_line;
  // What the padding bits and bytes hold: a decoder must not show them.
  std::uint8_t padding = 0x00;
  // The window's top left corner in the header; the picture's size follows from it.
  std::uint16_t x_min = 0, y_min = 0;
  // A header that claims another size than the lines that follow it.
  std::optional<std::uint16_t> header_width, header_height;
  // Runs go on across line ends, as some encoders write them.
  bool runs_across_lines = false;
};

std::string EncodePcx(const IndexedImage& image, const PcxOptions& options = {});

}  // namespace tools
