// The registers that a software interrupt takes and gives back, and that an interrupt handler
// of ours sees and may change: AX..BP, DS, ES and the flags.
//
// Part of the DOS program build (16-bit freestanding).
#pragma once

#include <cstdint>

namespace pc::dos {

inline constexpr std::uint16_t kCarryFlag = 0x0001;
inline constexpr std::uint16_t kZeroFlag = 0x0040;

// Our code, data and stack share one segment (CS=DS=ES=SS).
inline std::uint16_t DataSegment() {
  std::uint16_t segment;
  asm("movw %%ds, %w0" : "=r"(segment));
  return segment;
}

struct RegisterBlock {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  std::uint16_t si = 0, di = 0, bp = 0;
  // A call for DOS usually means buffers of ours: the segments start as ours.
  std::uint16_t ds = DataSegment(), es = DataSegment();
  std::uint16_t flags = 0;

  std::uint8_t al() const { return static_cast<std::uint8_t>(ax); }
  std::uint8_t ah() const { return static_cast<std::uint8_t>(ax >> 8); }
  void set_al(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0xFF00) | v); }
  void set_ah(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0x00FF) | (v << 8)); }
  bool carry() const { return (flags & kCarryFlag) != 0; }
  void set_carry(bool on) {
    flags = static_cast<std::uint16_t>(on ? flags | kCarryFlag : flags & ~kCarryFlag);
  }
};

}  // namespace pc::dos
