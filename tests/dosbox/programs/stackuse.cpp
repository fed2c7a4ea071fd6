// STACKUSE BOTTOM TOP [K]: how deep the stack of the program of ours that ran before went. The
// start-up paints the stack, and DOS loads this program at the same place, so the stack's
// offsets BOTTOM to TOP (hexadecimal) still hold the paint where that program never reached.
// Writes the bytes it used, in decimal, to standard output; with K it then waits for a key, so
// that the line stays on the screen until it has been read there (as a shell, whose end the
// lock follows at once). Exit code 0, or 255 for arguments it cannot take (TOP not above
// BOTTOM, or BOTTOM inside this program's own memory).
#include <cstdint>

#include "pc/bios_keyboard.h"
#include "pc/dos/program.h"
#include "pc/dos/real_mode.h"
#include "pc/dos/software_interrupt.h"
#include "pc/dos_functions.h"
#include "pc/dos_handles.h"
#include "pc/interrupt_vectors.h"

extern "C" char __stack_top[];

namespace {

constexpr std::uint8_t kPaint = 0x5A;

class Tail {
 public:
  // Whether the next word is the letter.
  bool Letter(std::uint8_t letter) {
    while (at_ < length_ && Byte() == ' ') ++at_;
    return at_ < length_ && Byte() == letter;
  }
  // The next hexadecimal number; false when there is none.
  bool Hex(std::uint16_t& value) {
    while (at_ < length_ && Byte() == ' ') ++at_;
    int digits = 0;
    value = 0;
    for (; at_ < length_; ++at_, ++digits) {
      const std::uint8_t c = Byte();
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) break;
      value = static_cast<std::uint16_t>(value << 4 | digit);
    }
    return digits > 0 && digits <= 4;
  }

 private:
  std::uint8_t Byte() const {
    const pc::FarPtr tail = pc::dos::CommandTail();
    return pc::dos::PeekByte(
        pc::FarPtr{tail.segment, static_cast<std::uint16_t>(tail.offset + at_)});
  }
  std::uint8_t length_ = pc::dos::CommandTailLength();
  std::uint8_t at_ = 0;
};

void WriteDecimal(std::uint16_t value) {
  char digits[6];
  int count = 0;
  do {
    digits[5 - count++] = static_cast<char>('0' + value % 10);
    value = static_cast<std::uint16_t>(value / 10);
  } while (value != 0);
  pc::Registers regs;
  regs.set_ah(pc::dos_function::kWrite);
  regs.bx = pc::handle::kStandardOutput;
  regs.cx = static_cast<std::uint16_t>(count);
  regs.dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(&digits[6 - count]));
  pc::dos::Dos(regs);
}

}  // namespace

extern "C" int pc_dos_main() {
  Tail tail;
  std::uint16_t bottom = 0, top = 0;
  const auto own_top = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(__stack_top));
  // DOS keeps the header of the memory after ours in the paragraph above our stack.
  if (!tail.Hex(bottom) || !tail.Hex(top) || top <= bottom || bottom < own_top + 16) return 255;
  const std::uint16_t segment = pc::dos::DataSegment();
  std::uint16_t reached = bottom;
  while (reached < top && pc::dos::PeekByte(pc::FarPtr{segment, reached}) == kPaint) ++reached;
  WriteDecimal(static_cast<std::uint16_t>(top - reached));
  if (tail.Letter('K')) {
    pc::Registers regs;
    regs.set_ah(pc::bios_keyboard::kRead);
    pc::dos::CallInterrupt<pc::vector::kKeyboard>(regs);
  }
  return 0;
}
