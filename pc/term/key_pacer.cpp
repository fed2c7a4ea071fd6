#include "pc/term/key_pacer.h"

#include <algorithm>

namespace pc {

void KeyPacer::Arrive(Key key, std::uint64_t now) {
  std::uint64_t at = now;
  if (last_at_) at = std::max(at, *last_at_ + kGapMicros);
  last_at_ = at;
  waiting_.push_back(Timed{at, key});
}

std::optional<Key> KeyPacer::TakeDue(std::uint64_t now) {
  if (waiting_.empty() || waiting_.front().at > now) return std::nullopt;
  const Key key = waiting_.front().key;
  waiting_.pop_front();
  return key;
}

std::optional<std::uint64_t> KeyPacer::NextDue() const {
  if (waiting_.empty()) return std::nullopt;
  return waiting_.front().at;
}

}  // namespace pc
