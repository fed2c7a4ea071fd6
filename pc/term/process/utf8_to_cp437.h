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
  // rest. A character that code page 437 does not have becomes a zero byte, which no key
  // gives, and so does whatever is not UTF-8 (a byte that starts no character, a character
  // broken off or encoded in too many bytes): a password holding either is refused, never
  // silently changed into another one (a Latin-1 "é" would be code page 437's "Θ").
  void Feed(std::span<const std::uint8_t> input, std::string& out);
  // The input has ended: a character left unfinished is not UTF-8 either.
  void Finish(std::string& out);
  // Whether the input so far held anything that is not UTF-8.
  bool saw_invalid() const { return saw_invalid_; }

 private:
  void Invalid(std::string& out);

  std::array<std::uint8_t, 4> pending_{};
  std::size_t pending_size_ = 0;
  bool saw_invalid_ = false;
};

}  // namespace pc
