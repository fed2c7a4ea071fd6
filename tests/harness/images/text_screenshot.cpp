/*
 * Turns the pixels of a text screen back into characters and attributes. Learn builds the table
 * from a calibration picture: the palette first, then one mask of lit pixels for each character.
 * Decode cuts a screenshot into cells of the learnt size, maps their colours to palette numbers
 * and looks each mask up through Classify, and falls back on ClassifyUnderCursor until one cursor
 * has been found. Cells it cannot explain are listed in the screen's problems instead of ending
 * the decoding.
 */
#include "tests/harness/images/text_screenshot.h"

#include <algorithm>
#include <set>

namespace harness {
namespace {

constexpr int kGlyphColour = 7;
constexpr int kColourRow = 5;
constexpr std::uint8_t kFullBlock = 0xDB;

std::string CellName(int row, int column) {
  return "row " + std::to_string(row) + " column " + std::to_string(column);
}

// The colours of a cell, in order of first appearance.
std::vector<std::uint32_t> CellColours(const RgbImage& image, int x0, int y0, int w, int h) {
  std::vector<std::uint32_t> colours;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const std::uint32_t pixel = image.Pixel(x, y);
      if (std::find(colours.begin(), colours.end(), pixel) == colours.end()) {
        colours.push_back(pixel);
      }
    }
  }
  return colours;
}

// The mask runs row by row, so pixel (x, y) of the cell is element y * w + x; CellPixel and the
// row comparisons under the cursor index it that way.
std::vector<bool> CellMask(const RgbImage& image, int x0, int y0, int w, int h,
                           std::uint32_t colour) {
  std::vector<bool> mask;
  mask.reserve(static_cast<std::size_t>(w * h));
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) mask.push_back(image.Pixel(x, y) == colour);
  }
  return mask;
}

std::vector<bool> Inverse(std::vector<bool> mask) {
  mask.flip();
  return mask;
}

}  // namespace

std::string TextScreen::Text(int row, int column, int length) const {
  std::string text;
  // Stops at the right edge of the row: column 78 with length 5 gives two characters.
  for (int c = column; c < std::min(kColumns, column + length); ++c) {
    text.push_back(static_cast<char>(at(row, c).character));
  }
  return text;
}

std::optional<GlyphTable> GlyphTable::Learn(const RgbImage& calibration, std::string* why,
                                            int shown_colours) {
  auto fail = [why](const std::string& reason) -> std::optional<GlyphTable> {
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  // The cell size comes from these divisions, so a remainder would shift the cells against the
  // picture.
  if (calibration.width % TextScreen::kColumns != 0 ||
      calibration.height % TextScreen::kRows != 0) {
    return fail("a picture of " + std::to_string(calibration.width) + "x" +
                std::to_string(calibration.height) + " is no 80x25 grid");
  }
  GlyphTable table;
  table.width_ = calibration.width / TextScreen::kColumns;
  table.height_ = calibration.height / TextScreen::kRows;
  const int w = table.width_, h = table.height_;

  std::set<std::uint32_t> distinct;
  for (int colour = 0; colour < 16; ++colour) {
    const auto colours = CellColours(calibration, colour * w, kColourRow * h, w, h);
    if (colours.size() != 1) return fail("colour cell " + std::to_string(colour) + " is not solid");
    table.palette_[colour] = colours[0];
    distinct.insert(colours[0]);
  }
  // Too few or too many colours mean another display than the caller expects, or a screen that is
  // not drawn yet.
  if (distinct.size() != static_cast<std::size_t>(shown_colours)) {
    return fail("the 16 colour cells are not " + std::to_string(shown_colours) + " colours");
  }
  for (int colour = 0; colour < 16; ++colour) {
    // PaletteIndex returns the first match, so if colours 1 and 7 show the same RGB value, both
    // get look 1. The palette must be complete before this loop.
    table.look_[colour] = static_cast<std::uint8_t>(table.PaletteIndex(table.palette_[colour]));
  }

  const std::uint32_t background = table.palette_[0];
  const std::uint32_t foreground = table.palette_[kGlyphColour];
  for (int code = 0; code < 256; ++code) {
    const int row = code / 64, column = code % 64;
    for (std::uint32_t colour : CellColours(calibration, column * w, row * h, w, h)) {
      if (colour != background && colour != foreground) {
        return fail("character cell " + CellName(row, column) + " has a third colour");
      }
    }
    table.glyphs_[code] = CellMask(calibration, column * w, row * h, w, h, foreground);
    // emplace keeps the entry that is already there, so characters with the same shape all resolve
    // to the lowest code.
    table.first_with_glyph_.emplace(table.glyphs_[code], static_cast<std::uint8_t>(code));
  }
  if (std::count(table.glyphs_[kFullBlock].begin(), table.glyphs_[kFullBlock].end(), true) !=
      w * h) {
    return fail("character DBh is not a full block");
  }
  return table;
}

// Gives one answer for each look, whichever of the two colours the caller calls the foreground.
// Solid cells become spaces, and a shape known both as it is and inverted takes the lower
// character code.
std::optional<Cell> GlyphTable::Classify(const Mask& mask, int foreground, int background) const {
  const auto lit = std::count(mask.begin(), mask.end(), true);
  if (foreground == background || lit == 0 || lit == static_cast<long>(mask.size())) {
    // With no pixel lit only the background shows, otherwise only the foreground does. The colour
    // goes into both halves of the attribute: solid colour 7 gives character 20h with attribute
    // 77h.
    const int colour = lit == 0 ? background : foreground;
    return Cell{0x20, static_cast<std::uint8_t>(colour << 4 | colour)};
  }
  std::optional<Cell> best;
  if (auto it = first_with_glyph_.find(mask); it != first_with_glyph_.end()) {
    best = Cell{it->second, static_cast<std::uint8_t>(background << 4 | foreground)};
  }
  if (auto it = first_with_glyph_.find(Inverse(mask)); it != first_with_glyph_.end()) {
    // Strictly lower, so that the pick depends on the codes and not on which lookup came first.
    // The colours swap along with the mask.
    if (!best || it->second < best->character) {
      best = Cell{it->second, static_cast<std::uint8_t>(foreground << 4 | background)};
    }
  }
  return best;
}

// Reduces both colour numbers to their looks before classifying. On a display with 16 distinct
// colours, a space with attribute 17h becomes 11h, since none of its foreground shows.
Cell GlyphTable::Canonical(Cell cell) const {
  // A cell's own glyph is in the table, so it always classifies.
  return *Classify(glyphs_[cell.character], look_[cell.attribute & 0x0F],
                   look_[cell.attribute >> 4]);
}

int GlyphTable::PaletteIndex(std::uint32_t rgb) const {
  const auto it = std::find(palette_.begin(), palette_.end(), rgb);
  return it == palette_.end() ? -1 : static_cast<int>(it - palette_.begin());
}

std::optional<Cell> GlyphTable::ClassifyUnderCursor(
    const RgbImage& image, int x, int y, const std::vector<std::uint32_t>& colours) const {
  if (colours.size() != 2) return std::nullopt;
  // colours[0] is the top left pixel's.
  for (int pick : {1, 0}) {
    const int foreground = PaletteIndex(colours[pick]);
    const int background = PaletteIndex(colours[1 - pick]);
    const Mask mask = CellMask(image, x, y, width_, height_, colours[pick]);
    // Rows of the upper half stay false here, so they always have to match the glyph.
    std::vector<bool> cursor_row(static_cast<std::size_t>(height_), false);
    int runs = 0;
    for (int row = height_ / 2; row < height_; ++row) {
      const auto begin = mask.begin() + row * width_;
      cursor_row[row] = std::all_of(begin, begin + width_, [](bool lit) { return lit; });
      // Counts where bands begin: in a cell 16 rows high, full rows 13 and 14 are one run, while
      // 10 and 14 are two.
      if (cursor_row[row] && (row == height_ / 2 || !cursor_row[row - 1])) ++runs;
    }
    // With no band, or several, this colour cannot be the cursor's, and the other one is tried.
    if (runs != 1) continue;
    for (int code = 0; code < 256; ++code) {
      const Mask& glyph = glyphs_[code];
      bool fits = true;
      for (int row = 0; row < height_ && fits; ++row) {
        // The cursor hides what the glyph has in this row, so it is left out of the comparison.
        if (cursor_row[row]) continue;
        fits = std::equal(glyph.begin() + row * width_, glyph.begin() + (row + 1) * width_,
                          mask.begin() + row * width_);
      }
      if (fits) {
        // Codes are tried upwards, so when only the hidden rows tell two glyphs apart, the lower
        // code is taken. Canonical then brings it to the same form as Classify's results.
        return Canonical(Cell{static_cast<std::uint8_t>(code),
                              static_cast<std::uint8_t>(background << 4 | foreground)});
      }
    }
  }
  return std::nullopt;
}

std::uint32_t GlyphTable::CellPixel(Cell cell, int x, int y) const {
  const bool lit = glyphs_[cell.character][static_cast<std::size_t>(y * width_ + x)];
  return palette_[lit ? (cell.attribute & 0x0F) : (cell.attribute >> 4 & 0x0F)];
}

// First notes for each look which pixel rows of the cell it matches in full, then tries every
// boundary between rows for one look above and another below.
bool GlyphTable::IsTornBetween(const RgbImage& screenshot, int row, int column,
                               const std::vector<Cell>& looks) const {
  const int x0 = column * width_, y0 = row * height_;
  // shows[k][y]: the look k shows pixel row y of the cell.
  std::vector<std::vector<bool>> shows(looks.size(), std::vector<bool>(height_));
  for (std::size_t k = 0; k < looks.size(); ++k) {
    for (int y = 0; y < height_; ++y) {
      bool same = true;
      for (int x = 0; x < width_ && same; ++x) {
        same = screenshot.Pixel(x0 + x, y0 + y) == CellPixel(looks[k], x, y);
      }
      shows[k][y] = same;
    }
  }
  const auto shows_rows = [&](std::size_t k, int from, int to) {
    return std::all_of(shows[k].begin() + from, shows[k].begin() + to, [](bool b) { return b; });
  };
  // From 1 to height_ - 1, so that each part has at least one row.
  for (int split = 1; split < height_; ++split) {
    for (std::size_t above = 0; above < looks.size(); ++above) {
      if (!shows_rows(above, 0, split)) continue;
      for (std::size_t below = 0; below < looks.size(); ++below) {
        if (below != above && shows_rows(below, split, height_)) return true;
      }
    }
  }
  return false;
}

TextScreen GlyphTable::Decode(const RgbImage& screenshot) const {
  TextScreen screen;
  // A picture of another size leaves every cell at its default, so problems has to be checked
  // before the cells are believed.
  if (screenshot.width != width_ * TextScreen::kColumns ||
      screenshot.height != height_ * TextScreen::kRows) {
    screen.problems.push_back("the screenshot is " + std::to_string(screenshot.width) + "x" +
                              std::to_string(screenshot.height) + ", the calibration " +
                              std::to_string(width_ * TextScreen::kColumns) + "x" +
                              std::to_string(height_ * TextScreen::kRows));
    return screen;
  }
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      const int x = column * width_, y = row * height_;
      const auto colours = CellColours(screenshot, x, y, width_, height_);
      const int first = PaletteIndex(colours[0]);
      // A solid cell has one colour, which then serves as both foreground and background, and
      // Classify makes it a space.
      const int second = colours.size() > 1 ? PaletteIndex(colours[1]) : first;
      if (colours.size() > 2 || first < 0 || second < 0) {
        // The cell keeps its default, a space with attribute 07h, and the loop goes on, so one
        // pass reports all the bad cells.
        screen.problems.push_back(CellName(row, column) + ": colours that no attribute gives");
        continue;
      }
      // The first colour as foreground; Classify tries the other way round too.
      auto cell = Classify(CellMask(screenshot, x, y, width_, height_, colours[0]), first, second);
      // Once a cursor is found, later cells without a glyph are reported as problems rather than
      // taken for a second cursor.
      if (!cell && !screen.cursor) {
        cell = ClassifyUnderCursor(screenshot, x, y, colours);
        if (cell) screen.cursor = {row, column};
      }
      if (!cell) {
        screen.problems.push_back(CellName(row, column) + ": no glyph has this shape");
        continue;
      }
      screen.at(row, column) = *cell;
    }
  }
  return screen;
}

}  // namespace harness
