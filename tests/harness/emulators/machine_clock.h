// The machine's own time as the DOSBox-X cases read it, never the wall clock's: DOSBox-X runs
// slower than the wall clock, and the slower the busier the host is. PULSE, resident, shows the
// BIOS tick count on every screenshot of a text screen; CLOCK and CLOCK86 write it to DOS's
// console at set points of the autoexec.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/sim/sim_pc.h"
#include "tests/harness/images/text_screenshot.h"

namespace harness {

// The low word of the BIOS tick count that PULSE shows in the last four cells of the bottom
// row; nothing when they are not four hexadecimal digits.
std::optional<std::uint16_t> PulseTicks(const TextScreen& screen);

// Seconds between two readings of the tick count's low word (PULSE's): it wraps after an hour.
double PulseSeconds(std::uint16_t earlier, std::uint16_t later);

// The tick counts that the commands CLOCK or CLOCK86 wrote to the console, in order (the
// autoexec echoes each command, and the count follows the command's line).
std::vector<std::uint32_t> ClockReadings(const std::string& console);

// Seconds between two whole tick counts, midnight between them too.
double ClockSeconds(std::uint32_t earlier, std::uint32_t later);

}  // namespace harness
