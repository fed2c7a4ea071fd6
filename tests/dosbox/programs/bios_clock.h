// The BIOS tick count (0040:006Ch, about 18.2 a second since midnight) as the DOSBox test
// programs read it, to time in the machine's own time what runs between two readings.
#pragma once

#include <cstdint>

#include "pc/bios_data_area.h"
#include "pc/dos/real_mode.h"

namespace test_program {

// The low word alone, read in one access: what a short wait or a handler (which must leave the
// interrupt flag alone) needs.
inline std::uint16_t BiosTickCountLow() {
  return pc::dos::PeekWord(pc::bda::At(pc::bda::kTickCount));
}
inline std::uint16_t BiosTickCountHigh() {
  return pc::dos::PeekWord(pc::bda::At(pc::bda::kTickCount + 2));
}

inline std::uint32_t BiosTickCount() {
  // Both halves of one count: no tick in between.
  pc::dos::DisableInterrupts();
  const std::uint32_t ticks = BiosTickCountLow() | static_cast<std::uint32_t>(BiosTickCountHigh())
                                                       << 16;
  pc::dos::EnableInterrupts();
  return ticks;
}

}  // namespace test_program
