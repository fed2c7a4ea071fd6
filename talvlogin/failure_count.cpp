/*
 * Pure arithmetic and text conversion for an account's failure count: no clock is read and no file
 * touched, so the caller passes in the time and the text. AfterWrong turns a full run of wrong
 * passwords into a lock-out, Refused tests it, and Bounded shortens one that reaches too far
 * ahead. FormatFailureCount and ParseFailureCount must agree on names, order and line ends.
 */
#include "talvlogin/failure_count.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace login {
namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

std::int64_t Longest(const FailureRules& rules) {
  return std::max(rules.lock_out_seconds, kDay);
}

// Doubles once for each lock-out after the first. With 300 seconds the row is 300, 600, 1200 and
// so on to 76800 at the ninth; the tenth would be 153600 and is cut to 86400. The loop stops on
// reaching the longest time, so a huge lock_outs neither overflows seconds nor takes long.
std::int64_t LockOutSeconds(unsigned lock_outs, const FailureRules& rules) {
  const std::int64_t longest = Longest(rules);
  std::int64_t seconds = rules.lock_out_seconds;
  for (unsigned i = 1; i < lock_outs && seconds < longest; ++i) seconds *= 2;
  return std::min(seconds, longest);
}

template <typename Number>
bool ReadNumber(std::string_view text, Number& value) {
  // from_chars would take a minus sign for the signed time. Together with the check of the end
  // below, this leaves only plain digits that fit the type.
  if (text.empty() || text.front() == '-' || text.front() == '+') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

bool Refused(const FailureCount& count, std::int64_t now) {
  return now < count.refused_until;
}

// With 3 tries, wrong at 2 and now at 1000, the count becomes wrong 0, lock_outs 1, refused_until
// 1300. A stored wrong already above a lowered tries is not raised further and starts the lock-out
// at once.
FailureCount AfterWrong(FailureCount count, std::int64_t now, const FailureRules& rules) {
  if (count.wrong < rules.tries) ++count.wrong;
  if (count.wrong < rules.tries) return count;
  count.wrong = 0;
  // Stays at the maximum: wrapping to 0 would bring the next lock-out back to the shortest time.
  if (count.lock_outs < std::numeric_limits<unsigned>::max()) ++count.lock_outs;
  count.refused_until = now + LockOutSeconds(count.lock_outs, rules);
  return count;
}

FailureCount Bounded(FailureCount count, std::int64_t now, const FailureRules& rules) {
  count.refused_until = std::min(count.refused_until, now + Longest(rules));
  return count;
}

std::string FormatFailureCount(const FailureCount& count) {
  return "wrong " + std::to_string(count.wrong) + "\nlock-outs " + std::to_string(count.lock_outs) +
         "\nrefused-until " + std::to_string(count.refused_until) + "\n";
}

std::optional<FailureCount> ParseFailureCount(std::string_view text) {
  FailureCount count;
  if (text.empty()) return count;
  // The names and their order are fixed: the file is only ever written whole, by us.
  std::string_view names[] = {"wrong ", "lock-outs ", "refused-until "};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || !text.starts_with(names[i])) return std::nullopt;
    // The length cannot go below zero: the line starts with the name, which holds no newline, so
    // end lies at or after the name's last character.
    const std::string_view value = text.substr(names[i].size(), end - names[i].size());
    const bool read = i == 0   ? ReadNumber(value, count.wrong)
                      : i == 1 ? ReadNumber(value, count.lock_outs)
                               : ReadNumber(value, count.refused_until);
    if (!read) return std::nullopt;
    text.remove_prefix(end + 1);
  }
  if (!text.empty()) return std::nullopt;
  return count;
}

}  // namespace login
