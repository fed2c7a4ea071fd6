#include "pc/term/terminal/screen_renderer.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "pc/emulated/cp437.h"
#include "pc/term/terminal/monochrome_attribute.h"

namespace pc {
namespace {

// The PC's colour numbers (blue is 1, red 4) in the terminal's basic colour order.
constexpr std::array<short, 8> kBasicColours = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};

// The nearest colours of the 256-colour cube and grey ramp to the PC's sixteen, so that
// brown is brown and not the terminal theme's yellow.
constexpr std::array<short, 16> kExactColours = {16,  19, 34, 37, 124, 127, 130, 248,
                                                 240, 63, 83, 87, 203, 207, 227, 231};

bool SameScreen(const TextScreen& a, const TextScreen& b) {
  return a.cells == b.cells && a.cursor_row == b.cursor_row && a.cursor_column == b.cursor_column &&
         a.cursor_visible == b.cursor_visible;
}

void DrawCentred(int row, int columns, const std::string& text) {
  const int length = std::min(static_cast<int>(text.size()), columns);
  mvaddnstr(row, (columns - length) / 2, text.c_str(), length);
}

}  // namespace

ScreenRenderer::ScreenRenderer() {
  if (!has_colors()) return;
  start_color();
  if (COLORS >= 256 && COLOR_PAIRS > 16 * 8) {
    palette_ = Palette::kExact;
  } else if (COLORS >= 16 && COLOR_PAIRS > 16 * 8) {
    palette_ = Palette::kSixteen;
  } else if (COLOR_PAIRS >= 8 * 8) {
    palette_ = Palette::kEight;
  } else {
    return;
  }
  const int foregrounds = palette_ == Palette::kEight ? 8 : 16;
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
      short fg = 0, bg = 0;
      if (palette_ == Palette::kExact) {
        fg = kExactColours[foreground];
        bg = kExactColours[background];
      } else {
        fg = static_cast<short>(kBasicColours[foreground & 7] + (foreground & 8));
        bg = kBasicColours[background];
      }
      // Eight colours in 64 pairs leave no pair for black on black (pair 0 is the
      // terminal's own): DrawCells does without it.
      if (Pair(foreground, background) != 0) init_pair(Pair(foreground, background), fg, bg);
    }
  }
}

short ScreenRenderer::Pair(int foreground, int background) const {
  if (palette_ == Palette::kEight) return static_cast<short>(background * 8 + foreground % 8);
  return static_cast<short>(1 + background * 16 + foreground);
}

struct ScreenRenderer::CellLook {
  attr_t attributes = A_NORMAL;
  short pair = 0;
  bool hidden = false;  // drawn as a blank
};

void ScreenRenderer::SetDisplay(display::Display display) {
  if (display == display_) return;
  display_ = display;
  last_.reset();
}

void ScreenRenderer::Yield() {
  curs_set(0);
  // ncurses goes on from where it believes the cursor is: at home, where what draws past it
  // leaves the cursor when it yields back.
  move(0, 0);
  wnoutrefresh(stdscr);
  doupdate();
  last_.reset();
  repaint_ = true;
}

void ScreenRenderer::Draw(const TextScreen& screen) {
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  const bool resized = rows != last_rows_ || columns != last_columns_;
  if (!resized && last_ && SameScreen(*last_, screen)) return;
  // Only the cells that changed are handed to ncurses, unless everything is drawn again.
  const bool whole = resized || !last_;
  if (whole) erase();
  if (repaint_) {
    clearok(curscr, TRUE);
    repaint_ = false;
  }
  last_rows_ = rows;
  last_columns_ = columns;
  const std::optional<TextScreen> previous = whole ? std::nullopt : last_;
  last_ = screen;

  if (rows < TextScreen::kRows || columns < TextScreen::kColumns) {
    DrawNotice(rows, columns);
  } else {
    DrawCells(screen, previous ? &*previous : nullptr, (rows - TextScreen::kRows) / 2,
              (columns - TextScreen::kColumns) / 2);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

ScreenRenderer::CellLook ScreenRenderer::LookInColour(std::uint8_t attribute) const {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  CellLook look;
  look.attributes = (attribute & 0x80) != 0 ? A_BLINK : A_NORMAL;
  switch (palette_) {
    case Palette::kExact:
    case Palette::kSixteen:
      look.pair = Pair(foreground, background);
      break;
    case Palette::kEight:
      if (foreground >= 8) look.attributes |= A_BOLD;
      look.pair = Pair(foreground, background);
      if (look.pair == 0) {
        // Black on black: nothing to see; dark grey on black: dim light grey.
        look.pair = Pair(7, 0);
        look.attributes &= ~A_BOLD;
        if (foreground >= 8) look.attributes |= A_DIM;
        look.hidden = foreground < 8;
      }
      break;
    case Palette::kNone:
      if (foreground >= 8) look.attributes |= A_BOLD;
      if (background != 0 && (foreground & 7) == 0) look.attributes |= A_REVERSE;
      break;
  }
  return look;
}

ScreenRenderer::CellLook ScreenRenderer::LookInMonochrome(std::uint8_t attribute) const {
  const MonochromeLook mono = LookOfMonochrome(attribute);
  CellLook look;
  look.hidden = mono.invisible;
  if (mono.underline) look.attributes |= A_UNDERLINE;
  if (mono.reverse) look.attributes |= A_REVERSE;
  if (mono.blink) look.attributes |= A_BLINK;
  // Light grey on black, as the colour path draws 07h; bright is white where the terminal has
  // sixteen colours, and bold where it has fewer.
  const bool sixteen = palette_ == Palette::kSixteen || palette_ == Palette::kExact;
  if (palette_ != Palette::kNone) look.pair = Pair(mono.bright && sixteen ? 15 : 7, 0);
  if (mono.bright && !sixteen) look.attributes |= A_BOLD;
  return look;
}

void ScreenRenderer::DrawCells(const TextScreen& screen, const TextScreen* previous, int top,
                               int left) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const std::size_t at =
          static_cast<std::size_t>((row - 1) * TextScreen::kColumns + column - 1);
      if (previous != nullptr && previous->cells[at] == screen.cells[at]) continue;
      const std::uint8_t attribute = screen.Attribute(row, column);
      const std::uint8_t byte = screen.Character(row, column);
      // A blank shows its background only: cells that differ in nothing else are drawn alike,
      // and ncurses sends nothing for them (twinkling stars change the colour of many blanks).
      const bool blank = byte == 0x00 || byte == 0x20 || byte == 0xFF;
      const CellLook look = display_ == display::Display::kMonochrome
                                ? LookInMonochrome(attribute)
                                : LookInColour(blank ? attribute & 0x70 : attribute);
      const char32_t character = look.hidden ? U' ' : Cp437ToUnicode(byte);
      const wchar_t glyph[2] = {static_cast<wchar_t>(character), L'\0'};
      cchar_t cell{};
      setcchar(&cell, glyph, look.attributes, look.pair, nullptr);
      // The terminal's last cell reports an error for the scroll it cannot do; it is drawn.
      mvadd_wch(top + row - 1, left + column - 1, &cell);
    }
  }
  if (screen.cursor_visible) {
    move(top + screen.cursor_row - 1, left + screen.cursor_column - 1);
    curs_set(1);
  } else {
    curs_set(0);
  }
}

void ScreenRenderer::DrawNotice(int rows, int columns) {
  curs_set(0);
  attrset(A_NORMAL);
  const std::string size =
      "This terminal is " + std::to_string(columns) + " x " + std::to_string(rows) + ";";
  const std::string need = "TALVERGARDION needs 80 x 25. Enlarge it.";
  if (static_cast<int>(size.size() + 1 + need.size()) <= columns) {
    DrawCentred(rows / 2, columns, size + " " + need);
  } else {
    DrawCentred(std::max(rows / 2 - 1, 0), columns, size);
    DrawCentred(rows / 2, columns, need);
  }
}

}  // namespace pc
