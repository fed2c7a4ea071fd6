/*
 * Fits a 4:3 picture into the terminal's grid, comparing sizes in pixels to find the side that
 * limits it, then placing it in whole cells. Without usable cells the layout stays empty, with
 * only the cell size set.
 */
#include "pc/term/pictures/picture_layout.h"

#include <algorithm>

namespace pc {
namespace {

// Rounds to the nearest integer, halves up, for a dividend of zero or more.
int RoundedQuotient(long long dividend, long long divisor) {
  return static_cast<int>((2 * dividend + divisor) / (2 * divisor));
}

}  // namespace

PictureLayout FitPicture(const TerminalGeometry& terminal, GraphicsKind kind) {
  PictureLayout layout;
  const bool known = terminal.KnowsCellPixels();
  layout.cell_width = known ? terminal.cell_width : kAssumedCellWidth;
  layout.cell_height = known ? terminal.cell_height : kAssumedCellHeight;
  const int columns = terminal.columns;
  const int rows = kind == GraphicsKind::kSixels ? terminal.rows - 1 : terminal.rows;
  if (columns <= 0 || rows <= 0) return layout;

  // Width over height of the picture in pixels is 4/3.
  const long long width_pixels = static_cast<long long>(columns) * layout.cell_width;
  const long long height_pixels = static_cast<long long>(rows) * layout.cell_height;
  // Height is the limit here: 80 by 25 cells of 10 by 20 give 2400 >= 2000, so all 25 rows and
  // 2000 / 30, rounded to 67 columns.
  if (width_pixels * 3 >= height_pixels * 4) {
    layout.rows = rows;
    layout.columns =
        std::clamp(RoundedQuotient(height_pixels * 4, 3LL * layout.cell_width), 1, columns);
  } else {
    layout.columns = columns;
    layout.rows = std::clamp(RoundedQuotient(width_pixels * 3, 4LL * layout.cell_height), 1, rows);
  }
  layout.top = (rows - layout.rows) / 2;
  layout.left = (columns - layout.columns) / 2;
  if (kind != GraphicsKind::kSymbols) {
    layout.pixel_width = layout.columns * layout.cell_width;
    layout.pixel_height = layout.rows * layout.cell_height;
    if (kind == GraphicsKind::kSixels) {
      // Rounds down to whole bands: 460 becomes 456.
      layout.pixel_height -= layout.pixel_height % kSixelBandHeight;
    }
  }
  return layout;
}

}  // namespace pc
