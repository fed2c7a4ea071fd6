#include "pc/term/keys/key_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pc {
namespace {

constexpr std::uint64_t kGap = KeyPacer::kGapMicros;

// Keys that arrive from the terminal at the moments given, and a program that takes each key
// from the buffer `takes` microseconds after it went in: the moments at which the pacer puts
// the keys in, asked at every microsecond from 0 on.
std::vector<std::uint64_t> Releases(const std::vector<std::uint64_t>& arrivals, std::uint64_t takes,
                                    std::uint64_t until) {
  KeyPacer pacer;
  std::vector<std::uint64_t> at;
  std::vector<std::uint64_t> in_buffer;  // when each key still in the buffer went in
  std::size_t arrived = 0;
  for (std::uint64_t now = 0; now <= until; ++now) {
    while (arrived < arrivals.size() && arrivals[arrived] == now) {
      pacer.Arrive(keys::kSpace, now, true);
      ++arrived;
    }
    while (!in_buffer.empty() && in_buffer.front() + takes <= now) {
      in_buffer.erase(in_buffer.begin());
    }
    while (pacer.TakeDue(now, in_buffer.empty())) {
      at.push_back(now);
      in_buffer.push_back(now);
    }
  }
  return at;
}

TEST(KeyPacer, ABurstComesOutOneKeyAtATimeInItsOrder) {
  KeyPacer pacer;
  const Key keys[] = {Key{0x1E, 'a'}, Key{0x30, 'b'}, keys::kEnter};
  for (Key key : keys) pacer.Arrive(key, 1000, true);
  EXPECT_EQ(pacer.NextDue(), 1000u);
  EXPECT_EQ(pacer.TakeDue(1000, true), keys[0]);
  EXPECT_FALSE(pacer.NextDue()) << "no moment until the program has taken it";
  EXPECT_FALSE(pacer.TakeDue(1001, true)) << "the program took it: the gap begins";
  EXPECT_EQ(pacer.NextDue(), 1001 + kGap);
  EXPECT_FALSE(pacer.TakeDue(1000 + kGap, true)) << "not due yet";
  EXPECT_EQ(pacer.TakeDue(1001 + kGap, true), keys[1]);
  EXPECT_FALSE(pacer.TakeDue(5 * kGap, false)) << "not before the program has taken it";
  EXPECT_EQ(pacer.TakeAll(), std::vector<Key>{keys[2]});
  EXPECT_FALSE(pacer.NextDue());
}

TEST(KeyPacer, KeysTypedApartGoInAtOnceAndABurstAfterOneWaitsItsTurn) {
  // Each key is taken a microsecond after it went in: a burst's next key comes a gap later.
  EXPECT_EQ(Releases({0, 3 * kGap, 3 * kGap + 5, 3 * kGap + 5}, 1, 10 * kGap),
            (std::vector<std::uint64_t>{0, 3 * kGap, 4 * kGap + 1, 5 * kGap + 2}));
}

// A busy machine that takes each key late still gets every key of a burst, each a gap after it
// took the one before; keys typed on their own wait in the buffer as typed-ahead keys do.
TEST(KeyPacer, ABurstWaitsForASlowProgramAndKeysTypedApartDoNot) {
  const std::uint64_t slow = 3 * kGap;
  EXPECT_EQ(Releases({0, 0, 0}, slow, 20 * kGap),
            (std::vector<std::uint64_t>{0, slow + kGap, 2 * (slow + kGap)}));
  EXPECT_EQ(Releases({0, 2 * kGap}, 100 * kGap, 20 * kGap),
            (std::vector<std::uint64_t>{0, 2 * kGap}));
  // A gap apart is apart already; a microsecond less is the burst's next key.
  EXPECT_EQ(Releases({0, kGap}, 100 * kGap, 120 * kGap), (std::vector<std::uint64_t>{0, kGap}));
  EXPECT_EQ(Releases({0, kGap - 1}, 100 * kGap, 120 * kGap),
            (std::vector<std::uint64_t>{0, 101 * kGap}));
}

// While the program does something else, a burst goes into the buffer a gap apart, waiting for
// nobody, and a flush that discards the buffer discards what is left of it.
TEST(KeyPacer, ABurstWhileTheProgramIsBusyIsTypedAheadAndGoesWithAFlush) {
  KeyPacer pacer;
  for (int i = 0; i < 4; ++i) pacer.Arrive(keys::kSpace, 1000, false);
  EXPECT_TRUE(pacer.TakeDue(1000, false));
  EXPECT_EQ(pacer.NextDue(), 1000 + kGap);
  EXPECT_TRUE(pacer.TakeDue(1000 + kGap, false)) << "it waited for the program";
  EXPECT_FALSE(pacer.TakeDue(1000 + kGap + 1, false));
  pacer.DiscardWaiting();
  EXPECT_FALSE(pacer.NextDue());
  EXPECT_FALSE(pacer.TakeDue(100 * kGap, true));
}

}  // namespace
}  // namespace pc
