// Where a graphics frame goes in the terminal: the largest picture of a 4:3 monitor's shape
// that fits, centred. Every graphics mode fills such a monitor whatever its pixel count, so the
// 640 by 350 modes have pixels taller than wide.
#pragma once

#include "pc/term/terminal/graphics_kind.h"
#include "pc/term/terminal/terminal_geometry.h"

namespace pc {

// The cell of a terminal that does not say: 10 by 20 pixels, the usual shape of a terminal font.
inline constexpr int kAssumedCellWidth = 10;
inline constexpr int kAssumedCellHeight = 20;
// Sixel pictures are drawn in bands of six pixel rows.
inline constexpr int kSixelBandHeight = 6;

struct PictureLayout {
  int top = 0;  // first cell, from 0
  int left = 0;
  int columns = 0;  // cells that the picture covers
  int rows = 0;
  // Pixels of a cell and of the picture as sent (sixels and kitty; symbols are made of cells).
  int cell_width = 0;
  int cell_height = 0;
  int pixel_width = 0;
  int pixel_height = 0;

  bool empty() const { return columns <= 0 || rows <= 0; }
  bool operator==(const PictureLayout&) const = default;
};

// A sixel picture keeps off the terminal's last row: the cursor goes below a sixel picture, and
// there it would scroll the screen. Its height is whole sixel bands.
PictureLayout FitPicture(const TerminalGeometry& terminal, GraphicsKind kind);

}  // namespace pc
