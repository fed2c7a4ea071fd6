// A script's UTF-8 text reaches a program as the code page 437 bytes that the same keys give.
#include "pc/term/process/utf8_to_cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace pc {
namespace {

// Feeds the text in pieces of the given size, or whole by default, to one decoder, so a character
// cut between pieces depends on what the decoder remembers. Finish comes last, since only then is
// an unfinished character known to be broken.
std::string Converted(const std::string& text, std::size_t piece = std::string::npos) {
  Utf8ToCp437 decoder;
  std::string out;
  for (std::size_t at = 0; at < text.size(); at += piece) {
    const std::string part = text.substr(at, piece);
    decoder.Feed(std::span(reinterpret_cast<const std::uint8_t*>(part.data()), part.size()), out);
    if (piece == std::string::npos) break;
  }
  decoder.Finish(out);
  return out;
}

TEST(Utf8ToCp437, TurnsCharactersIntoTheBytesTheirKeysGive) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string cp437;
  };
  // Expected strings with zero bytes are built with a length, as a plain literal would end at the
  // first zero. E2 95 could still begin a character, so it gives one zero byte. E0 81 81 would
  // decode to 41h, the letter A, but no valid character starts with E0 81, so its three bytes give
  // three zeros.
  const Case cases[] = {
      {"ASCII and line ends stay", "pw 12\r\n", "pw 12\r\n"},
      {"letters of the code page", "p\xC3\xA4ssw\xC3\xB6rd", "p\x84ssw\x94rd"},
      {"three-byte glyphs", "\xE2\x95\x94\xE2\x96\x88", "\xC9\xDB"},
      {"a character the PC lacks is a zero byte",
       "a\xE2\x82\xAC"
       "b",
       std::string("a\0b", 3)},
      {"four-byte characters too", "\xF0\x9F\x98\x80", std::string(1, '\0')},
      // What is not UTF-8 is a zero byte too, and is never taken for another character.
      {"a Latin-1 letter", "caf\xE9", std::string("caf\0", 4)},
      {"code page 437 bytes", "\x84\x94", std::string(2, '\0')},
      {"a broken character",
       "\xC3"
       "a",
       std::string("\0a", 2)},
      {"an unfinished one at the end", "ok\xE2\x95", std::string("ok\0", 3)},
      {"a character in too many bytes", "\xE0\x81\x81x", std::string("\0\0\0x", 4)},
      {"a surrogate", "\xED\xA0\x80", std::string(3, '\0')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Converted(c.utf8), c.cp437) << c.name;
    // Characters split across reads come out the same.
    EXPECT_EQ(Converted(c.utf8, 1), c.cp437) << c.name << ", byte by byte";
  }
}

// A zero byte in the output does not by itself mean bad input: the euro sign is valid UTF-8 that
// code page 437 lacks, and must not set the flag. The lone C3 at the end shows why the flag is
// read after Finish.
TEST(Utf8ToCp437, SaysWhetherTheInputWasNotUtf8) {
  for (const auto& [text, invalid] :
       {std::pair{std::string("p\xC3\xA4ss \xE2\x82\xAC\r\n"), false},
        std::pair{std::string("caf\xE9\r\n"), true}, std::pair{std::string("ok\xC3"), true}}) {
    Utf8ToCp437 decoder;
    std::string out;
    decoder.Feed(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), out);
    decoder.Finish(out);
    EXPECT_EQ(decoder.saw_invalid(), invalid) << text;
  }
}

}  // namespace
}  // namespace pc
