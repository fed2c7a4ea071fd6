// The kit's display: which of its display types the PC can show, the switch into that type's
// graphics mode and back to text, and the text attribute of a colour pair.
#pragma once

#include <cstdint>

#include "kit/picture_kit.h"
#include "pc/pc.h"

namespace talv {

// kDone when the adapter can show the type: type 5 on an EGA or VGA with a colour display,
// type 4 on a VGA, or an EGA with a monochrome display. Every other type of 0 to 21 (the
// kit's CGA, Hercules and VGA types, which it does not draw) and any number past them is
// refused with kNoDisplay, and the type selected before is kept.
std::int16_t SelectDisplayType(pc::Pc& pc, PictureKit& kit, std::uint8_t type);

// 1: the selected type's graphics mode (nothing is done if it is set already); 0: the text mode
// of the display, 3 on a colour one and 7 on a monochrome one (mode 3 would leave a monochrome
// EGA dark). kNoDisplay when no type is selected, for 1.
std::int16_t SetDisplayMode(pc::Pc& pc, PictureKit& kit, std::uint8_t mode);

// 16 * background + foreground; a foreground above 15 loses 16 and adds 8 to the background
// (the blink bit).
std::uint8_t MakeTextAttribute(std::uint8_t foreground, std::uint8_t background);

}  // namespace talv
