/*
 * Checks the code page 437 mapping in both directions and the UTF-8 encoder that turns its glyphs
 * into text. Fixed landmarks pin the forward table, and a sweep over the bytes then shows that its
 * glyphs do not repeat and lead back to their bytes. The reverse also takes typed control codes,
 * and gives nullopt for characters that the page lacks.
 */
#include "pc/emulated/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace pc {
namespace {

TEST(Cp437, LandmarkGlyphs) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
    const char* utf8;
  };
  const Case cases[] = {
      {0x00, U' ', " "}, {0x01, U'☺', "☺"}, {0x10, U'►', "►"}, {0x11, U'◄', "◄"},
      {0x41, U'A', "A"}, {0x7F, U'⌂', "⌂"}, {0x80, U'Ç', "Ç"}, {0xB3, U'│', "│"},
      {0xC9, U'╔', "╔"}, {0xCD, U'═', "═"}, {0xDB, U'█', "█"}, {0xE1, U'ß', "ß"},
      {0xFA, U'·', "·"}, {0xF9, U'∙', "∙"}, {0xFE, U'■', "■"}, {0xFF, U'\u00A0', "\xC2\xA0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "byte " << std::hex << int{c.byte});
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph);
    EXPECT_EQ(Utf8(Cp437ToUnicode(c.byte)), c.utf8);
  }
}

TEST(Cp437, EveryByteRoundTripsAndGlyphsAreDistinct) {
  std::set<char32_t> glyphs;
  // The sweep starts at 1 because 00h and 20h both give a space, which would count as a repeat.
  for (int byte = 1; byte < 256; ++byte) {
    char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(glyphs.insert(glyph).second) << "byte " << byte << " repeats a glyph";
    EXPECT_EQ(UnicodeToCp437(glyph), byte) << "byte " << byte;
  }
  // 00h is drawn as a space, which types as the space itself.
  EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(0x00)), 0x20);
}

TEST(Cp437, TypedCharacters) {
  EXPECT_EQ(UnicodeToCp437(U'\r'), 0x0D);  // control codes stay themselves when typed
  // E1h draws as ß, so β is a second character that leads to the same byte.
  EXPECT_EQ(UnicodeToCp437(U'β'), 0xE1);
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'ő'), std::nullopt);
}

TEST(Cp437, Utf8Lengths) {
  EXPECT_EQ(Utf8(U'\x7F'), "\x7F");
  EXPECT_EQ(Utf8(U'\u07FF'), "\xDF\xBF");
  EXPECT_EQ(Utf8(U'\u0800'), "\xE0\xA0\x80");
  EXPECT_EQ(Utf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
  // The last character: the only one here with bits in the lead byte of four.
  EXPECT_EQ(Utf8(U'\U0010FFFF'), "\xF4\x8F\xBF\xBF");
  // A surrogate and a value above 10FFFFh are no characters, so both become U+FFFD, the
  // replacement character.
  EXPECT_EQ(Utf8(char32_t{0xD800}), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8(char32_t{0x110000}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace pc
