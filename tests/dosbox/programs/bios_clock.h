// The BIOS tick count (0040:006Ch, about 18.2 a second since midnight) as the DOSBox test
// programs read it, to time in the machine's own time what runs between two readings.
#pragma once

#include <cstdint>

#include "pc/dos/real_mode.h"

namespace dosbox_test {

inline std::uint32_t BiosTickCount() {
  // Both halves of one count: no tick in between.
  pc::dos::DisableInterrupts();
  const std::uint32_t ticks = pc::dos::PeekWord(pc::FarPtr{0x40, 0x6C}) |
                              static_cast<std::uint32_t>(pc::dos::PeekWord(pc::FarPtr{0x40, 0x6E}))
                                  << 16;
  pc::dos::EnableInterrupts();
  return ticks;
}

}  // namespace dosbox_test
