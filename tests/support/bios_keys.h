// The BIOS keyboard services (interrupt 16h) as the machine's own tests call them.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/bios_keyboard.h"
#include "pc/pc.h"

namespace pc::testing {

// The key word at the head of the buffer (scan code high, character low), left there.
inline std::optional<std::uint16_t> CheckKey(Pc& pc) {
  Registers regs;
  regs.set_ah(bios_keyboard::kCheck);
  pc.KeyboardService(regs);
  if (regs.zero()) return std::nullopt;
  return regs.ax;
}

// The next key word, taken from the buffer; nothing when none waits.
inline std::optional<std::uint16_t> TakeKey(Pc& pc) {
  if (!CheckKey(pc)) return std::nullopt;
  Registers regs;
  regs.set_ah(bios_keyboard::kRead);
  pc.KeyboardService(regs);
  return regs.ax;
}

}  // namespace pc::testing
