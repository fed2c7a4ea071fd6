// The clock on which every pause rests: the DOS time of day as a 32-bit real.
#pragma once

#include "pc/pc.h"

namespace talv {

inline constexpr float kSecondsPerDay = 86400.0F;

// Seconds since midnight, 0 to just under 86400, in the steps of the DOS clock.
float TimeOfDay(pc::Pc& pc);

// A busy wait on the time of day until that many seconds have passed, midnight included. It
// reads neither the keyboard nor the screen.
void WaitSeconds(pc::Pc& pc, float seconds);

}  // namespace talv
