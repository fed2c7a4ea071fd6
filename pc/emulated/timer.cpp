/*
 * Converts between BIOS ticks and DOS time in 64-bit integers, rounding down to a time and up to a
 * tick.
 */
#include "pc/emulated/timer.h"

namespace pc::timer {

DosTime DosTimeAt(std::uint32_t ticks) {
  return DosTimeOfHundredths(static_cast<std::uint32_t>(
      static_cast<std::uint64_t>(ticks % kTicksPerDay) * 6553600 / kInputHz));
}

std::uint32_t TicksAt(const DosTime& time) {
  const std::uint64_t hundredths = HundredthsSinceMidnight(time);
  // 5 hundredths give tick 1 and 6 give tick 2; 23:59:59.99 rounds up to a whole day, which wraps
  // to 0.
  std::uint64_t ticks = (hundredths * kInputHz + 6553600 - 1) / 6553600;
  return static_cast<std::uint32_t>(ticks % kTicksPerDay);
}

}  // namespace pc::timer
