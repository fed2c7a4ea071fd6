/*
 * Reads the kernel's window size for a descriptor and derives the cell size by division.
 */
#include "pc/term/terminal/terminal_geometry.h"

#include <sys/ioctl.h>

namespace pc {

std::optional<TerminalGeometry> QueryTerminalGeometry(int descriptor) {
  struct winsize size {};
  if (ioctl(descriptor, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  TerminalGeometry geometry;
  geometry.columns = size.ws_col;
  geometry.rows = size.ws_row;
  // Zero pixel sizes fail here and leave the cell unknown; 805 pixels over 80 columns give 10.
  if (size.ws_xpixel >= size.ws_col && size.ws_ypixel >= size.ws_row) {
    geometry.cell_width = size.ws_xpixel / size.ws_col;
    geometry.cell_height = size.ws_ypixel / size.ws_row;
  }
  return geometry;
}

}  // namespace pc
