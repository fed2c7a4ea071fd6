// An account's wrong passwords across its logins, and the lock-outs that they bring: on a PC a
// lock-out lasts until someone resets the machine, and a login that could simply be made anew
// would give three fresh tries each time. After `tries` wrong passwords in a row, counted over
// all logins, the account's logins are refused for `lock_out_seconds`; each next lock-out with
// no right password between lasts twice as long as the one before, up to a day (or the first
// lock-out's time, if that is longer). A right password ends the count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace login {

struct FailureRules {
  unsigned tries = 3;
  std::int64_t lock_out_seconds = 300;
};

struct FailureCount {
  unsigned wrong = 0;              // wrong passwords since the last lock-out or right password
  unsigned lock_outs = 0;          // lock-outs since the last right password
  std::int64_t refused_until = 0;  // seconds since the epoch; logins are refused before it
  bool operator==(const FailureCount&) const = default;
};

bool Refused(const FailureCount& count, std::int64_t now);
// A wrong password at `now`: the count, with a lock-out begun when it reaches the tries.
FailureCount AfterWrong(FailureCount count, std::int64_t now, const FailureRules& rules);
// The count with a lock-out that ends no later than the longest one could from now: a count
// written while the clock was far ahead must not keep the account out for the whole gap.
FailureCount Bounded(FailureCount count, std::int64_t now, const FailureRules& rules);

// The count as its file holds it: "wrong N", "lock-outs N" and "refused-until T" lines.
std::string FormatFailureCount(const FailureCount& count);
// Nothing for a text that is not such a count: the empty text is the count of no failure.
std::optional<FailureCount> ParseFailureCount(std::string_view text);

}  // namespace login
