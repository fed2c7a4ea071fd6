#include "pc/host/text_console.h"

#include <algorithm>

#include "pc/bios_data_area.h"

namespace pc {
namespace {

constexpr std::uint16_t kVisibleCursor = 0x0607;

}  // namespace

std::uint8_t TextConsole::Attribute(std::uint8_t foreground, std::uint8_t background) {
  int value = (background & 7) * 16 + (foreground & 15) + (foreground >= 16 ? 128 : 0);
  return static_cast<std::uint8_t>(value);
}

FarPtr TextConsole::Cell(int row, int column) const {
  return FarPtr{segment_, static_cast<std::uint16_t>(((row - 1) * kColumns + column - 1) * 2)};
}

void TextConsole::FillRow(int row) {
  for (int column = 1; column <= kColumns; ++column) {
    memory_.SetWord(Cell(row, column), static_cast<std::uint16_t>(attribute_ << 8 | ' '));
  }
}

void TextConsole::ClearRows(std::uint8_t first, std::uint8_t last) {
  first = std::clamp<std::uint8_t>(first, 1, kRows);
  last = std::clamp<std::uint8_t>(last, 1, kRows);
  for (int row = first; row <= last; ++row) FillRow(row);
  MoveCursor(first, 1);
}

void TextConsole::MoveCursor(std::uint8_t row, std::uint8_t column) {
  row = std::clamp<std::uint8_t>(row, 1, kRows);
  column = std::clamp<std::uint8_t>(column, 1, kColumns);
  memory_.SetWord(bda::At(bda::kCursorPositions),
                  static_cast<std::uint16_t>((row - 1) << 8 | (column - 1)));
}

std::uint8_t TextConsole::CursorRow() const {
  int row = memory_.Byte(bda::At(bda::kCursorPositions + 1)) + 1;
  return static_cast<std::uint8_t>(std::clamp(row, 1, int{kRows}));
}

std::uint8_t TextConsole::CursorColumn() const {
  int column = memory_.Byte(bda::At(bda::kCursorPositions)) + 1;
  return static_cast<std::uint8_t>(std::clamp(column, 1, int{kColumns}));
}

void TextConsole::ShowCursor(bool visible) {
  memory_.SetWord(bda::At(bda::kCursorShape),
                  visible ? kVisibleCursor : (kVisibleCursor | bda::kCursorHiddenBit));
}

void TextConsole::Write(ByteView text) {
  int row = CursorRow();
  int column = CursorColumn();
  for (char c : text) {
    memory_.SetWord(Cell(row, column),
                    static_cast<std::uint16_t>(attribute_ << 8 | static_cast<std::uint8_t>(c)));
    if (++column > kColumns) {
      column = 1;
      // Past the last cell the cursor stays on the last row: writing never scrolls.
      if (row < kRows) ++row;
    }
  }
  MoveCursor(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column));
}

void TextConsole::ScrollUp() {
  for (int row = 1; row < kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      memory_.SetWord(Cell(row, column), memory_.Word(Cell(row + 1, column)));
    }
  }
  FillRow(kRows);
}

void TextConsole::WriteLine(ByteView text) {
  Write(text);
  int row = CursorRow();
  if (row == kRows) {
    ScrollUp();
  } else {
    ++row;
  }
  MoveCursor(static_cast<std::uint8_t>(row), 1);
}

}  // namespace pc
