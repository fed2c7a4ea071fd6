// Where the terminal PC must put the title picture in a terminal of cells: the largest picture
// of a 4:3 monitor's shape that fits in whole cells, centred. A sixel picture keeps off the
// last row (the cursor goes below it, and there it would scroll the screen).
#pragma once

#include "tests/terminals/picture_match.h"

namespace terminals {

enum class Protocol { kSixels, kKitty };

struct CellRect {
  int left = 0, top = 0, columns = 0, rows = 0;
};

CellRect PictureCells(int columns, int rows, int cell_width, int cell_height, Protocol protocol);
PixelRect PicturePixels(const CellRect& cells, int cell_width, int cell_height);

}  // namespace terminals
