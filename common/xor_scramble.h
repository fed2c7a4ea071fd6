// Cyclic exclusive-or of a text with a key; applying it twice with the same key gives the text
// back.
#pragma once

#include <cstdint>
#include <span>

namespace talv {

// The key restarts from its first byte after its last. An empty text or key changes nothing.
void XorScramble(std::span<std::uint8_t> text, std::span<const std::uint8_t> key);

}  // namespace talv
