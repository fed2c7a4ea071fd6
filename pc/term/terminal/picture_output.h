// What draws a graphics mode's frames into the terminal, past ncurses: TerminalDisplay hands the
// terminal to it and takes it back. A program that shows pictures gives its terminal PC a maker
// of one (MakeGraphicsRenderer, in pc/term/pictures, with the picture libraries); the others
// link none of those libraries, and their terminal PC draws no picture.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "pc/term/terminal/graphics_kind.h"
#include "pc/term/terminal/terminal_abilities.h"
#include "pc/term/terminal/terminal_geometry.h"

namespace pc {

class PictureOutput {
 public:
  virtual ~PictureOutput() = default;

  // `rgb`: three bytes a pixel (red, green, blue), rows top down.
  virtual void Draw(std::span<const std::uint8_t> rgb, int width, int height) = 0;
  // The terminal's size has changed: the next frame is laid out again and drawn whole.
  virtual void Resize(const TerminalGeometry& terminal) = 0;
  // Text takes the terminal back: what text would not cover goes now.
  virtual void Leave() = 0;
};

// Made when the first frame comes, for the terminal's descriptor: the kind `forced` by the
// settings, or the one that the terminal's answers or `environment` (NAME=value strings ending
// with a null, as environ) suggest.
using PictureOutputMaker = std::unique_ptr<PictureOutput> (*)(int descriptor,
                                                              const TerminalGeometry& terminal,
                                                              std::optional<GraphicsKind> forced,
                                                              const TerminalAbilities& abilities,
                                                              const char* const* environment);

}  // namespace pc
