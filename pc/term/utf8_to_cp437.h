// Text that the host gives in UTF-8 (a script's standard input), turned into the code page 437
// bytes that the PC's programs read, as the terminal's keys are: what a user types at the
// terminal and what a script writes then reach a program as the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace pc {

class Utf8ToCp437 {
 public:
  // Appends the bytes for the input. A character cut at the end of the input waits for the
  // rest; a byte that starts no valid character passes through as it is, so text that is
  // already code page 437 stays as it was. A character that code page 437 does not have
  // becomes a zero byte, which no key gives: a password holding it is refused, never
  // silently changed into another one.
  void Feed(std::span<const std::uint8_t> input, std::string& out);
  // The input has ended: a character left unfinished passes through as its bytes.
  void Finish(std::string& out);

 private:
  std::array<std::uint8_t, 4> pending_{};
  std::size_t pending_size_ = 0;
};

}  // namespace pc
