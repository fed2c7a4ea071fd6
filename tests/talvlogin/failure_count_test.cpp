/*
 * Checks the arithmetic of lock-outs on plain values, with the time passed in as seconds, so no
 * test waits or reads a clock. AfterWrong takes a count and returns the next one, Refused compares
 * it with a time, and the format and parse functions carry it through its file text.
 */
#include "talvlogin/failure_count.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace login {
namespace {

constexpr std::int64_t kNow = 1'800'000'000;
constexpr std::int64_t kDay = 86'400;

// Wrong passwords one after the other, each at the time the last lock-out ends.
std::vector<std::int64_t> LockOutLengths(const FailureRules& rules, int lock_outs) {
  FailureCount count;
  std::int64_t now = kNow;
  std::vector<std::int64_t> lengths;
  // A wrong password that starts no lock-out adds no length: with three tries, three rounds go by
  // for each entry.
  while (static_cast<int>(lengths.size()) < lock_outs) {
    EXPECT_FALSE(Refused(count, now));
    count = AfterWrong(count, now, rules);
    if (Refused(count, now)) {
      lengths.push_back(count.refused_until - now);
      now = count.refused_until;
    }
  }
  return lengths;
}

TEST(FailureCount, EachLockOutLastsTwiceTheOneBeforeUpToADay) {
  // 300 doubled eight times is 76800; the next doubling, 153600, exceeds the 86400 of a day and is
  // cut to it.
  EXPECT_EQ(LockOutLengths({.tries = 3, .lock_out_seconds = 300}, 11),
            (std::vector<std::int64_t>{300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 76800, kDay,
                                       kDay}));
  // A first lock-out longer than a day is not cut short.
  EXPECT_EQ(LockOutLengths({.tries = 1, .lock_out_seconds = 2 * kDay}, 2),
            (std::vector<std::int64_t>{2 * kDay, 2 * kDay}));
  EXPECT_EQ(LockOutLengths({.tries = 1, .lock_out_seconds = 50'000}, 3),
            (std::vector<std::int64_t>{50'000, kDay, kDay}));
}

TEST(FailureCount, TheTriesAreCountedOverLoginsAndTheLockOutEndsOnTime) {
  const FailureRules rules{.tries = 3, .lock_out_seconds = 60};
  FailureCount count = AfterWrong(AfterWrong({}, kNow, rules), kNow + 5, rules);
  EXPECT_EQ(count, (FailureCount{.wrong = 2}));
  EXPECT_FALSE(Refused(count, kNow + 5));
  count = AfterWrong(count, kNow + 10, rules);
  // The third wrong password starts the lock-out and sets the tries back to 0. It ends at 10 + 60
  // = 70 seconds after kNow, and that second itself is no longer refused.
  EXPECT_EQ(count, (FailureCount{.wrong = 0, .lock_outs = 1, .refused_until = kNow + 70}));
  EXPECT_TRUE(Refused(count, kNow + 69));
  EXPECT_FALSE(Refused(count, kNow + 70));
}

TEST(FailureCount, TheFileTextReadsBackAndNothingElseIsACount) {
  const FailureCount count{.wrong = 2, .lock_outs = 7, .refused_until = kNow};
  EXPECT_EQ(ParseFailureCount(FormatFailureCount(count)), count);
  // Empty text is a count of nothing, not an error.
  EXPECT_EQ(ParseFailureCount(""), FailureCount{});
  for (const std::string bad :
       {"wrong 1\n", "wrong 1\nlock-outs 2\nrefused-until 3",
        "wrong -1\nlock-outs 2\nrefused-until 3\n", "wrong 1\nlock-outs 2\nrefused-until 3\nmore\n",
        "lock-outs 2\nwrong 1\nrefused-until 3\n",
        "wrong 99999999999\nlock-outs 2\nrefused-until 3\n"}) {
    EXPECT_FALSE(ParseFailureCount(bad)) << bad;
  }
}

}  // namespace
}  // namespace login
