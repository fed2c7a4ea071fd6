#include "lock/random_generator.h"

namespace talv {
namespace {

constexpr std::uint32_t kMultiplier = 0xFD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kStateMask = 0xFFFFFF;

}  // namespace

void Reseed(RandomGenerator& random, float time_of_day) {
  const auto bits = __builtin_bit_cast(std::uint64_t, static_cast<double>(time_of_day));
  const auto high = static_cast<std::uint16_t>(bits >> 48);
  const auto next = static_cast<std::uint16_t>(bits >> 32);
  const std::uint32_t upper = static_cast<std::uint16_t>(high ^ next);
  random.state = (upper << 8) | (random.state & 0xFF);
}

double NextRandom(RandomGenerator& random) {
  random.state = (random.state * kMultiplier + kIncrement) & kStateMask;
  return static_cast<double>(random.state) / 16777216.0;
}

}  // namespace talv
