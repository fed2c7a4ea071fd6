/*
 * Converts six-bit palette colours to eight-bit RGB without keeping any state. DisplayRgb chooses
 * the route: a colour display builds each channel from two bits, a monochrome one first reduces
 * the colour to a level.
 */
#include "pc/emulated/display/ega_colours.h"

namespace pc::display {
namespace {

// Two thirds and one third of full strength, in eight bits.
constexpr std::uint8_t kPrimary = 0xAA;
constexpr std::uint8_t kSecondary = 0x55;

// The secondary bit lies three above the primary, and both together make exactly FFh, so the sum
// fits a byte. Colour 14h has bits 2 and 4 set, giving red AAh, green 55h and blue 0.
std::uint8_t Channel(std::uint8_t colour, int primary_bit) {
  int level =
      ((colour >> primary_bit) & 1) * kPrimary + ((colour >> (primary_bit + 3)) & 1) * kSecondary;
  return static_cast<std::uint8_t>(level);
}

}  // namespace

Rgb EgaColourRgb(std::uint8_t colour) {
  return Rgb{Channel(colour, 2), Channel(colour, 1), Channel(colour, 0)};
}

MonoLevel MonoLevelOf(std::uint8_t colour) {
  if ((colour & 0x08) == 0) return MonoLevel::kBlack;
  return (colour & 0x10) != 0 ? MonoLevel::kIntense : MonoLevel::kNormal;
}

Rgb MonoRgb(MonoLevel level) {
  switch (level) {
    case MonoLevel::kBlack:
      return Rgb{};
    case MonoLevel::kNormal:
      return Rgb{0xAA, 0xAA, 0xAA};
    case MonoLevel::kIntense:
      return Rgb{0xFF, 0xFF, 0xFF};
  }
  return Rgb{};
}

Rgb DisplayRgb(Display display, std::uint8_t colour) {
  return display == Display::kColour ? EgaColourRgb(colour) : MonoRgb(MonoLevelOf(colour));
}

}  // namespace pc::display
