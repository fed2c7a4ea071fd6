#include "tools/indexed_image.h"

namespace tools {

Rgb EgaColour(std::uint8_t number) {
  auto level = [&](int primary_bit, int secondary_bit) {
    const int value = ((number >> primary_bit) & 1) * 0xAA + ((number >> secondary_bit) & 1) * 0x55;
    return static_cast<std::uint8_t>(value);
  };
  return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

Palette16 EgaDefaultPalette() {
  // Colour 6 is brown, not dark yellow: the EGA's own choice for it.
  static constexpr std::array<std::uint8_t, 16> kNumbers = {
      0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  Palette16 palette;
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = EgaColour(kNumbers[i]);
  return palette;
}

}  // namespace tools
