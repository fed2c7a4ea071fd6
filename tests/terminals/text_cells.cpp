#include "tests/terminals/text_cells.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>

namespace terminals {
namespace {

constexpr int kNear = 40;           // channel distance within which two colours are one
constexpr double kInkShare = 0.02;  // of a cell's pixels away from its background: ink
constexpr std::size_t kNotes = 12;

int Distance(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift : {16, 8, 0}) {
    most = std::max(
        most, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
  }
  return most;
}

struct CellLook {
  std::uint32_t background = 0;
  bool ink = false;
};

// The background is the cell's commonest colour; ink what stands off it.
CellLook Look(const RgbImage& shot, const CellGrid& grid, int row, int column) {
  const int x0 = column * grid.cell_width, y0 = row * grid.cell_height;
  std::map<std::uint32_t, int> counts;
  for (int y = y0; y < y0 + grid.cell_height && y < shot.height; ++y) {
    for (int x = x0; x < x0 + grid.cell_width && x < shot.width; ++x) ++counts[shot.Pixel(x, y)];
  }
  CellLook look;
  int most = -1, total = 0, off = 0;
  for (const auto& [colour, count] : counts) {
    total += count;
    if (count > most) {
      most = count;
      look.background = colour;
    }
  }
  for (const auto& [colour, count] : counts) {
    if (Distance(colour, look.background) > kNear) off += count;
  }
  look.ink = total > 0 && off > kInkShare * total;
  return look;
}

bool Visible(std::uint8_t character, std::uint8_t attribute) {
  if (character == 0x00 || character == 0x20 || character == 0xFF) return false;
  return (attribute & 0x0F) != (attribute >> 4 & 0x07);
}

std::string Where(int row, int column) {
  return "PC row " + std::to_string(row) + " column " + std::to_string(column);
}

std::string Hex(std::uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof(text), "%06X", colour);
  return text;
}

}  // namespace

std::vector<std::string> TextScreenProblems(const RgbImage& shot, const CellGrid& grid,
                                            const pc::TextScreen& expected,
                                            const CellFilter& ink_checked) {
  std::vector<std::string> notes;
  auto note = [&](const std::string& text) {
    if (notes.size() < kNotes) notes.push_back(text);
  };
  if (grid.PcLeft() < 0 || grid.PcTop() < 0) return {"the terminal is smaller than 80 by 25"};

  // Each background attribute's colour: what most of its cells show.
  std::map<int, std::map<std::uint32_t, int>> seen;
  for (int row = 1; row <= pc::TextScreen::kRows; ++row) {
    for (int column = 1; column <= pc::TextScreen::kColumns; ++column) {
      const int background = expected.Attribute(row, column) >> 4 & 0x07;
      ++seen[background]
            [Look(shot, grid, grid.PcTop() + row - 1, grid.PcLeft() + column - 1).background];
    }
  }
  std::map<int, std::uint32_t> colour_of;
  for (const auto& [background, counts] : seen) {
    colour_of[background] = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                            })->first;
  }
  for (const auto& [a, colour_a] : colour_of) {
    for (const auto& [b, colour_b] : colour_of) {
      if (a < b && Distance(colour_a, colour_b) <= kNear) {
        note("backgrounds " + std::to_string(a) + " and " + std::to_string(b) + " both show as " +
             Hex(colour_a));
      }
    }
  }
  const std::uint32_t black = colour_of.contains(0) ? colour_of[0] : 0x000000;
  if (Distance(black, 0x000000) > kNear) note("the PC's black shows as " + Hex(black));

  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const CellLook look = Look(shot, grid, row, column);
      const int pc_row = row - grid.PcTop() + 1, pc_column = column - grid.PcLeft() + 1;
      const bool on_pc = pc_row >= 1 && pc_row <= pc::TextScreen::kRows && pc_column >= 1 &&
                         pc_column <= pc::TextScreen::kColumns;
      if (!on_pc) {
        if (Distance(look.background, black) > kNear || look.ink) {
          note("terminal row " + std::to_string(row) + " column " + std::to_string(column) +
               ", outside the PC's screen, is not blank: " + Hex(look.background) +
               (look.ink ? " with ink" : ""));
        }
        continue;
      }
      const std::uint8_t attribute = expected.Attribute(pc_row, pc_column);
      const std::uint32_t want = colour_of[attribute >> 4 & 0x07];
      if (Distance(look.background, want) > kNear) {
        note(Where(pc_row, pc_column) + ": background " + Hex(look.background) + ", not " +
             Hex(want));
      }
      const bool cursor = expected.cursor_visible && pc_row == expected.cursor_row &&
                          pc_column == expected.cursor_column;
      if (cursor || (ink_checked && !ink_checked(pc_row, pc_column))) continue;
      const bool visible = Visible(expected.Character(pc_row, pc_column), attribute);
      if (look.ink != visible) {
        note(Where(pc_row, pc_column) + (visible ? ": no character" : ": ink where it is blank"));
      }
    }
  }
  return notes;
}

}  // namespace terminals
