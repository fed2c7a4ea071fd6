/*
 * Feeds a program decoded bytes from a descriptor while still serving a second, wake descriptor.
 * Read hands out what is already decoded and calls ReadRaw only when that has run out; ReadRaw
 * polls both descriptors, and its end of input makes Read flush the decoder once and return 0 from
 * then on.
 */
#include "pc/term/process/descriptor_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace pc {

DescriptorInput::DescriptorInput(int descriptor, int wake, std::function<void()> before_wait,
                                 std::function<void()> on_wake, std::function<void()> not_utf8)
    : descriptor_(descriptor),
      wake_(wake),
      before_wait_(std::move(before_wait)),
      on_wake_(std::move(on_wake)),
      not_utf8_(std::move(not_utf8)),
      redirected_(isatty(descriptor) == 0) {}

std::size_t DescriptorInput::Read(std::span<std::uint8_t> into) {
  if (into.empty()) return 0;
  // Loops because a chunk may yield no decoded byte yet, as when it stops inside a UTF-8 sequence;
  // returning 0 then would look like the end.
  while (ready_.empty() && !ended_) {
    std::array<std::uint8_t, 512> raw{};
    const std::size_t got = ReadRaw(raw);
    if (got == 0) {
      decoder_.Finish(ready_);
      ended_ = true;
    } else {
      decoder_.Feed(std::span<const std::uint8_t>(raw.data(), got), ready_);
    }
    if (decoder_.saw_invalid() && !not_utf8_told_) {
      not_utf8_told_ = true;
      not_utf8_();
    }
  }
  const std::size_t count = std::min(into.size(), ready_.size());
  std::copy_n(ready_.begin(), count, into.begin());
  ready_.erase(0, count);
  return count;
}

std::size_t DescriptorInput::ReadRaw(std::span<std::uint8_t> into) {
  // The first poll does not block, so input that is already there skips before_wait_; later polls
  // wait without limit.
  for (int timeout = 0;; timeout = -1) {
    struct pollfd watched[2] = {{descriptor_, POLLIN, 0}, {wake_, POLLIN, 0}};
    const int ready = poll(watched, 2, timeout);
    if (ready == 0) {
      before_wait_();
      continue;
    }
    if (ready < 0) {
      if (errno == EINTR) continue;
      return 0;
    }
    if ((watched[1].revents & POLLIN) != 0) on_wake_();
    // A closed or broken input reads as its end, as a file that is used up.
    if ((watched[0].revents & POLLNVAL) != 0) return 0;
    // Only the wake descriptor fired, so reading now could block. A hangup does go on to read,
    // since a pipe may still hold data.
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    const ssize_t got = read(descriptor_, into.data(), into.size());
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR && errno != EAGAIN) return 0;
  }
}

}  // namespace pc
