#include "common/wait_seconds.h"

namespace talv {

namespace {

constexpr std::uint32_t kSecondsInADay = 86'400;

// The whole seconds in a wait (a day at most).
std::uint32_t WholeSeconds(Binary32 seconds) {
  std::uint32_t low = 0;
  std::uint32_t high = kSecondsInADay;
  while (low < high) {
    const std::uint32_t middle = (low + high + 1) / 2;
    if (seconds >= Binary32::FromInteger(middle)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

// A wait of whole seconds is never over before that many hundredths less these have passed:
// each reading of the clock as a real is off by at most 2^-8 s (near midnight), and so is the
// day added past midnight.
constexpr std::uint32_t kEarliestEnd = 3;

}  // namespace

Binary32 TimeOfDay(pc::Pc& pc) {
  return TimeOfDay(pc::HundredthsSinceMidnight(pc.DosGetTime()));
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
  const std::uint32_t started = pc::HundredthsSinceMidnight(pc.DosGetTime());
  const Binary32 start = TimeOfDay(started);
  // Until shortly before the wait can be over there is nothing to do but read the clock: the
  // machine may sleep through it. The readings after it decide the end, as every tick's would.
  const std::uint32_t sure = WholeSeconds(seconds) * 100;
  if (sure > kEarliestEnd) {
    pc.IdleUntil(pc::DosTimeOfHundredths((started + sure - kEarliestEnd) % pc::kHundredthsPerDay));
  }
  // The first reading counts too: a wait of 0 returns without reading the clock again.
  Binary32 now = start;
  while (!WaitIsOver(start, now, seconds)) now = TimeOfDay(pc);
}

}  // namespace talv
