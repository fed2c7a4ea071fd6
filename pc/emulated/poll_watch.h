// Tells a program that polls from one that works. A poll is the same look again with no other
// access of the machine in between, at something that nothing but the next event can change:
// the tick count, the DOS clock, a status port, an empty keyboard buffer. The machine may then
// wait for that event instead of letting the program spin.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/dos_types.h"

namespace pc {

class PollWatch {
  enum class Recent { kOther, kEmptyKeyCheck, kTimeRead, kTickCountRead, kPortRead };

 public:
  // Every access point of the machine: the access before it is the one that a poll repeats.
  void Access();

  // While the machine waits on a poll, its own access point after the wait is not the
  // program's: the poll stays the access before. Through a wait on a look for a key, the
  // program waits for a key all the time, however long the wait.
  class WaitScope {
   public:
    enum class Poll { kOther, kKeyboard };
    explicit WaitScope(PollWatch& watch, Poll poll = Poll::kOther)
        : watch_(watch), previous_(watch.previous_) {
      watch_.waiting_for_key_ = poll == Poll::kKeyboard;
    }
    ~WaitScope() {
      watch_.previous_ = previous_;
      watch_.waiting_for_key_ = false;
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

   private:
    PollWatch& watch_;
    Recent previous_;
  };

  // Each look: whether it repeats the one just before, and then what it saw.
  bool RepeatsTickCountRead(std::uint32_t linear, std::uint16_t value) const;
  void SawTickCountRead(std::uint32_t linear, std::uint16_t value);
  bool RepeatsTimeRead(const DosTime& time) const;
  void SawTimeRead(const DosTime& time);
  bool RepeatsPortRead(std::uint16_t port, std::uint8_t value) const;
  void SawPortRead(std::uint16_t port, std::uint8_t value);
  bool RepeatsEmptyKeyCheck() const;
  void SawEmptyKeyCheck(std::uint64_t now_micros);
  // The program looked for a key and found none (a check, or a read that waits).
  void FoundNoKey(std::uint64_t now_micros);

  // The program has looked for a key and found none a moment ago, or the machine waits on such
  // a look: it waits for a key. The clock (microseconds) is read only when that needs it, as a
  // read moves the simulated PC's time on.
  template <typename Clock>
  bool ProgramWaitsForKey(Clock&& now_micros) const {
    // Long enough to cover what a program does with one key before it looks for the next.
    constexpr std::uint64_t kLookMicros = 100'000;
    if (waiting_for_key_) return true;
    return found_no_key_at_ && now_micros() - *found_no_key_at_ <= kLookMicros;
  }

 private:
  Recent recent_ = Recent::kOther;
  Recent previous_ = Recent::kOther;
  DosTime time_{};
  std::uint32_t linear_ = 0;  // of a tick count read: its linear address and value
  std::uint16_t value_ = 0;
  std::uint16_t port_ = 0;
  std::optional<std::uint64_t> found_no_key_at_;
  bool waiting_for_key_ = false;
};

}  // namespace pc
