// What a monochrome display (MDA, Hercules, or an EGA or VGA on a monochrome monitor) makes of
// a text attribute byte. It has no colours: foreground 1 is underlined, bit 3 brightens, black
// on white (70h) is reverse video, bit 7 blinks, and black on black (00h, 08h, 80h, 88h) hides
// the character. Every other combination is normal text.
#pragma once

#include <cstdint>

namespace pc {

struct MonochromeLook {
  bool invisible = false;
  bool underline = false;
  bool bright = false;
  bool reverse = false;
  bool blink = false;
  bool operator==(const MonochromeLook&) const = default;
};

MonochromeLook LookOfMonochrome(std::uint8_t attribute);

}  // namespace pc
