#include "lock/random_generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace talv {
namespace {

TEST(RandomGenerator, DrawsFollowTheCongruenceFromTheStartState) {
  RandomGenerator random;
  EXPECT_EQ(random.state, 0x050000U);
  // x' = (x * FD43FDh + C39EC3h) mod 2^24, r = x' / 2^24.
  const std::vector<std::uint32_t> states = {0xB49EC3, 0x888E7A, 0x945B55};
  for (std::uint32_t expected : states) {
    const double r = NextRandom(random);
    EXPECT_EQ(random.state, expected);
    EXPECT_EQ(r, expected / 16777216.0);
  }
}

TEST(RandomGenerator, ReseedTakesTheTopWordsOfTheTimeAsADouble) {
  struct Case {
    float time;
    std::uint32_t low_bits_zero, low_bits_ab;
  };
  // The double's bytes 4-5 XOR bytes 6-7 become bits 8 to 23; bits 0 to 7 are kept.
  const std::vector<Case> cases = {
      {0.0F, 0x000000, 0x0000AB},      {0.05F, 0xA63000, 0xA630AB},
      {12345.67F, 0x5C1D00, 0x5C1DAB}, {43200.0F, 0x58E500, 0x58E5AB},
      {86399.99F, 0x570A00, 0x570AAB},
  };
  for (const Case& c : cases) {
    RandomGenerator zero{0x050000};
    Reseed(zero, c.time);
    EXPECT_EQ(zero.state, c.low_bits_zero) << c.time;
    RandomGenerator ab{0x1234AB};
    Reseed(ab, c.time);
    EXPECT_EQ(ab.state, c.low_bits_ab) << c.time;
  }
}

}  // namespace
}  // namespace talv
