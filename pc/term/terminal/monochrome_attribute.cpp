#include "pc/term/terminal/monochrome_attribute.h"

namespace pc {

MonochromeLook LookOfMonochrome(std::uint8_t attribute) {
  const int foreground = attribute & 0x07;
  const int background = (attribute >> 4) & 0x07;
  MonochromeLook look;
  if (foreground == 0 && background == 0) {
    look.invisible = true;  // whatever the bright and blink bits say
    return look;
  }
  look.blink = (attribute & 0x80) != 0;
  if (foreground == 0 && background == 7) {
    // The bright bit would brighten the black foreground, which stays black.
    look.reverse = true;
    return look;
  }
  look.bright = (attribute & 0x08) != 0;
  look.underline = foreground == 1;
  return look;
}

}  // namespace pc
