// The second screen of the decoding proof: every cell a different mix of character and
// attribute, none blinking. PATTERN.EXE draws it and the host test expects it, both from here.
#pragma once

#include <cstdint>

namespace test_program {

constexpr std::uint8_t PatternCharacter(int row, int column) {
  return static_cast<std::uint8_t>(row * 37 + column * 11 + 5);
}

// Backgrounds 0..7 only: bit 7 blinks on the EGA whatever int 10h is asked (DOSBox's EGA has
// no blink switch), and a blinking cell looks as the moment of the screenshot has it.
constexpr std::uint8_t PatternAttribute(int row, int column) {
  const int foreground = (row + column * 3) % 16;
  int background = (row * 5 + column) % 8;
  if (background == foreground) background = (background + 1) % 8;
  return static_cast<std::uint8_t>((background << 4) | foreground);
}

}  // namespace test_program
