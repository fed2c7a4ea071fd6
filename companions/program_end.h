// How the companion programs end: the screen cleared to light grey on black, then the exit code.
#pragma once

#include <cstdint>

#include "pc/pc.h"

namespace talv {

[[noreturn]] void EndWithExitCode(pc::Pc& pc, std::uint8_t exit_code);

}  // namespace talv
