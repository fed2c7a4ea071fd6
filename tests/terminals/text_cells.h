// Whether a screenshot of a terminal shows a text screen of the PC, read without knowing the
// terminal's font or palette: cell by cell, its background is the colour that its attribute's
// background has everywhere else on the screen (each attribute its own colour), and it has ink
// exactly where the PC's cell has a visible character. The terminal's cells outside the PC's
// 80 by 25, where the screen is centred, are blank in the background of the PC's black.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pc/emulated/text_screen.h"
#include "tests/harness/images/xwd_image.h"
#include "tests/harness/terminals/cell_grid.h"

namespace terminals {

using namespace harness;

// Which of the PC's cells (row and column from 1) have their ink checked; a twinkle's stars
// come and go, for one.
using CellFilter = std::function<bool(int row, int column)>;

// What is wrong, at most a few notes; empty when the screenshot shows the screen.
std::vector<std::string> TextScreenProblems(const RgbImage& shot, const CellGrid& grid,
                                            const pc::TextScreen& expected,
                                            const CellFilter& ink_checked = nullptr);

}  // namespace terminals
