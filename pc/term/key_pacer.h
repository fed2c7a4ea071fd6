// Keys from the terminal, typed into the PC one at a time. A terminal hands over a paste, a
// password manager's input or a burst from a slow link in one read, but a keyboard never puts
// many keys into the BIOS buffer at one instant: a program that empties the buffer before each
// key (the lock's prompt) would keep only the first. Each key of a burst therefore gets its own
// moment, a fast typist's gap after the one before; a key typed on its own goes in at once.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "pc/host/keys.h"

namespace pc {

class KeyPacer {
 public:
  // About 100 keys a second: faster than anyone types, slow enough that a program has long
  // since taken the previous key when the next one comes.
  static constexpr std::uint64_t kGapMicros = 10'000;

  // A key read from the terminal at `now`.
  void Arrive(Key key, std::uint64_t now);
  // The next key whose moment has come, if any.
  std::optional<Key> TakeDue(std::uint64_t now);
  // The moment of the next key still waiting.
  std::optional<std::uint64_t> NextDue() const;

 private:
  struct Timed {
    std::uint64_t at;
    Key key;
  };
  std::deque<Timed> waiting_;
  std::optional<std::uint64_t> last_at_;  // the moment given to the latest key
};

}  // namespace pc
