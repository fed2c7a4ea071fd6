// How a companion program ends when a script started it: the screen left as every program
// leaves it, then the outcome written where the script and its user find it once the screen
// has gone.
#pragma once

#include <cstdint>

#include "pc/bytes.h"
#include "runtime/runtime.h"

namespace talv {

// The two lines (an empty one is left out) on standard output after a success (exit code 0),
// on standard error otherwise.
[[noreturn]] void EndWithReport(rt::Runtime& rt, std::uint8_t exit_code, pc::ByteView first,
                                pc::ByteView second);

}  // namespace talv
