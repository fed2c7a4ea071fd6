// The lock screen's random generator: a 24-bit linear congruential state, re-seeded from the
// time of day before every position is drawn.
#pragma once

#include <cstdint>

#include "common/binary32.h"

namespace talv {

struct RandomGenerator {
  std::uint32_t state = 0x050000;  // the low 8 bits stay 0 until the first draw
};

// The exclusive-or of the two most significant 16-bit words of the time of day, widened to a
// double, becomes the upper 16 bits of the state; the low 8 bits stay as they are.
void Reseed(RandomGenerator& random, Binary32 time_of_day);

// The next number r, 0 <= r < 1, as its 24 bits: r is the new state divided by 2^24.
std::uint32_t NextRandom(RandomGenerator& random);

// floor(count * r), 0 to count - 1: exact, as the product of the doubles was, for a count below
// 256.
constexpr int ScaledRandom(std::uint32_t r, int count) {
  return static_cast<int>((r * static_cast<std::uint32_t>(count)) >> 24);
}

}  // namespace talv
