// The register file as an interrupt handler, a BIOS service or DOS sees it: AX..BP, DS, ES and
// the flags. On the DOS PC it is also the frame that the interrupt stubs fill and read back.
//
// This header is part of the freestanding set: it compiles for a 16-bit DOS target.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr std::uint16_t kCarryFlag = 0x0001;
inline constexpr std::uint16_t kZeroFlag = 0x0040;  // the BIOS keyboard check's "no key"

struct Registers {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  std::uint16_t si = 0, di = 0, bp = 0;
  std::uint16_t ds = 0, es = 0;
  std::uint16_t flags = 0;

  bool carry() const { return (flags & kCarryFlag) != 0; }
  void set_carry(bool on) { SetFlag(kCarryFlag, on); }
  bool zero() const { return (flags & kZeroFlag) != 0; }
  void set_zero(bool on) { SetFlag(kZeroFlag, on); }

  std::uint8_t al() const { return static_cast<std::uint8_t>(ax); }
  std::uint8_t ah() const { return static_cast<std::uint8_t>(ax >> 8); }
  std::uint8_t bl() const { return static_cast<std::uint8_t>(bx); }
  std::uint8_t bh() const { return static_cast<std::uint8_t>(bx >> 8); }
  void set_al(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0xFF00) | v); }
  void set_ah(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0x00FF) | (v << 8)); }
  void set_bl(std::uint8_t v) { bx = static_cast<std::uint16_t>((bx & 0xFF00) | v); }
  void set_bh(std::uint8_t v) { bx = static_cast<std::uint16_t>((bx & 0x00FF) | (v << 8)); }

 private:
  void SetFlag(std::uint16_t flag, bool on) {
    flags = static_cast<std::uint16_t>(on ? flags | flag : flags & ~flag);
  }
};

class Pc;

// A handler of our own on an interrupt vector. The context is the state of the program that
// installed it (programs keep no globals); a handler that chains calls the vector it saved
// through Pc::CallVector.
using InterruptFn = void (*)(Pc& pc, Registers& regs, void* context);

}  // namespace pc
