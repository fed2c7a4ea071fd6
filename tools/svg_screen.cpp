#include "tools/svg_screen.h"

#include <array>
#include <cstdio>

#include "pc/emulated/cp437.h"

namespace tools {
namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;

constexpr std::array<const char*, 16> kPalette = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

std::string Escaped(char32_t c) {
  switch (c) {
    case U'<':
      return "&lt;";
    case U'>':
      return "&gt;";
    case U'&':
      return "&amp;";
    case U'"':
      return "&quot;";
    default:
      return pc::Utf8(c);
  }
}

std::string Number(int n) {
  return std::to_string(n);
}

}  // namespace

std::string ScreenToSvg(const pc::TextScreen& screen) {
  const int width = pc::TextScreen::kColumns * kCellWidth;
  const int height = pc::TextScreen::kRows * kCellHeight;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) +
                    "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " +
                    Number(height) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#000000\"/>\n";
  svg +=
      "<g font-family=\"'DejaVu Sans Mono', 'Cascadia Mono', Consolas, monospace\" "
      "font-size=\"14\" xml:space=\"preserve\">\n";
  for (int row = 1; row <= pc::TextScreen::kRows; ++row) {
    const int y = (row - 1) * kCellHeight;
    // Backgrounds in runs of one colour; black is the picture's own.
    for (int column = 1; column <= pc::TextScreen::kColumns;) {
      int background = (screen.Attribute(row, column) >> 4) & 7;
      int end = column;
      while (end <= pc::TextScreen::kColumns &&
             ((screen.Attribute(row, end) >> 4) & 7) == background)
        ++end;
      if (background != 0) {
        svg += "<rect x=\"" + Number((column - 1) * kCellWidth) + "\" y=\"" + Number(y) +
               "\" width=\"" + Number((end - column) * kCellWidth) + "\" height=\"" +
               Number(kCellHeight) + "\" fill=\"" + kPalette[background] + "\"/>\n";
      }
      column = end;
    }
    // One glyph per cell, placed on its cell so that every font keeps the grid.
    for (int column = 1; column <= pc::TextScreen::kColumns; ++column) {
      std::uint8_t character = screen.Character(row, column);
      char32_t glyph = pc::Cp437ToUnicode(character);
      if (glyph == U' ') continue;
      std::uint8_t attribute = screen.Attribute(row, column);
      svg += "<text x=\"" + Number((column - 1) * kCellWidth) + "\" y=\"" +
             Number(y + kCellHeight - 4) + "\" fill=\"" + kPalette[attribute & 15] + "\">" +
             Escaped(glyph);
      if (attribute & 0x80) {
        svg +=
            "<animate attributeName=\"opacity\" values=\"1;0\" dur=\"1.06s\" "
            "calcMode=\"discrete\" repeatCount=\"indefinite\"/>";
      }
      svg += "</text>\n";
    }
  }
  if (screen.cursor_visible) {
    svg += "<rect x=\"" + Number((screen.cursor_column - 1) * kCellWidth) + "\" y=\"" +
           Number(screen.cursor_row * kCellHeight - 3) + "\" width=\"" + Number(kCellWidth) +
           "\" height=\"2\" fill=\"#AAAAAA\"><animate attributeName=\"opacity\" values=\"1;0\" "
           "dur=\"0.53s\" calcMode=\"discrete\" repeatCount=\"indefinite\"/></rect>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace tools
