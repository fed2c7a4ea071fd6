#include "tests/terminals/stage_geometry.h"

#include <algorithm>
#include <cmath>

namespace terminals {

CellRect PictureCells(int columns, int rows, int cell_width, int cell_height, Protocol protocol) {
  if (protocol == Protocol::kSixels) --rows;
  const double width = static_cast<double>(columns) * cell_width;
  const double height = static_cast<double>(rows) * cell_height;
  CellRect cells;
  if (width * 3 >= height * 4) {
    cells.rows = rows;
    cells.columns = std::min(columns, static_cast<int>(std::lround(height * 4 / 3 / cell_width)));
  } else {
    cells.columns = columns;
    cells.rows = std::min(rows, static_cast<int>(std::lround(width * 3 / 4 / cell_height)));
  }
  cells.left = (columns - cells.columns) / 2;
  cells.top = (rows - cells.rows) / 2;
  return cells;
}

PixelRect PicturePixels(const CellRect& cells, int cell_width, int cell_height) {
  return {cells.left * cell_width, cells.top * cell_height, cells.columns * cell_width,
          cells.rows * cell_height};
}

}  // namespace terminals
