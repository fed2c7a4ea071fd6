// The programs' runtime: the text screen and keyboard services that a DOS compiler's runtime
// library gives its programs, and its report of an unhandled failure. It is written over what
// the machine offers (video memory, the BIOS data area, interrupts 10h and 16h, DOS), as such a
// library is, so the same code runs on every PC. The screen has one truth: video memory, and
// the cursor the BIOS keeps.
//
// Each program owns one runtime for its whole run, with the machine it was started on.
#pragma once

#include <cstdint>

#include "pc/bytes.h"
#include "pc/key_code.h"
#include "pc/pc.h"

namespace rt {

class Runtime {
 public:
  static constexpr std::uint8_t kRows = 25;
  static constexpr std::uint8_t kColumns = 80;

  explicit Runtime(pc::Pc& pc) : pc_(pc) {}
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  pc::Pc& pc() { return pc_; }

  // --- text screen ---------------------------------------------------------------------
  // Foreground 0..31 (16 and up blink), background 0..15 (see colours.h).
  void SetColours(std::uint8_t foreground, std::uint8_t background);
  std::uint8_t attribute() const { return attribute_; }
  // Every cell a space in the current colours; the cursor to row 1, column 1.
  void ClearScreen() { ClearRows(1, kRows); }
  // The rows from first to last (from 1); the cursor to the start of the first.
  void ClearRows(std::uint8_t first, std::uint8_t last);
  // Rows and columns from 1; values off the screen are held at its edge.
  void MoveCursor(std::uint8_t row, std::uint8_t column);
  void ShowCursor(bool visible);
  // Every byte is a glyph. The cursor stays after the text; writing never scrolls.
  void Write(pc::ByteView text);
  // As Write, then the cursor to column 1 of the next row; on the last row the screen scrolls
  // up one row, the new row in the current colours.
  void WriteLine(pc::ByteView text);

  // --- keyboard ------------------------------------------------------------------------
  // One key from the BIOS keyboard buffer, without waiting: nothing, its character byte, or
  // 0 and its scan code for a key without a character.
  pc::KeyCode ReadKeyNoWait();
  // Discards every key typed so far: head and tail of the BIOS buffer both to its start, with
  // interrupts off so that no key is stored between the two.
  void DiscardTypedKeys();

  // --- the end of a failed program -----------------------------------------------------
  // "<message> in module <module> at address SSSS:OOOO", then "Hit any key to return to
  // system", at the cursor; the same report on standard error when that is not the console
  // (a script's log, the terminal PC's host). Then it waits for a key and ends the program
  // with the exit code. With kAfterAPause, it first lets a second pass and discards the keys
  // typed ahead, so that only a key pressed for the report ends it.
  enum class ReportKey { kFirstKey, kAfterAPause };
  [[noreturn]] void FatalError(pc::ByteView message, pc::ByteView module, pc::FarPtr address,
                               std::uint8_t exit_code, ReportKey key = ReportKey::kFirstKey);

 private:
  struct Cursor {
    int row, column;  // from 1
  };
  Cursor ReadCursor();
  void PlaceCursor(int row, int column);
  // The text memory of the mode the BIOS reports: B000h in mode 7, B800h otherwise.
  std::uint16_t TextSegment();
  void FillRow(std::uint16_t segment, int row);
  void ScrollUp(std::uint16_t segment);

  pc::Pc& pc_;
  std::uint8_t attribute_ = 0x07;
};

}  // namespace rt
