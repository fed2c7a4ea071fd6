// Reading an 80 by 25 text screen back from a DOSBox screenshot: each cell's code page 437
// character and attribute, with the glyphs and the 16 colours learnt from CALIBRAT's screen on
// the same machine (the cell size follows from the picture: 8 or 9 by 16 on VGA, 8 by 14 on EGA
// and Hercules, 8 by 8 doubled to 16 on CGA). A monochrome display shows the 16 colours as three
// levels (black, normal, intense); colours that show alike are one, as a cell's colour number
// the first of them.
//
// Cells that look alike are one: a space and a full block in the same colour, a glyph and its
// inverse with the colours swapped. A decoded cell is the canonical one of its look (see
// Canonical), and an expected cell is compared through Canonical too. A background is read as
// the colour it shows: with blinking on (DOSBox's EGA cannot turn it off), a cell with bit 7
// shows background 0..7 and its character or not, as the moment of the screenshot has it.
//
// A visible text cursor is a band of rows lit right across a cell in its foreground colour.
// A cell that no glyph explains as it is, but one does once such a band in its lower half is
// left out, is that glyph with the cursor on it. The band is one run of rows, and its colour is
// first taken to be the one that the cell's top left pixel does not show: glyphs leave that
// pixel to the background, but for blocks, whose halves a band could otherwise fake.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tests/harness/images/rgb_image.h"

namespace harness {

struct Cell {
  std::uint8_t character = 0x20;
  std::uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct TextScreen {
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  std::vector<Cell> cells = std::vector<Cell>(kColumns * kRows);
  std::vector<std::string> problems;  // cells that no glyph or colour explains
  // The cell where a text cursor was seen, as {row, column}; nothing when none was.
  std::optional<std::pair<int, int>> cursor;

  const Cell& at(int row, int column) const { return cells[row * kColumns + column]; }
  Cell& at(int row, int column) { return cells[row * kColumns + column]; }
  // The characters of a row from a column on, as bytes.
  std::string Text(int row, int column = 0, int length = kColumns) const;
};

class GlyphTable {
 public:
  // From CALIBRAT's screen: characters 0..255 at rows 0..3 (64 a row) in colour 7 on 0, and a
  // full block in each colour 0..15 at row 5, which show `shown_colours` different colours (16, or
  // 3 on a monochrome display). Nothing, with the reason, when the picture is not that screen
  // (yet).
  static std::optional<GlyphTable> Learn(const RgbImage& calibration, std::string* why = nullptr,
                                         int shown_colours = 16);

  int cell_width() const { return width_; }
  int cell_height() const { return height_; }

  TextScreen Decode(const RgbImage& screenshot) const;
  // The cell that stands for every cell that looks like this one.
  Cell Canonical(Cell cell) const;
  // A cell that was written while the beam drew it: above some pixel row it shows one of the
  // looks, from there on another. False for a cell that shows one look whole, or anything else.
  bool IsTornBetween(const RgbImage& screenshot, int row, int column,
                     const std::vector<Cell>& looks) const;

 private:
  using Mask = std::vector<bool>;  // the cell's pixels, row by row: foreground or not

  // Nothing when neither the mask nor its inverse is a glyph.
  std::optional<Cell> Classify(const Mask& mask, int foreground, int background) const;
  // The first glyph that the cell shows once the rows of a text cursor are left out; nothing
  // when it has no such rows or no glyph fits the rest.
  std::optional<Cell> ClassifyUnderCursor(const RgbImage& image, int x, int y,
                                          const std::vector<std::uint32_t>& colours) const;
  int PaletteIndex(std::uint32_t rgb) const;
  // The colour of pixel (x, y) of a cell that shows `cell`.
  std::uint32_t CellPixel(Cell cell, int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::array<std::uint32_t, 16> palette_{};
  std::array<std::uint8_t, 16> look_{};  // each colour number as the first that shows alike
  std::array<Mask, 256> glyphs_;
  std::unordered_map<Mask, std::uint8_t> first_with_glyph_;
};

}  // namespace harness
