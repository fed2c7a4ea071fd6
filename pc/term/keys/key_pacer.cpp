/*
 * Gives each key a moment and queues it until TakeDue releases it. A key marked follows also waits
 * until TakeDue has seen the buffer empty for kGapMicros since the last release, so TakeDue has to
 * be called repeatedly with the buffer's current state.
 */
#include "pc/term/keys/key_pacer.h"

#include <algorithm>

namespace pc {

void KeyPacer::Arrive(Key key, std::uint64_t now, bool program_waits) {
  std::uint64_t at = now;
  const bool follows =
      program_waits && (!waiting_.empty() || (last_at_ && now < *last_at_ + kGapMicros));
  if (last_at_) at = std::max(at, *last_at_ + kGapMicros);
  last_at_ = at;
  waiting_.push_back(Timed{at, key, follows});
}

std::optional<Key> KeyPacer::TakeDue(std::uint64_t now, bool buffer_empty) {
  if (!buffer_empty) {
    empty_since_.reset();
  } else if (!empty_since_) {
    empty_since_ = now;
  }
  if (waiting_.empty() || waiting_.front().at > now) return std::nullopt;
  const Timed& next = waiting_.front();
  if (next.follows && (!empty_since_ || now < *empty_since_ + kGapMicros)) return std::nullopt;
  const Key key = next.key;
  waiting_.pop_front();
  // The released key is about to fill the buffer, so emptiness must be seen anew before a
  // following key may go.
  empty_since_.reset();
  // The keys behind it keep their gap from this moment, however late it came.
  last_at_ = std::max(*last_at_, now);
  // Keys due at 10,000 and 20,000 behind one released late, at 50,000, move to 60,000 and 70,000.
  std::uint64_t at = now;
  for (Timed& later : waiting_) {
    at = std::max(later.at, at + kGapMicros);
    later.at = at;
  }
  if (!waiting_.empty()) last_at_ = waiting_.back().at;
  return key;
}

std::optional<std::uint64_t> KeyPacer::NextDue() const {
  if (waiting_.empty()) return std::nullopt;
  std::uint64_t at = waiting_.front().at;
  if (waiting_.front().follows) {
    // Until the program has taken the key before, no moment is known: nothing to wake for.
    if (!empty_since_) return std::nullopt;
    at = std::max(at, *empty_since_ + kGapMicros);
  }
  return at;
}

void KeyPacer::DiscardWaiting() {
  waiting_.clear();
}

std::vector<Key> KeyPacer::TakeAll() {
  std::vector<Key> keys;
  for (const Timed& timed : waiting_) keys.push_back(timed.key);
  waiting_.clear();
  return keys;
}

}  // namespace pc
