/*
 * Checks the in-place XOR of a text with a repeating key: empty input, worked bytes for keys
 * shorter and longer than the text, and that a second pass with the same key undoes the first.
 */
#include "common/xor_scramble.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace talv {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(XorScramble, EmptyKeyOrEmptyTextChangesNothing) {
  Bytes text = {1, 2, 3};
  XorScramble(text, Bytes{});
  EXPECT_EQ(text, (Bytes{1, 2, 3}));

  Bytes empty;
  const Bytes key = {0xFF};
  XorScramble(empty, key);
  EXPECT_TRUE(empty.empty());
}

TEST(XorScramble, KeyRestartsAfterItsLastByte) {
  struct Case {
    Bytes text, key, expected;
  };
  // In the first row the single key byte meets each text byte in turn: 0x0F ^ 0xA5 = 0xAA.
  const std::vector<Case> cases = {
      {{0x00, 0x0F, 0xF0, 0xFF}, {0xA5}, {0xA5, 0xAA, 0x55, 0x5A}},
      // Three bytes against two: first, second, first again.
      {{0x10, 0x20, 0x30}, {0x01, 0x02}, {0x11, 0x22, 0x31}},
      // Results may be zero; the key may be longer than the text.
      {{0x41, 0x42}, {0x41, 0x00, 0x7F}, {0x00, 0x42}},
  };
  for (const Case& c : cases) {
    Bytes text = c.text;
    const Bytes key_before = c.key;
    XorScramble(text, c.key);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(c.key, key_before);
  }
}

TEST(XorScramble, TwiceWithTheSameKeyGivesTheTextBack) {
  Bytes text(1000);
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<std::uint8_t>(i * 7);
  const Bytes original = text;
  // 1000 = 142 * 7 + 6, so the text ends part way through the key. The zero key byte leaves the
  // text bytes it meets unchanged.
  const std::array<std::uint8_t, 7> key = {9, 0, 255, 1, 128, 3, 77};
  XorScramble(text, key);
  EXPECT_NE(text, original);
  XorScramble(text, key);
  EXPECT_EQ(text, original);
}

}  // namespace
}  // namespace talv
