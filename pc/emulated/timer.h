// The PC timer: 1193180 Hz divided by 65536, about 18.2 ticks a second, 1800B0h ticks a day;
// and the DOS time of day as DOS computes it from the BIOS tick count.
#pragma once

#include <cstdint>

#include "pc/dos_types.h"

namespace pc::timer {

inline constexpr std::uint64_t kInputHz = 1193180;
inline constexpr std::uint32_t kTicksPerDay = 0x1800B0;

// Microseconds from the machine's start to its nth tick (rounded up, so that a clock that has
// reached the value has passed the tick).
constexpr std::uint64_t TickMicros(std::uint64_t n) {
  return (n * 65536 * 1000000 + kInputHz - 1) / kInputHz;
}

// The DOS time at a tick count: ticks * 65536 / 1193180 seconds, hundredths from the fraction.
DosTime DosTimeAt(std::uint32_t ticks);
// The first tick count whose time of day is not before the given one.
std::uint32_t TicksAt(const DosTime& time);

}  // namespace pc::timer
