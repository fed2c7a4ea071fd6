// The runtime's text services: colours, clearing, the cursor and text output on the 80 by 25
// screen, written straight into video memory with the cursor kept in the BIOS data area, so
// that the screen has one truth. Every byte written is a glyph; only a line end scrolls, and
// only from the last row.
#pragma once

#include <cstdint>

#include "pc/bytes.h"
#include "pc/host/address_space.h"

namespace pc {

class TextConsole {
 public:
  static constexpr std::uint8_t kRows = 25;
  static constexpr std::uint8_t kColumns = 80;

  TextConsole(AddressSpace& memory, std::uint16_t segment) : memory_(memory), segment_(segment) {}

  // (background AND 7) * 16 + (foreground AND 15), + 128 for a foreground of 16 and up.
  static std::uint8_t Attribute(std::uint8_t foreground, std::uint8_t background);

  void SetColours(std::uint8_t foreground, std::uint8_t background) {
    attribute_ = Attribute(foreground, background);
  }
  std::uint8_t attribute() const { return attribute_; }

  void ClearScreen() { ClearRows(1, kRows); }
  void ClearRows(std::uint8_t first, std::uint8_t last);
  // From 1; values off the screen are held at its edge.
  void MoveCursor(std::uint8_t row, std::uint8_t column);
  void ShowCursor(bool visible);
  void Write(ByteView text);
  void WriteLine(ByteView text);

  std::uint8_t CursorRow() const;     // from 1
  std::uint8_t CursorColumn() const;  // from 1

 private:
  FarPtr Cell(int row, int column) const;  // from 1
  void FillRow(int row);
  void ScrollUp();

  AddressSpace& memory_;
  std::uint16_t segment_;
  std::uint8_t attribute_ = 0x07;
};

}  // namespace pc
