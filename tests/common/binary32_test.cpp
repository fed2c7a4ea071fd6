// The integer binary32 held against the host's float, which rounds to nearest, ties to even.
#include "common/binary32.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <random>
#include <vector>

namespace talv {
namespace {

// Where intermediates are held in a wider format, a + b would be rounded once there and again when
// stored as float, and the twice-rounded result can differ in its last bit from the single
// rounding expected here.
static_assert(FLT_EVAL_METHOD == 0, "the reference needs float arithmetic done in float");

Binary32 Of(float value) {
  return Binary32::FromBits(std::bit_cast<std::uint32_t>(value));
}
std::uint32_t Bits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

// 32 random bits a call, the same ones every run.
class RandomBits {
 public:
  explicit RandomBits(std::uint32_t seed) : engine_(seed) {}
  // The engine's result type may be wider than 32 bits, but its values never are, so the cast
  // loses nothing.
  std::uint32_t operator()() { return static_cast<std::uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

// Pairs of finite floats whose exponents lie close enough together for their significands to
// overlap or just touch, where every path of the rounding is taken, and some far apart.
class FloatPairs {
 public:
  // b keeps its own random sign and fraction and takes only its exponent from a. The field is
  // clamped to 0..254: 0 makes b a zero or a subnormal, while 255 would make it an infinity or
  // NaN.
  std::pair<float, float> Next() {
    const std::uint32_t a = Finite(engine_());
    std::uint32_t b = engine_();
    const int exponent = static_cast<int>((a >> 23) & 0xFF) + Spread();
    const auto field = static_cast<std::uint32_t>(exponent < 0     ? 0
                                                  : exponent > 254 ? 254
                                                                   : exponent);
    b = (b & 0x807FFFFF) | field << 23;
    return {std::bit_cast<float>(a), std::bit_cast<float>(b)};
  }

 private:
  // An exponent field of all ones means infinity or NaN. Clearing bit 30 turns the field from 255
  // into 127, so 0x7F800000 becomes 0x3F800000, which is 1.0.
  static std::uint32_t Finite(std::uint32_t bits) {
    return (bits & 0x7F800000) == 0x7F800000 ? bits & 0xBFFFFFFF : bits;
  }
  // One draw in eight gives a distance of -128..127; the others give -30..30, which reaches a
  // little past the 24 bits of a significand on both sides.
  int Spread() {
    const std::uint32_t pick = engine_() % 8;
    if (pick == 0) return static_cast<int>(engine_() % 256) - 128;
    return static_cast<int>(engine_() % 61) - 30;
  }
  RandomBits engine_{20240601};
};

TEST(Binary32, SumsAndDifferencesAreTheFloatOnes) {
  FloatPairs pairs;
  int wrong_sums = 0, wrong_differences = 0;
  for (int i = 0; i < 2'000'000; ++i) {
    const auto [a, b] = pairs.Next();
    // The counter moves only on a mismatch, because && stops before it otherwise. Five reports are
    // enough to fail the test without flooding the log.
    if ((Of(a) + Of(b)).bits() != Bits(a + b) && wrong_sums++ < 5) {
      ADD_FAILURE() << std::hexfloat << a << " + " << b;
    }
    if ((Of(a) - Of(b)).bits() != Bits(a - b) && wrong_differences++ < 5) {
      ADD_FAILURE() << std::hexfloat << a << " - " << b;
    }
  }
}

TEST(Binary32, SignedZerosAndSubnormalsComeOutAsInFloat) {
  // These are the smallest subnormal, 2^-149, and the largest; their sum is exactly FLT_MIN, a
  // carry out of the fraction into the exponent field.
  const float tiny = std::bit_cast<float>(0x00000001U);
  const float below_normal = std::bit_cast<float>(0x007FFFFFU);
  struct Case {
    float a, b;
  };
  // 16777216 + 1 is a tie that stays at 16777216, while 16777218 + 1 is a tie that goes up to
  // 16777220. FLT_MAX + FLT_MAX overflows to infinity.
  const std::vector<Case> cases = {
      {0.0F, 0.0F},         {-0.0F, -0.0F},
      {-0.0F, 0.0F},        {0.0F, -0.0F},
      {1.5F, -1.5F},        {-86400.0F, 86400.0F},
      {0.0F, 3.25F},        {-0.0F, -3.25F},
      {tiny, -tiny},        {tiny, tiny},
      {below_normal, tiny}, {below_normal, below_normal},
      {FLT_MIN, -tiny},     {FLT_MAX, FLT_MAX},
      {-FLT_MAX, -FLT_MAX}, {FLT_MAX, -FLT_MAX},
      {16777216.0F, 1.0F},  {16777216.0F, 1.00001F},
      {16777218.0F, 1.0F},  {1.0F, -FLT_EPSILON / 4},
  };
  for (const Case& c : cases) {
    // Bits are compared because == on floats would accept -0 for +0.
    EXPECT_EQ((Of(c.a) + Of(c.b)).bits(), Bits(c.a + c.b)) << std::hexfloat << c.a << " + " << c.b;
    EXPECT_EQ((Of(c.a) - Of(c.b)).bits(), Bits(c.a - c.b)) << std::hexfloat << c.a << " - " << c.b;
  }
}

TEST(Binary32, ComparisonsOrderAsFloatsDo) {
  FloatPairs pairs;
  int wrong = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    const auto [a, b] = pairs.Next();
    // Both orders are tried, and a against itself, where < must be false and >= true.
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}, std::pair{a, a}}) {
      if (((Of(x) < Of(y)) != (x < y) || (Of(x) >= Of(y)) != (x >= y)) && wrong++ < 5) {
        ADD_FAILURE() << std::hexfloat << x << " against " << y;
      }
    }
  }
  // The two zeros differ in bits yet compare equal. Among negatives the larger bit pattern is the
  // smaller number, as with -1.0 and -0.0.
  EXPECT_FALSE(Of(-0.0F) < Of(0.0F));
  EXPECT_TRUE(Of(-0.0F) >= Of(0.0F));
  EXPECT_TRUE(Of(-1.0F) < Of(-0.0F));
}

TEST(Binary32, QuotientsAreTheFloatDivisionOfTwoIntegers) {
  RandomBits engine(7);
  int wrong = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    // Numerators and denominators of every size below 2^24, where a float holds them exactly.
    const std::uint32_t n = engine() >> (8 + engine() % 24);
    // Setting the lowest bit keeps the denominator from being zero. The shift of 8..31 leaves at
    // most 24 bits.
    const std::uint32_t d = (engine() >> (8 + engine() % 24)) | 1;
    const float expected = static_cast<float>(n) / static_cast<float>(d);
    if (Binary32::Quotient(n, d).bits() != Bits(expected) && wrong++ < 5) {
      ADD_FAILURE() << n << " / " << d;
    }
  }
  EXPECT_EQ(Binary32::Quotient(0, 100).bits(), 0U);
  EXPECT_EQ(Binary32::Quotient(1, 16777215).bits(), Bits(1.0F / 16777215.0F));
  EXPECT_EQ(Binary32::Quotient(16777215, 1).bits(), Bits(16777215.0F));
}

TEST(Binary32, IntegersRoundAsTheirFloatConversion) {
  // From 2^24 on, every other integer is halfway between two floats: ties go to even.
  const std::vector<std::uint32_t> values = {
      0,        1,        4,        86400,      16777215,   16777216,   16777217,
      16777218, 16777219, 33554435, 0x7FFFFFBF, 0xFFFFFF7F, 0xFFFFFF80, 0xFFFFFFFF};
  // 16777217 goes down to 16777216, but 16777219 goes up to 16777220. Near 2^32 floats are 256
  // apart: 0xFFFFFF7F falls to 0xFFFFFF00, while the tie 0xFFFFFF80 carries up to 2^32.
  for (std::uint32_t value : values) {
    EXPECT_EQ(Binary32::FromInteger(value).bits(), Bits(static_cast<float>(value))) << value;
  }
  RandomBits engine(11);
  int wrong = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    const std::uint32_t value = engine() >> (engine() % 32);
    if (Binary32::FromInteger(value).bits() != Bits(static_cast<float>(value)) && wrong++ < 5) {
      ADD_FAILURE() << value;
    }
  }
}

TEST(Binary32, WideningGivesTheDoubleOfTheFloat) {
  int wrong = 0;
  auto check = [&](std::uint32_t bits) {
    const auto expected =
        std::bit_cast<std::uint64_t>(static_cast<double>(std::bit_cast<float>(bits)));
    if (Binary32::FromBits(bits).WidenedBits() != expected && wrong++ < 5) {
      ADD_FAILURE() << std::hex << bits;
    }
  };
  // Every subnormal, whose leading bit has to move up, and normals of every exponent.
  for (std::uint32_t fraction = 0; fraction < 0x800000; ++fraction) check(fraction);
  RandomBits engine(3);
  for (int i = 0; i < 1'000'000; ++i) {
    const std::uint32_t bits = engine();
    if ((bits & 0x7F800000) != 0x7F800000) check(bits);
  }
  // The loop over fractions leaves the sign bit clear, so negative zero and the smallest negative
  // subnormal are checked by hand.
  check(0x80000000);
  check(0x80000001);
}

}  // namespace
}  // namespace talv
