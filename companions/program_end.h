// How the companion programs end: the screen cleared to light grey on black, then the exit code.
#pragma once

#include <cstdint>

#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

[[noreturn]] void EndWithExitCode(pc::Pc& pc, std::uint8_t exit_code);

// The end of a run that a script started: the screen cleared, then the two lines (an empty one
// is left out) on standard output after a success (exit code 0), on standard error otherwise,
// where the script and its user find them once the screen has gone.
[[noreturn]] void EndWithReport(pc::Pc& pc, std::uint8_t exit_code, pc::ByteView first,
                                pc::ByteView second);

}  // namespace talv
