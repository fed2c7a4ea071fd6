// What the lock reports to the host (Pc::ReportToHost) of each password typed at its prompt, a
// byte each, as soon as it has compared it and before the screen answers: whoever sees the
// answer has been counted. talvlogin counts an account's wrong passwords across logins by them.
#pragma once

#include <cstdint>

namespace talv::attempt_report {

inline constexpr std::uint8_t kWrong = 'W';      // denied; the prompt asks again
inline constexpr std::uint8_t kLockedOut = 'L';  // the last try was wrong: the machine halts
inline constexpr std::uint8_t kRight = 'R';      // access permitted: the lock ends with 0

}  // namespace talv::attempt_report
