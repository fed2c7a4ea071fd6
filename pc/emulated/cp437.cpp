/*
 * Converts between code page 437 bytes, Unicode and UTF-8. One table serves both directions: a
 * byte indexes it directly, and a character is found by searching it, with a short list of
 * look-alikes as the last resort. Utf8 stands apart from the table and encodes whatever code point
 * it is given.
 */
#include "pc/emulated/cp437.h"

#include <array>
#include <utility>

namespace pc {
namespace {

// The byte is the index, so moving an entry changes both directions. Each row comment gives the
// byte of its first glyph: 41h is the second entry of row 40h, the letter A.
constexpr std::array<char32_t, 256> kGlyphs = {
    // 00h
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    // 10h
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 20h
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    // 30h
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 40h
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    // 50h
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    // 60h
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    // 70h
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 80h
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    // 90h
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    // A0h
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // B0h
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    // C0h
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    // D0h
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // E0h
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    // F0h
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■',
    U'\u00A0'};

// Characters a keyboard or font commonly offers in place of a glyph of the table.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 5> kLookAlikes = {{
    {U'β', 0xE1},       // the sharp s doubles as beta
    {U'\u03BC', 0xE6},  // Greek mu for the micro sign
    {U'\u2126', 0xEA},  // ohm sign
    {U'∅', 0xED},
    {U'∈', 0xEE},
}};

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) {
  return kGlyphs[byte];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t character) {
  // ASCII is settled before the search, so a space gives 20h and not 00h, whose glyph is also a
  // space.
  if (character < 0x80) return static_cast<std::uint8_t>(character);
  for (int byte = 0x01; byte < 0x100; ++byte) {
    // Bytes 20h to 7Eh show ASCII characters, which have already returned. 7Fh is searched,
    // because its glyph is the house and not a control code.
    if (byte >= 0x20 && byte < 0x7F) continue;
    if (kGlyphs[byte] == character) return static_cast<std::uint8_t>(byte);
  }
  // Tried after the table, so an exact glyph wins over a look-alike.
  for (auto [look_alike, byte] : kLookAlikes) {
    if (look_alike == character) return byte;
  }
  return std::nullopt;
}

std::string Utf8(char32_t character) {
  // Surrogates and values above 10FFFFh have no valid UTF-8 form, and replacing them first keeps
  // the branches below within four bytes.
  if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) character = 0xFFFD;
  auto unit = [](char32_t bits) { return static_cast<char>(bits); };
  std::string out;
  if (character < 0x80) {
    out += unit(character);
  } else if (character < 0x800) {
    // Two bytes carry 5 and 6 bits: U+00E9 becomes C3 A9.
    out += unit(0xC0 | (character >> 6));
    out += unit(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+2591 becomes E2 96 91.
    out += unit(0xE0 | (character >> 12));
    out += unit(0x80 | ((character >> 6) & 0x3F));
    out += unit(0x80 | (character & 0x3F));
  } else {
    // Four bytes carry 3, 6, 6 and 6 bits: U+1F600 becomes F0 9F 98 80.
    out += unit(0xF0 | (character >> 18));
    out += unit(0x80 | ((character >> 12) & 0x3F));
    out += unit(0x80 | ((character >> 6) & 0x3F));
    out += unit(0x80 | (character & 0x3F));
  }
  return out;
}

}  // namespace pc
