// A terminal window's text cells in its pixels, and where the PC's 80 by 25 stands among them:
// centred, as the terminal PC draws it.
#pragma once

#include "pc/emulated/text_screen.h"

namespace harness {

struct CellGrid {
  int columns = 0, rows = 0;  // of the terminal
  int cell_width = 0, cell_height = 0;
  // The first cell of the PC's screen, from 0.
  int PcLeft() const { return (columns - pc::TextScreen::kColumns) / 2; }
  int PcTop() const { return (rows - pc::TextScreen::kRows) / 2; }
};

}  // namespace harness
