#include "common/wait_seconds.h"

namespace talv {

float TimeOfDay(pc::Pc& pc) {
  const pc::DosTime time = pc.DosGetTime();
  const long hundredths =
      ((time.hours * 60L + time.minutes) * 60L + time.seconds) * 100L + time.hundredths;
  return static_cast<float>(hundredths) / 100.0F;
}

void WaitSeconds(pc::Pc& pc, float seconds) {
  const float start = TimeOfDay(pc);
  // The first reading counts too: a wait of 0 returns without reading the clock again.
  for (float now = start;; now = TimeOfDay(pc)) {
    float passed = now - start;
    if (now < start) passed += kSecondsPerDay;  // past midnight since the call
    if (passed >= seconds) return;
  }
}

}  // namespace talv
