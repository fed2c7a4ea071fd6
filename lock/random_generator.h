// The lock screen's random generator: a 24-bit linear congruential state, re-seeded from the
// time of day before every position is drawn.
#pragma once

#include <cstdint>

namespace talv {

struct RandomGenerator {
  std::uint32_t state = 0x050000;  // the low 8 bits stay 0 until the first draw
};

// The exclusive-or of the two most significant 16-bit words of the time of day, widened to a
// double, becomes the upper 16 bits of the state; the low 8 bits stay as they are.
void Reseed(RandomGenerator& random, float time_of_day);

// The next number r, 0 <= r < 1: the new state divided by 2^24.
double NextRandom(RandomGenerator& random);

}  // namespace talv
