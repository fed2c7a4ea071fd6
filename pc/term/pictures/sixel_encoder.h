// A picture as one sixel sequence, from DCS to ST: raster attributes that declare its exact
// size (square pixels), its colour registers, then bands of six pixel rows, each line of a band
// as wide as declared or shorter (a line ends at its colour's last pixel). A terminal draws
// the picture from the cursor, and the height need not be whole bands.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pc {

// `indices`: a register a pixel, rows top down; `colours`: 0xRRGGBB by register. Registers that
// no pixel uses are left out.
void AppendSixels(std::span<const std::uint8_t> indices, int width, int height,
                  std::span<const std::uint32_t> colours, std::string& out);

}  // namespace pc
