/*
 * Turns screen cells into strings, either raw code page 437 bytes or UTF-8, leaving the attributes
 * out.
 */
#include "pc/emulated/text_screen.h"

#include <algorithm>

#include "pc/emulated/cp437.h"

namespace pc {

std::string TextScreen::Text(int row, int column, int length) const {
  std::string text;
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return text;
  // Clips at the right edge: from column 75, a length of 10 ends at 80 and gives six bytes.
  int last = std::min(kColumns, column + length - 1);
  for (int c = column; c <= last; ++c) text += static_cast<char>(Character(row, c));
  return text;
}

std::string TextScreen::ToUtf8() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      text += Utf8(Cp437ToUnicode(Character(row, column)));
    }
    text += '\n';
  }
  return text;
}

}  // namespace pc
