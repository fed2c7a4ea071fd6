// How many wrong passwords a program takes: the third wrong one locks TALVGATE out, and ends
// TALVSET's asking for the current password.
#pragma once

#include <cstdint>

namespace talv {

inline constexpr std::uint16_t kWrongAttemptLimit = 3;

}  // namespace talv
