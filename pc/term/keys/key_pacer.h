// Keys from the terminal, typed into the PC one at a time. A terminal hands over a paste, a
// password manager's input or a burst from a slow link in one read, but a keyboard never puts
// many keys into the BIOS buffer at one instant: a program that empties the buffer before each
// key (the lock's prompt) would keep only the first. A burst that comes while the program waits
// for a key is for it: each key waits until the program has taken the one before from the
// buffer and a fast typist's gap has passed, so that a slow or busy machine loses none of it. A
// burst that comes while the program does something else is typed ahead, a gap between its
// keys, into the buffer, where a flush discards it as it would discard keys typed by hand. A
// key typed on its own goes in at once.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "pc/emulated/keys.h"

namespace pc {

class KeyPacer {
 public:
  // About 100 keys a second: faster than anyone types, long enough for a program that has
  // just taken a key to show it and look for the next.
  static constexpr std::uint64_t kGapMicros = 10'000;

  // A key read from the terminal at `now`; `program_waits`: the program is waiting for a key.
  void Arrive(Key key, std::uint64_t now, bool program_waits);
  // The next key whose moment has come, if any. `buffer_empty`: the BIOS keyboard buffer holds
  // no key now, so the program has taken every key given to it.
  std::optional<Key> TakeDue(std::uint64_t now, bool buffer_empty);
  // The earliest moment at which TakeDue may give the next key waiting; nothing while it waits
  // for the program to take the key before (a program that sleeps meanwhile must not be woken).
  std::optional<std::uint64_t> NextDue() const;
  // Every key still waiting, in order, for whoever goes on in the PC's place.
  std::vector<Key> TakeAll();
  // The program has discarded the keys in its buffer: those waiting here were typed before
  // then too, and would have been in the buffer on a keyboard of their own pace.
  void DiscardWaiting();

 private:
  struct Timed {
    std::uint64_t at;
    Key key;
    bool follows;  // the next key of a burst for a waiting program: waits for the one before
  };
  std::deque<Timed> waiting_;
  std::optional<std::uint64_t> last_at_;      // the moment given to the latest key
  std::optional<std::uint64_t> empty_since_;  // the buffer empty since then, after a release
};

}  // namespace pc
