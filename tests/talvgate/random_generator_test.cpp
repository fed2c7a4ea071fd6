#include "talvgate/random_generator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "common/wait_seconds.h"

namespace talv {
namespace {

TEST(RandomGenerator, DrawsFollowTheCongruenceFromTheStartState) {
  RandomGenerator random;
  EXPECT_EQ(random.state, 0x050000U);
  // x' = (x * FD43FDh + C39EC3h) mod 2^24, r = x' / 2^24.
  const std::vector<std::uint32_t> states = {0xB49EC3, 0x888E7A, 0x945B55};
  for (std::uint32_t expected : states) {
    const std::uint32_t r = NextRandom(random);
    EXPECT_EQ(random.state, expected);
    EXPECT_EQ(r, expected);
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
    Reseed(zero, Binary32::FromBits(std::bit_cast<std::uint32_t>(c.time)));
    EXPECT_EQ(zero.state, c.low_bits_zero) << c.time;
    RandomGenerator ab{0x1234AB};
    Reseed(ab, Binary32::FromBits(std::bit_cast<std::uint32_t>(c.time)));
    EXPECT_EQ(ab.state, c.low_bits_ab) << c.time;
  }
}

// The seed as the double of the float time of day gives it, from every hundredth of the day.
TEST(RandomGenerator, ReseedFromEveryTimeOfDayIsTheDoublesTopWords) {
  std::uint32_t wrong = 0, first_wrong = 0;
  for (std::uint32_t hundredths = 0; hundredths < 8'640'000; ++hundredths) {
    const double time = static_cast<float>(hundredths) / 100.0F;
    const auto bits = std::bit_cast<std::uint64_t>(time);
    const auto upper = static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
    RandomGenerator random{0x1234AB};
    Reseed(random, TimeOfDay(hundredths));
    if (random.state != (upper << 8 | 0xAB) && wrong++ == 0) first_wrong = hundredths;
  }
  EXPECT_EQ(wrong, 0U) << "the first at " << first_wrong << " hundredths";
}

// The box's top row and left column as the double r = state / 2^24 gives them, for every state.
TEST(RandomGenerator, ScaledDrawsAreTheDoubleProductsFloored) {
  for (int count : {19, 37}) {
    std::uint32_t wrong = 0, first_wrong = 0;
    for (std::uint32_t state = 0; state < 0x1000000; ++state) {
      const int expected = static_cast<int>(count * (state / 16777216.0));
      if (ScaledRandom(state, count) != expected && wrong++ == 0) first_wrong = state;
    }
    EXPECT_EQ(wrong, 0U) << count << ", the first at state " << first_wrong;
  }
}

}  // namespace
}  // namespace talv
