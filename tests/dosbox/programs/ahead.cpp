// AHEAD: a program that another one starts in its place, to show what it hands over. At its
// start it reads the BIOS tick count and takes the keys waiting in the BIOS buffer (int 16h, 01h
// and 00h), and writes them to AHEAD.TXT in hex: the tick count (8 digits, as CLOCK writes it) on
// the first line, then a key word (scan code, character) a line. It leaves the screen as it
// found it, waits for one more key and ends with the number of keys it found.
#include <cstdint>

#include "pc/bios_keyboard.h"
#include "pc/dos/program.h"
#include "pc/dos_functions.h"
#include "tests/dosbox/programs/bios_clock.h"

namespace {

std::uint16_t Offset(const void* p) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
}

bool KeyWaiting() {
  pc::Registers regs;
  regs.set_ah(pc::bios_keyboard::kCheck);
  pc::dos::Keyboard(regs);
  return (regs.flags & pc::kZeroFlag) == 0;
}

void AppendHex(char* lines, std::uint16_t& length, std::uint32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    const int nibble = (value >> shift) & 0xF;
    lines[length++] = static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
  }
  lines[length++] = '\r';
  lines[length++] = '\n';
}

std::uint16_t ReadKey() {
  pc::Registers regs;
  regs.set_ah(pc::bios_keyboard::kRead);
  pc::dos::Keyboard(regs);
  return regs.ax;
}

}  // namespace

extern "C" int pc_dos_main() {
  const std::uint32_t ticks = test_program::BiosTickCount();
  // The BIOS buffer holds at most 15 keys.
  static char lines[10 + 16 * 6];
  std::uint16_t length = 0;
  AppendHex(lines, length, ticks, 8);
  std::uint8_t count = 0;
  while (count < 16 && KeyWaiting()) {
    AppendHex(lines, length, ReadKey(), 4);
    ++count;
  }

  static const char kName[] = "AHEAD.TXT";
  pc::Registers regs;
  regs.set_ah(pc::dos_function::kCreate);
  regs.cx = 0;
  regs.dx = Offset(kName);
  pc::dos::Dos(regs);
  if (regs.carry()) return 255;
  const std::uint16_t handle = regs.ax;
  regs = pc::Registers{};
  regs.set_ah(pc::dos_function::kWrite);
  regs.bx = handle;
  regs.cx = length;
  regs.dx = Offset(lines);
  pc::dos::Dos(regs);
  regs = pc::Registers{};
  regs.set_ah(pc::dos_function::kClose);
  regs.bx = handle;
  pc::dos::Dos(regs);

  ReadKey();
  return count;
}
