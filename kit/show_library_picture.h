// The kit's picture on the screen: a picture of a picture library drawn in the graphics mode of
// the selected display type.
#pragma once

#include <cstdint>

#include "kit/picture_kit.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

// The picture's top left corner at x, y (x from 1; in the EGA types the picture starts on a byte
// boundary, so x = 1 is pixel column 0; y is the pixel row) on display page `page` (only page 0
// exists in the 640 by 350 modes). kDone when it was drawn; kNoDisplay without a display type,
// kNotInMode when the display is not in that type's mode, or the lookup's and decoder's
// failures (picture_result).
std::int16_t ShowLibraryPicture(pc::Pc& pc, PictureKit& kit, const char* library_name,
                                pc::ByteView picture_name, std::uint16_t x, std::uint16_t y,
                                std::uint8_t page);

}  // namespace talv
