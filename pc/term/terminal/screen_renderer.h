// Draws the PC's 80 by 25 text screen into the terminal: code page 437 glyphs, the colours of
// the attribute byte (or, for a monochrome display, its underline, brightness, reverse video and
// hidden text), blinking and the cursor, centred in a larger terminal. A terminal too small for
// the screen shows a notice instead until it is enlarged.
#pragma once

#include <optional>

#include "pc/emulated/display/ega_colours.h"
#include "pc/emulated/text_screen.h"

namespace pc {

class ScreenRenderer {
 public:
  ScreenRenderer();  // needs the terminal session open: sets up the colours

  // Shows the screen; costs nothing when neither it nor the terminal's size has changed.
  void Draw(const TextScreen& screen);
  // The terminal's size has changed: the next Draw lays everything out again.
  void Invalidate() { last_.reset(); }
  // The display that the attributes are meant for; a change shows at the next Draw.
  void SetDisplay(display::Display display);
  // Something past ncurses (a graphics frame) is about to draw on the terminal: the cursor is
  // hidden now, through ncurses so that it knows, and the next Draw clears the terminal and
  // paints everything, since ncurses cannot know what the terminal shows meanwhile.
  void Yield();

 private:
  enum class Palette { kNone, kEight, kSixteen, kExact };

  struct CellLook;

  // `previous`: what the terminal shows now, whose equal cells are left alone; null to draw all.
  void DrawCells(const TextScreen& screen, const TextScreen* previous, int top, int left);
  CellLook LookInColour(std::uint8_t attribute) const;
  CellLook LookInMonochrome(std::uint8_t attribute) const;
  void DrawNotice(int rows, int columns);
  short Pair(int foreground, int background) const;

  Palette palette_ = Palette::kNone;
  display::Display display_ = display::Display::kColour;
  bool repaint_ = false;  // the terminal shows something that ncurses did not draw
  std::optional<TextScreen> last_;
  int last_rows_ = 0, last_columns_ = 0;
};

}  // namespace pc
