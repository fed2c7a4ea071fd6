#include <algorithm>

#include "pc/bios_data_area.h"
#include "pc/bios_video.h"
#include "runtime/colours.h"
#include "runtime/runtime.h"

namespace rt {
namespace {

namespace video = pc::bios_video;

pc::FarPtr Cell(std::uint16_t segment, int row, int column) {
  return pc::FarPtr{segment,
                    static_cast<std::uint16_t>(((row - 1) * Runtime::kColumns + column - 1) * 2)};
}

}  // namespace

void Runtime::SetColours(std::uint8_t foreground, std::uint8_t background) {
  attribute_ = colour::Attribute(foreground, background);
}

std::uint16_t Runtime::TextSegment() {
  const std::uint8_t mode = pc_.PeekByte(pc::bda::At(pc::bda::kVideoMode));
  return mode == video::kMonochromeText ? video::kMonochromeTextSegment : video::kColourTextSegment;
}

Runtime::Cursor Runtime::ReadCursor() {
  const std::uint16_t position = pc_.PeekWord(pc::bda::At(pc::bda::kCursorPositions));
  const int row = (position >> 8) + 1;
  const int column = (position & 0xFF) + 1;
  return Cursor{std::clamp(row, 1, int{kRows}), std::clamp(column, 1, int{kColumns})};
}

void Runtime::PlaceCursor(int row, int column) {
  pc::Registers regs;
  regs.set_ah(video::kSetCursorPosition);
  regs.set_bh(0);
  regs.dx = static_cast<std::uint16_t>((row - 1) << 8 | (column - 1));
  pc_.VideoService(regs);
}

void Runtime::MoveCursor(std::uint8_t row, std::uint8_t column) {
  PlaceCursor(std::clamp<int>(row, 1, kRows), std::clamp<int>(column, 1, kColumns));
}

void Runtime::ShowCursor(bool visible) {
  // The shape the BIOS keeps, with the bit that hides it set or cleared.
  std::uint16_t shape = pc_.PeekWord(pc::bda::At(pc::bda::kCursorShape));
  shape = visible ? static_cast<std::uint16_t>(shape & ~pc::bda::kCursorHiddenBit)
                  : static_cast<std::uint16_t>(shape | pc::bda::kCursorHiddenBit);
  pc::Registers regs;
  regs.set_ah(video::kSetCursorShape);
  regs.cx = shape;
  pc_.VideoService(regs);
}

void Runtime::FillRow(std::uint16_t segment, int row) {
  const auto blank = static_cast<std::uint16_t>(attribute_ << 8 | ' ');
  for (int column = 1; column <= kColumns; ++column)
    pc_.PokeWord(Cell(segment, row, column), blank);
}

void Runtime::ClearRows(std::uint8_t first, std::uint8_t last) {
  const int from = std::clamp<int>(first, 1, kRows);
  const int to = std::clamp<int>(last, 1, kRows);
  const std::uint16_t segment = TextSegment();
  for (int row = from; row <= to; ++row) FillRow(segment, row);
  PlaceCursor(from, 1);
}

void Runtime::Write(pc::ByteView text) {
  const std::uint16_t segment = TextSegment();
  Cursor at = ReadCursor();
  for (char c : text) {
    pc_.PokeWord(Cell(segment, at.row, at.column),
                 static_cast<std::uint16_t>(attribute_ << 8 | static_cast<std::uint8_t>(c)));
    if (++at.column > kColumns) {
      at.column = 1;
      // Past the last cell the cursor stays on the last row: writing never scrolls.
      if (at.row < kRows) ++at.row;
    }
  }
  PlaceCursor(at.row, at.column);
}

void Runtime::ScrollUp(std::uint16_t segment) {
  for (int row = 1; row < kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      pc_.PokeWord(Cell(segment, row, column), pc_.PeekWord(Cell(segment, row + 1, column)));
    }
  }
  FillRow(segment, kRows);
}

void Runtime::WriteLine(pc::ByteView text) {
  Write(text);
  int row = ReadCursor().row;
  if (row == kRows) {
    ScrollUp(TextSegment());
  } else {
    ++row;
  }
  PlaceCursor(row, 1);
}

}  // namespace rt
