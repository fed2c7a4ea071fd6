// KLAMPO, the companion program: the installation check screen.
#pragma once

#include <cstdint>

#include "pc/pc.h"

namespace talv {

namespace klampo_exit {
inline constexpr std::uint8_t kLockWouldLock = 0;
inline constexpr std::uint8_t kLockWouldNotLock = 1;
}  // namespace klampo_exit

// Shows which files of the installation are present, whether a password is set and the
// display adapter, waits for a key and ends with kLockWouldLock when TALVGATE would lock.
[[noreturn]] void KlampoMain(pc::Pc& pc);

}  // namespace talv
