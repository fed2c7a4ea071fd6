#include "common/wait_seconds.h"

namespace talv {

Binary32 TimeOfDay(pc::Pc& pc) {
  const pc::DosTime time = pc.DosGetTime();
  const std::uint32_t minutes = std::uint32_t{time.hours} * 60 + time.minutes;
  return TimeOfDay((minutes * 60 + time.seconds) * 100 + time.hundredths);
}

// Below 8,640,000 < 2^24 the float of the count is exact, so the division is the one rounding.
Binary32 TimeOfDay(std::uint32_t hundredths) {
  return Binary32::Quotient(hundredths, 100);
}

bool WaitIsOver(Binary32 start, Binary32 now, Binary32 seconds) {
  Binary32 passed = now - start;
  if (now < start) passed = passed + kSecondsPerDay;  // past midnight since the start
  return passed >= seconds;
}

void WaitSeconds(pc::Pc& pc, Binary32 seconds) {
  const Binary32 start = TimeOfDay(pc);
  // The first reading counts too: a wait of 0 returns without reading the clock again.
  Binary32 now = start;
  while (!WaitIsOver(start, now, seconds)) now = TimeOfDay(pc);
}

}  // namespace talv
