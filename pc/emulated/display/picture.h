// What a display shows at a moment, as front ends draw it and tests read it: the 80 by 25 text
// cells, or the 640 by 350 graphics frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pc::display {

struct Picture {
  bool graphics = false;
  bool monochrome = false;  // the display: monochrome attributes in text, mono levels in graphics
  std::uint8_t mode = 3;
  std::array<std::uint16_t, 80 * 25> cells{};  // text: character low byte, attribute high byte
  int width = 0, height = 0;                   // graphics: 640 x 350
  std::vector<std::uint8_t> rgb;               // graphics: 3 bytes a pixel, rows top down
  std::vector<std::uint8_t> values;            // graphics: each pixel's palette index
};

}  // namespace pc::display
