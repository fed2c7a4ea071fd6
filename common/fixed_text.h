// A screen text of a fixed length built at compile time, for lines made of runs of one byte
// (box edges, field lines) that a literal would spell out badly.
#pragma once

#include <array>
#include <cstddef>

#include "pc/bytes.h"

namespace talv {

template <std::size_t N>
class FixedText {
 public:
  // Filling past N is out of bounds: in a constant expression it does not compile.
  constexpr FixedText& Run(char byte, std::size_t count = 1) {
    for (std::size_t i = 0; i < count; ++i) bytes_[length_++] = byte;
    return *this;
  }
  constexpr FixedText& Text(pc::ByteView text) {
    for (char byte : text) bytes_[length_++] = byte;
    return *this;
  }
  constexpr bool Full() const { return length_ == N; }
  constexpr pc::ByteView view() const { return pc::ByteView(bytes_.data(), length_); }

 private:
  std::array<char, N> bytes_{};
  std::size_t length_ = 0;
};

}  // namespace talv
