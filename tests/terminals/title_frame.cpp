#include "tests/terminals/title_frame.h"

#include "tests/terminals/expected_screens.h"

namespace terminals {

const RgbImage& Title() {
  static const RgbImage title = TitlePicture();
  return title;
}

PictureMatch TitleShown(TerminalWindow& window, Protocol protocol,
                        std::chrono::milliseconds limit) {
  PictureMatch match;
  window.WaitFor(
      "title",
      [&](const RgbImage& shot) {
        // The grid as it is now: a resize changes it.
        const CellGrid& grid = window.grid();
        const PixelRect frame = PicturePixels(
            PictureCells(grid.columns, grid.rows, grid.cell_width, grid.cell_height, protocol),
            grid.cell_width, grid.cell_height);
        match = MatchPicture(shot, Title(), frame, 4, 2);
        return match.Good();
      },
      limit);
  return match;
}

}  // namespace terminals
