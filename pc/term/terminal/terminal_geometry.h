// The terminal's size in cells, and in pixels a cell where the terminal says (not every one
// does: tmux, for one, does not).
#pragma once

#include <optional>

namespace pc {

struct TerminalGeometry {
  int columns = 80;
  int rows = 25;
  int cell_width = 0;  // pixels; 0 when unknown
  int cell_height = 0;

  bool KnowsCellPixels() const { return cell_width > 0 && cell_height > 0; }
  bool operator==(const TerminalGeometry&) const = default;
};

// Asks the terminal on `descriptor`; nullopt when it is no terminal or reports no size.
std::optional<TerminalGeometry> QueryTerminalGeometry(int descriptor);

}  // namespace pc
