/*
 * Feeds a pacer keys with their arrival times and checks when it lets each one go. Arrive queues a
 * key, NextDue tells when the next may leave, and TakeDue hands out one key at most. Time is a
 * plain number passed in, so no clock is involved.
 */
#include "pc/term/key_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pc {
namespace {

constexpr std::uint64_t kGap = KeyPacer::kGapMicros;

// Each key's release time when the machine asks at every microsecond from 0 on.
std::vector<std::uint64_t> Releases(KeyPacer& pacer, std::uint64_t until) {
  std::vector<std::uint64_t> at;
  for (std::uint64_t now = 0; now <= until; ++now) {
    while (pacer.TakeDue(now)) at.push_back(now);
  }
  return at;
}

TEST(KeyPacer, ABurstComesOutOneKeyAGapApartInItsOrder) {
  KeyPacer pacer;
  const Key keys[] = {Key{0x1E, 'a'}, Key{0x30, 'b'}, keys::kEnter};
  for (Key key : keys) pacer.Arrive(key, 1000);
  EXPECT_EQ(pacer.NextDue(), 1000u);
  EXPECT_EQ(pacer.TakeDue(1000), keys[0]);
  EXPECT_FALSE(pacer.TakeDue(1000 + kGap - 1)) << "the second key is not due yet";
  EXPECT_EQ(pacer.NextDue(), 1000 + kGap);
  // The two keys left were due at 1000 + kGap and 1000 + 2 * kGap. The schedule does not shift
  // because the machine asked late.
  EXPECT_EQ(pacer.TakeDue(1000 + 3 * kGap), keys[1]);
  EXPECT_EQ(pacer.TakeDue(1000 + 3 * kGap), keys[2]) << "late asking takes what is due at once";
  EXPECT_FALSE(pacer.NextDue());
}

TEST(KeyPacer, KeysTypedApartGoInAtOnceAndABurstAfterOneWaitsItsTurn) {
  KeyPacer pacer;
  pacer.Arrive(keys::kSpace, 0);
  pacer.Arrive(keys::kSpace, 3 * kGap);      // typed on its own: no wait
  pacer.Arrive(keys::kSpace, 3 * kGap + 5);  // a burst right behind it
  pacer.Arrive(keys::kSpace, 3 * kGap + 5);
  // The gap counts from the release before, not from the arrival: the third key came at 3 * kGap +
  // 5 and leaves at 4 * kGap.
  EXPECT_EQ(Releases(pacer, 10 * kGap),
            (std::vector<std::uint64_t>{0, 3 * kGap, 4 * kGap, 5 * kGap}));
}

}  // namespace
}  // namespace pc
