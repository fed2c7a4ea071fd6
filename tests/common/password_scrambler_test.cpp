/*
 * Checks how the effective key is made, how a file's length sets the chunk length, and what
 * scrambled content looks like as a result. The key starts afresh with each chunk, so the chunk
 * length decides which key byte meets which offset. The fixture scrambles zero bytes to lay that
 * key stream bare, since zero XOR a key byte is the key byte.
 */
#include "common/password_scrambler.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "key_settings.h"
#include "tests/support/scrambled.h"

namespace talv {
namespace {

TEST(PasswordScrambler, EffectiveKeyIsKeyTextXorMask) {
  const std::array<std::uint8_t, 7> mask = {0x5A, 0x3C, 0xC3, 0xA5, 0x96, 0x3E, 0x71};
  const EffectiveKey key = DeriveEffectiveKey("417093", mask);
  // '4' ^ 5A, '1' ^ 3C, '7' ^ C3, '0' ^ A5, '9' ^ 96, '3' ^ 3E: the seventh mask byte takes no
  // part.
  const std::vector<std::uint8_t> expected = {0x6E, 0x0D, 0xF4, 0x95, 0xAF, 0x0D};
  EXPECT_EQ(std::vector<std::uint8_t>(key.bytes().begin(), key.bytes().end()), expected);
}

TEST(PasswordScrambler, ChunkLengthTakesTheRemainderOfTheFileLength) {
  struct Case {
    std::uint32_t n, chunk;
  };
  // The smaller of N and 4096, less N mod 6: 100 gives 100 - 4 = 96, and 5000 gives 4096 - 2 =
  // 4094. Below six bytes that would come to zero, so N itself is the chunk.
  const std::vector<Case> cases = {
      {0, 0},       {1, 1},       {5, 5},       {6, 6},       {7, 6},
      {11, 6},      {12, 12},     {100, 96},    {4092, 4092}, {4095, 4092},
      {4096, 4092}, {4097, 4091}, {5000, 4094}, {4098, 4096}, {0x7FFFFFFF, 4095},
  };
  for (const Case& c : cases) EXPECT_EQ(ChunkLength(c.n, 6), c.chunk) << "N = " << c.n;
}

class ScrambledForm : public ::testing::Test {
 protected:
  // The scrambled form of N zero bytes is the key stream itself.
  static std::string KeyStream(std::size_t n) { return testing::Scrambled(std::string(n, '\0')); }
  std::uint8_t E(std::size_t i) const { return key_.bytes()[i]; }
  EffectiveKey key_ = DeriveEffectiveKey(kPasswordKeyText);
};

TEST_F(ScrambledForm, ShortFileIsOneChunk) {
  const std::string stream = KeyStream(5);
  ASSERT_EQ(stream.size(), 5U);
  for (std::size_t j = 0; j < 5; ++j) EXPECT_EQ(std::uint8_t(stream[j]), E(j)) << j;
}

// 4095 and 4096 bytes make chunks of 4092 = 682 * 6, so the restart falls where the key would
// repeat anyway and does not show.
TEST_F(ScrambledForm, UpTo4096BytesTheKeyRepeatsFromTheStart) {
  for (std::size_t n : {6U, 7U, 100U, 4095U, 4096U}) {
    const std::string stream = KeyStream(n);
    ASSERT_EQ(stream.size(), n);
    for (std::size_t j = 0; j < n; ++j) {
      ASSERT_EQ(std::uint8_t(stream[j]), E(j % 6)) << "N = " << n << ", offset " << j;
    }
  }
}

TEST_F(ScrambledForm, FiveThousandBytesRestartTheKeyAtOffset4094) {
  const std::string stream = KeyStream(5000);
  // 4092 = 682 * 6: offsets 4092 and 4093 still run on with E[0] and E[1].
  EXPECT_EQ(std::uint8_t(stream[4092]), E(0));
  EXPECT_EQ(std::uint8_t(stream[4093]), E(1));
  // The second chunk (906 bytes) starts again at E[0], out of phase with the first.
  for (std::size_t t = 0; t < 906; ++t) {
    // A key running on would give E[2] at offset 4094, as 4094 mod 6 is 2.
    ASSERT_EQ(std::uint8_t(stream[4094 + t]), E(t % 6)) << "offset " << 4094 + t;
  }
}

TEST_F(ScrambledForm, ScramblingTwiceGivesTheContentBack) {
  for (std::size_t n : {0U, 3U, 6U, 4096U, 5000U, 9000U}) {
    std::string content;
    for (std::size_t i = 0; i < n; ++i) content.push_back(static_cast<char>(i * 31 + 5));
    const std::string once = testing::Scrambled(content);
    // Empty content is equal to its scrambled form.
    if (n > 0) {
      EXPECT_NE(once, content);
    }
    EXPECT_EQ(testing::Scrambled(once), content) << "N = " << n;
  }
}

}  // namespace
}  // namespace talv
