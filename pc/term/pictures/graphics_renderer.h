// Draws a graphics mode's frame into the terminal where FitPicture places it: as character
// symbols (with chafa) in any terminal, or as sixel or kitty pictures where the terminal shows
// them. The frame is scaled to the picture's pixels: 8 by 8 a symbol; the terminal's cells for
// sixels, which the terminal cannot scale, in the frame's own colours; for kitty, which scales
// a picture over its cells, no more than the cells' pixels and no more than the frame's width
// at 4:3. After the first frame only the bands of cell rows whose pixels changed are drawn and
// sent again (a sixel band spans whole sixel bands; a kitty picture is one row high, so that a
// new one replaces exactly the one before it). A frame like the last one costs no output; the
// caller paces the frames.
//
// It writes to the terminal's descriptor itself, past ncurses, and leaves the cursor's
// visibility to ncurses: TerminalDisplay hands the terminal from one to the other.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pc/term/pictures/area_scaler.h"
#include "pc/term/pictures/picture_layout.h"
#include "pc/term/pictures/picture_palette.h"
#include "pc/term/terminal/graphics_kind.h"
#include "pc/term/terminal/picture_output.h"
#include "pc/term/terminal/terminal_abilities.h"
#include "pc/term/terminal/terminal_geometry.h"

namespace pc {

class GraphicsRenderer final : public PictureOutput {
 public:
  // The kind is `forced`, or what the terminal answered to (kitty before sixels), or, for a
  // terminal that was not asked, what chafa's database says of `environment` (NAME=value
  // strings ending with a null, as environ). A sixel picture is only as big as its terminal's
  // cells make it, so a terminal that does not tell their size gets symbols instead, unless
  // sixels are forced. Symbols are drawn in the colours that `abilities` give.
  GraphicsRenderer(int descriptor, const TerminalGeometry& terminal,
                   std::optional<GraphicsKind> forced, const TerminalAbilities& abilities,
                   const char* const* environment);
  ~GraphicsRenderer() override;
  GraphicsRenderer(const GraphicsRenderer&) = delete;
  GraphicsRenderer& operator=(const GraphicsRenderer&) = delete;

  // `rgb`: three bytes a pixel (red, green, blue), rows top down. A frame with fewer bytes than
  // its size needs is not drawn.
  void Draw(std::span<const std::uint8_t> rgb, int width, int height) override;
  // The terminal's size has changed: the next frame is laid out again and drawn whole.
  void Resize(const TerminalGeometry& terminal) override;
  // Text takes the terminal back: kitty pictures, which no text covers, are deleted now, the
  // cursor goes home, and the next frame is drawn whole on a cleared screen.
  void Leave() override;

  GraphicsKind kind() const { return kind_; }
  const PictureLayout& layout() const { return layout_; }

 private:
  struct Chafa;

  void Lay(const TerminalGeometry& terminal);
  // The picture's pixels for a frame `width` pixels wide.
  void SizeRaster(int width);
  bool BandChanged(int first_row, int end_row) const;
  void AppendBand(int first_row, int end_row, std::string& out);
  void Write(const std::string& bytes);

  int descriptor_;
  GraphicsKind kind_ = GraphicsKind::kSymbols;
  PictureLayout layout_;
  // The picture as chafa is given it, in pixels, and the pixel rows of one cell.
  int raster_width_ = 0;
  int raster_height_ = 0;
  int raster_cell_height_ = 0;
  int raster_for_width_ = 0;  // the frame width that the raster was sized for
  std::unique_ptr<Chafa> chafa_;
  AreaScaler scaler_;
  bool whole_ = true;                // the next frame is drawn whole, on a cleared screen
  bool drawn_ = false;               // something is on the screen since the last Leave
  std::vector<std::uint8_t> frame_;  // the last frame drawn, as given
  int frame_width_ = 0;
  int frame_height_ = 0;
  std::vector<std::uint8_t> scaled_;  // the frame at the picture's pixels
  std::vector<std::uint8_t> shown_;   // and as last sent
  PicturePalette palette_;            // the frames' colours, as sixel registers
  std::vector<std::uint8_t> indices_;
};

// The terminal PC's picture output for a program that shows pictures (a PictureOutputMaker).
std::unique_ptr<PictureOutput> MakeGraphicsRenderer(int descriptor,
                                                    const TerminalGeometry& terminal,
                                                    std::optional<GraphicsKind> forced,
                                                    const TerminalAbilities& abilities,
                                                    const char* const* environment);

}  // namespace pc
