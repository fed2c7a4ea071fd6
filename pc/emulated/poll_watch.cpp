/*
 * Remembers the latest look and its result, so that a look counts as a poll only when the access
 * just before was the same. Access must come first, moving the last look into previous_; the
 * Repeats functions compare against that, and the Saw functions then record the new look.
 */
#include "pc/emulated/poll_watch.h"

namespace pc {
namespace {

bool SameTime(const DosTime& a, const DosTime& b) {
  return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds &&
         a.hundredths == b.hundredths;
}

}  // namespace

// An access that no Saw call names stays kOther and so breaks a run of polls.
void PollWatch::Access() {
  previous_ = recent_;
  recent_ = Recent::kOther;
}

bool PollWatch::RepeatsTickCountRead(std::uint32_t linear, std::uint16_t value) const {
  return previous_ == Recent::kTickCountRead && linear_ == linear && value_ == value;
}

void PollWatch::SawTickCountRead(std::uint32_t linear, std::uint16_t value) {
  recent_ = Recent::kTickCountRead;
  linear_ = linear;
  value_ = value;
}

bool PollWatch::RepeatsTimeRead(const DosTime& time) const {
  return previous_ == Recent::kTimeRead && SameTime(time, time_);
}

void PollWatch::SawTimeRead(const DosTime& time) {
  recent_ = Recent::kTimeRead;
  time_ = time;
}

// Tick count reads share value_; the test of previous_ keeps the two kinds apart.
bool PollWatch::RepeatsPortRead(std::uint16_t port, std::uint8_t value) const {
  return previous_ == Recent::kPortRead && port_ == port && value_ == value;
}

void PollWatch::SawPortRead(std::uint16_t port, std::uint8_t value) {
  recent_ = Recent::kPortRead;
  port_ = port;
  value_ = value;
}

bool PollWatch::RepeatsEmptyKeyCheck() const {
  return previous_ == Recent::kEmptyKeyCheck;
}

void PollWatch::SawEmptyKeyCheck(std::uint64_t now_micros) {
  FoundNoKey(now_micros);
  recent_ = Recent::kEmptyKeyCheck;
}

void PollWatch::FoundNoKey(std::uint64_t now_micros) {
  found_no_key_at_ = now_micros;
}

}  // namespace pc
