// Draws the PC's 80 by 25 text screen into the terminal: code page 437 glyphs, the colours of
// the attribute byte, blinking and the cursor, centred in a larger terminal. A terminal too
// small for the screen shows a notice instead until it is enlarged.
#pragma once

#include <optional>

#include "pc/host/text_screen.h"

namespace pc {

class ScreenRenderer {
 public:
  ScreenRenderer();  // needs the terminal session open: sets up the colours

  // Shows the screen; costs nothing when neither it nor the terminal's size has changed.
  void Draw(const TextScreen& screen);
  // The terminal's size has changed: the next Draw lays everything out again.
  void Invalidate() { last_.reset(); }

 private:
  enum class Palette { kNone, kEight, kSixteen, kExact };

  void DrawCells(const TextScreen& screen, int top, int left);
  void DrawNotice(int rows, int columns);
  short Pair(int foreground, int background) const;

  Palette palette_ = Palette::kNone;
  std::optional<TextScreen> last_;
  int last_rows_ = 0, last_columns_ = 0;
};

}  // namespace pc
