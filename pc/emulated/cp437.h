// Code page 437: the PC's character set, as the text screen shows it, and the UTF-8 that a
// host terminal speaks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

// The glyph the screen shows for a byte. 01h..1Fh and 7Fh are graphic glyphs, not control
// codes; 00h shows as a space.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte a typed character stands for: ASCII (control codes included) as itself, every
// glyph of the table as its byte, and a few look-alikes (Greek beta for the sharp s, ...).
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

// UTF-8 encoding of one code point; code points that UTF-8 cannot carry become U+FFFD.
std::string Utf8(char32_t character);

}  // namespace pc
