// The real machine from a DOS program: far memory through a segment register, I/O ports and
// the interrupt flag. The programs' one segment stays in DS, ES and SS, so far memory goes
// through FS (a 386 register that the compiler never uses).
//
// Part of the DOS program build (16-bit freestanding).
#pragma once

#include <cstdint>

#include "pc/far_ptr.h"

namespace pc::dos {

// Our code, data and stack share one segment (CS=DS=ES=SS).
inline std::uint16_t DataSegment() {
  std::uint16_t segment;
  asm("movw %%ds, %w0" : "=r"(segment));
  return segment;
}

// The offset goes in a 32-bit register whose upper half is zero: a real-mode address with a
// 32-bit base register must stay below 64 KB.
inline std::uint8_t PeekByte(FarPtr at) {
  std::uint8_t value;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0"
               : "=q"(value)
               : "rm"(at.segment), "r"(static_cast<std::uint32_t>(at.offset))
               : "memory");
  return value;
}

inline void PokeByte(FarPtr at, std::uint8_t value) {
  asm volatile("movw %w0, %%fs\n\tmovb %1, %%fs:(%2)"
               :
               : "rm"(at.segment), "q"(value), "r"(static_cast<std::uint32_t>(at.offset))
               : "memory");
}

inline std::uint16_t PeekWord(FarPtr at) {
  std::uint16_t value;
  asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%2), %w0"
               : "=r"(value)
               : "rm"(at.segment), "r"(static_cast<std::uint32_t>(at.offset))
               : "memory");
  return value;
}

inline void PokeWord(FarPtr at, std::uint16_t value) {
  asm volatile("movw %w0, %%fs\n\tmovw %w1, %%fs:(%2)"
               :
               : "rm"(at.segment), "r"(value), "r"(static_cast<std::uint32_t>(at.offset))
               : "memory");
}

// rep movsb into another segment, with 16-bit indexes: past offset FFFFh it goes on at offset 0
// of the same segment.
inline void PokeBytes(FarPtr at, const void* bytes, std::uint16_t count) {
  std::uint32_t to = at.offset;
  auto from = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(bytes));
  std::uint32_t left = count;
  asm volatile("pushw %%es\n\tmovw %w3, %%es\n\trep movsb %%ds:(%%si), %%es:(%%di)\n\tpopw %%es"
               : "+D"(to), "+S"(from), "+c"(left)
               : "r"(at.segment)
               : "memory");
}

inline std::uint8_t InPort(std::uint16_t port) {
  std::uint8_t value;
  asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
  return value;
}

inline void OutPort(std::uint16_t port, std::uint8_t value) {
  asm volatile("outb %0, %w1" : : "a"(value), "Nd"(port));
}

inline void DisableInterrupts() {
  asm volatile("cli" : : : "memory");
}
inline void EnableInterrupts() {
  asm volatile("sti" : : : "memory");
}

// cli; jmp $: nothing but a reset gets the machine out of this.
[[noreturn]] inline void HaltForever() {
  asm volatile("cli\n1:\tjmp 1b" : : : "memory");
  __builtin_unreachable();
}

}  // namespace pc::dos
