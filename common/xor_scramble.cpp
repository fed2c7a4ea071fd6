#include "common/xor_scramble.h"

#include <cstddef>

namespace talv {

void XorScramble(std::span<std::uint8_t> text, std::span<const std::uint8_t> key) {
  if (key.empty()) return;
  std::size_t k = 0;
  for (std::uint8_t& byte : text) {
    byte = static_cast<std::uint8_t>(byte ^ key[k]);
    if (++k == key.size()) k = 0;
  }
}

}  // namespace talv
