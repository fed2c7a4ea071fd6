// What the terminal shows of the PC's display: the text screen through ncurses, or a graphics
// frame through the picture output past ncurses. It hands the terminal from one to the other,
// so that neither paints over the other: ncurses hides the cursor before a frame is drawn,
// kitty pictures are deleted before text comes back, and ncurses, which cannot know what a
// frame left on the terminal, then clears it and paints the whole screen.
//
// The picture output is made when the first frame comes, so that a program that shows none
// never loads what pictures need. Without a maker of one a frame is a text screen that says so.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "pc/emulated/display/ega_colours.h"
#include "pc/emulated/text_screen.h"
#include "pc/term/terminal/graphics_kind.h"
#include "pc/term/terminal/picture_output.h"
#include "pc/term/terminal/screen_renderer.h"
#include "pc/term/terminal/terminal_session.h"

namespace pc {

class TerminalDisplay {
 public:
  // Needs the session open. The picture output's terminal detection reads the process's
  // environment.
  TerminalDisplay(TerminalSession& session, std::optional<GraphicsKind> graphics,
                  PictureOutputMaker pictures);

  // Each costs nothing when what it shows has not changed since it last showed it.
  void ShowText(const TextScreen& screen, display::Display display);
  // `rgb`: three bytes a pixel, rows top down.
  void ShowGraphics(std::span<const std::uint8_t> rgb, int width, int height);
  // The terminal has changed size (after TerminalSession::UpdateSize): the next Show lays out
  // and draws everything again.
  void Resized();
  // Before the session gives the terminal back: takes away what text would not cover.
  void Leave();

 private:
  enum class Showing { kNothing, kText, kGraphics };

  TerminalSession& session_;
  ScreenRenderer text_;
  std::optional<GraphicsKind> graphics_kind_;
  PictureOutputMaker make_pictures_;
  std::unique_ptr<PictureOutput> pictures_;
  Showing showing_ = Showing::kNothing;
};

}  // namespace pc
