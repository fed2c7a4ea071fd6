// Where handle 0 reads from when standard input is redirected: a file or a pipe that the front
// end was given. Not redirected, handle 0 is the console device, which DOS reads nothing from
// here (the programs take keys from the BIOS).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pc {

class StandardInput {
 public:
  virtual ~StandardInput() = default;

  virtual bool redirected() const = 0;
  // Up to into.size() bytes; 0 at the end of the input, as DOS reads a file at its end.
  virtual std::size_t Read(std::span<std::uint8_t> into) = 0;
};

}  // namespace pc
