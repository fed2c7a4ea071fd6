// A snapshot of the 80 by 25 text screen: what a user sees, cell by cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pc {

struct TextScreen {
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  // Character in the low byte, attribute in the high byte, as in video memory.
  std::array<std::uint16_t, kRows * kColumns> cells{};
  std::uint8_t cursor_row = 1;  // from 1
  std::uint8_t cursor_column = 1;
  bool cursor_visible = true;

  std::uint8_t Character(int row, int column) const {
    return static_cast<std::uint8_t>(cells[Index(row, column)]);
  }
  std::uint8_t Attribute(int row, int column) const {
    return static_cast<std::uint8_t>(cells[Index(row, column)] >> 8);
  }
  // Code page 437 bytes of a row from a column on.
  std::string Text(int row, int column = 1, int length = kColumns - 0) const;
  // The whole screen as 25 lines of UTF-8: the readable form of a screen fixture.
  std::string ToUtf8() const;

 private:
  static int Index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
};

}  // namespace pc
