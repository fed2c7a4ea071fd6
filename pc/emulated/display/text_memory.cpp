/*
 * Blanks text video memory cell by cell and turns the cells of page 0 into 16-bit values for a
 * picture.
 */
#include "pc/emulated/display/text_memory.h"

namespace pc::display {

void ClearText(std::span<std::uint8_t> memory) {
  for (std::size_t at = 0; at + 1 < memory.size(); at += 2) {
    memory[at] = ' ';
    memory[at + 1] = 0x07;
  }
}

Picture TextPicture(std::span<const std::uint8_t> memory, std::uint8_t mode, bool monochrome) {
  Picture picture;
  picture.mode = mode;
  picture.monochrome = monochrome;
  // Memory must hold two bytes for each picture cell; 'A' with attribute 07h becomes 0x0741.
  for (std::size_t cell = 0; cell < picture.cells.size(); ++cell) {
    picture.cells[cell] = static_cast<std::uint16_t>(memory[cell * 2] | memory[cell * 2 + 1] << 8);
  }
  return picture;
}

}  // namespace pc::display
