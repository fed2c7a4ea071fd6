// What the EGA's six colour lines show. A colour display takes all six as rgbRGB: bits 0-2 the
// primary blue, green and red at two thirds of full strength, bits 3-5 the secondary blue,
// green and red at one third, so each channel has four levels. A monochrome display takes two:
// bit 3 is the video signal and bit 4 the intensity, which brightens only a pixel that the
// video signal lights; the other bits do not reach it.
#pragma once

#include <cstdint>

namespace pc::display {

enum class Display { kColour, kMonochrome };

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

enum class MonoLevel { kBlack, kNormal, kIntense };

// The colour display's colour of a 6-bit EGA colour (the bits above 5 are ignored).
Rgb EgaColourRgb(std::uint8_t colour);
MonoLevel MonoLevelOf(std::uint8_t colour);
// Black, the normal grey and the intense white of a monochrome display.
Rgb MonoRgb(MonoLevel level);
// What a display of either kind shows for a 6-bit colour.
Rgb DisplayRgb(Display display, std::uint8_t colour);

}  // namespace pc::display
