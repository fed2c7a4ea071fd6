// Text video memory as the adapters keep it: for each cell a character byte then an attribute
// byte, 80 cells a row, page 0 first.
#pragma once

#include <cstdint>
#include <span>

#include "pc/emulated/display/picture.h"

namespace pc::display {

// Blanks in light grey on black, as a mode set leaves the screen.
void ClearText(std::span<std::uint8_t> memory);
// The picture of a text mode: the cells of page 0.
Picture TextPicture(std::span<const std::uint8_t> memory, std::uint8_t mode, bool monochrome);

}  // namespace pc::display
