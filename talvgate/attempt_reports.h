// What the lock reports to the host (Pc::ReportToHost) of each password typed at its prompt,
// and the host's answers. A try is reported before the password is compared, and compared only
// when the host lets it (or no host listens): whoever sees the answer has been counted first,
// and none is given while the host refuses tries. Its outcome is reported before the screen
// shows it; a wrong one that the host answers with a refusal gets the lock-out rather than the
// denial. talvlogin counts an account's tries across logins by them.
#pragma once

#include <cstdint>

namespace talv::attempt_report {

inline constexpr std::uint8_t kTry = 'T';    // a password is about to be compared
inline constexpr std::uint8_t kRight = 'R';  // it was the right one: access permitted
inline constexpr std::uint8_t kWrong = 'W';  // it was a wrong one

// The host's answers.
inline constexpr std::uint8_t kGoOn = 'G';
inline constexpr std::uint8_t kRefused = 'N';  // no more tries now: the lock locks out

}  // namespace talv::attempt_report
