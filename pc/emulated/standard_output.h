// Where handles 1 and 2 (standard output and error) write when the front end connects them to
// the host: the terminal PC's own stdout and stderr, a test's capture. Without one, both stay
// the console device, which takes the bytes and shows nothing (the programs draw the screen
// through video memory).
#pragma once

#include <cstdint>
#include <span>

namespace pc {

class StandardOutput {
 public:
  virtual ~StandardOutput() = default;
  // Takes all the bytes; false when the host could not take them (a closed pipe).
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace pc
