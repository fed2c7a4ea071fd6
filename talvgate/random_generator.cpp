/*
 * Steps a 24-bit state whose upper 16 bits Reseed replaces from the time, while the low 8 carry
 * over from earlier draws.
 */
#include "talvgate/random_generator.h"

namespace talv {
namespace {

constexpr std::uint32_t kMultiplier = 0xFD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kStateMask = 0xFFFFFF;

}  // namespace

void Reseed(RandomGenerator& random, Binary32 time_of_day) {
  const std::uint64_t bits = time_of_day.WidenedBits();
  const auto high = static_cast<std::uint16_t>(bits >> 48);
  // For a time of 1.0 the double is 0x3FF0000000000000: high is 0x3FF0, next is 0, and a state of
  // 0x050000 becomes 0x3FF000.
  const auto next = static_cast<std::uint16_t>(bits >> 32);
  const std::uint32_t upper = static_cast<std::uint16_t>(high ^ next);
  random.state = (upper << 8) | (random.state & 0xFF);
}

std::uint32_t NextRandom(RandomGenerator& random) {
  // The product may wrap at 2^32, which does no harm: 2^24 divides 2^32, so the masked low 24 bits
  // are still exact.
  random.state = (random.state * kMultiplier + kIncrement) & kStateMask;
  return random.state;
}

}  // namespace talv
