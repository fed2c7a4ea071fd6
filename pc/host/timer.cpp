#include "pc/host/timer.h"

namespace pc::timer {

DosTime DosTimeAt(std::uint32_t ticks) {
  std::uint64_t hundredths = static_cast<std::uint64_t>(ticks % kTicksPerDay) * 6553600 / kInputHz;
  DosTime time;
  time.hundredths = static_cast<std::uint8_t>(hundredths % 100);
  std::uint64_t seconds = hundredths / 100;
  time.seconds = static_cast<std::uint8_t>(seconds % 60);
  time.minutes = static_cast<std::uint8_t>(seconds / 60 % 60);
  time.hours = static_cast<std::uint8_t>(seconds / 3600);
  return time;
}

std::uint32_t TicksAt(const DosTime& time) {
  std::uint64_t hundredths =
      ((time.hours * 60ULL + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
  std::uint64_t ticks = (hundredths * kInputHz + 6553600 - 1) / 6553600;
  return static_cast<std::uint32_t>(ticks % kTicksPerDay);
}

}  // namespace pc::timer
