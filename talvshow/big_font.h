// The big-letter font: each glyph five rows of code page 437 double-line pieces, for the codes
// 20h to 5Ah (blank, punctuation, digits, capitals) and 61h to 7Ah (small letters).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace talv {

inline constexpr std::size_t kBigGlyphRows = 5;
inline constexpr std::size_t kBigGlyphRowBytes = 5;

struct BigGlyph {
  // Row 1 first. The byte after the width columns is always a blank, and no byte is zero.
  std::array<std::array<std::uint8_t, kBigGlyphRowBytes>, kBigGlyphRows> rows;
  std::uint8_t width;  // 0 to 4; the glyph is drawn width + 1 columns wide
};
static_assert(sizeof(BigGlyph) == 26, "a glyph is 26 bytes, as the font tables hold them");

// The glyph of a character code; null for the codes that have none (below 20h, 5Bh to 60h,
// above 7Ah).
const BigGlyph* FindBigGlyph(std::uint8_t code);

}  // namespace talv
