// The clock on which every pause rests: the DOS time of day as a 32-bit real.
#pragma once

#include <cstdint>

#include "common/binary32.h"
#include "pc/pc.h"

namespace talv {

inline constexpr Binary32 kSecondsPerDay = Binary32::FromInteger(86400);

// Seconds since midnight, 0 to just under 86400, in the steps of the DOS clock: the hundredths
// since midnight divided by 100.
Binary32 TimeOfDay(pc::Pc& pc);
Binary32 TimeOfDay(std::uint32_t hundredths);

// Whether a wait of that many seconds that began at start is over at now; a now below start is
// past midnight.
bool WaitIsOver(Binary32 start, Binary32 now, Binary32 seconds);

// A busy wait on the time of day until that many seconds have passed, midnight included. It
// reads neither the keyboard nor the screen.
void WaitSeconds(pc::Pc& pc, Binary32 seconds);

}  // namespace talv
