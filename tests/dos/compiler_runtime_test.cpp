// The routines that g++ calls in a DOS program, built here from the same source under
// prefixed names and held against the host's own operators and C library.
#include "pc/dos/compiler_runtime.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

using U64 = std::uint64_t;
using I64 = std::int64_t;

std::vector<std::uint8_t> Bytes(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
  return bytes;
}

TEST(CompilerRuntimeTest, MemmoveHandlesOverlapInBothDirections) {
  struct Case {
    std::size_t to, from, count;
  };
  for (const Case& c : {Case{0, 3, 10}, Case{3, 0, 10}, Case{2, 2, 5}, Case{0, 1, 0}}) {
    auto ours = Bytes(16);
    auto theirs = ours;
    pc_dos_host_memmove(ours.data() + c.to, ours.data() + c.from, c.count);
    std::memmove(theirs.data() + c.to, theirs.data() + c.from, c.count);
    EXPECT_EQ(ours, theirs) << "to " << c.to << " from " << c.from << " count " << c.count;
  }
}

TEST(CompilerRuntimeTest, CopyFillAndLengthTouchExactlyTheirBytes) {
  auto source = Bytes(9);
  std::vector<std::uint8_t> target(11, 0xEE);
  EXPECT_EQ(pc_dos_host_memcpy(target.data() + 1, source.data(), 9), target.data() + 1);
  EXPECT_EQ(target, (std::vector<std::uint8_t>{0xEE, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE}));

  EXPECT_EQ(pc_dos_host_memset(target.data() + 2, 0x1A5, 3), target.data() + 2);
  EXPECT_EQ(target, (std::vector<std::uint8_t>{0xEE, 1, 0xA5, 0xA5, 0xA5, 5, 6, 7, 8, 9, 0xEE}));

  EXPECT_EQ(pc_dos_host_strlen(""), 0u);
  EXPECT_EQ(pc_dos_host_strlen("TALVGATE.EXE"), 12u);
}

TEST(CompilerRuntimeTest, MemcmpOrdersBytesAsUnsigned) {
  struct Case {
    std::array<std::uint8_t, 3> a, b;
    std::size_t count;
    int sign;
  };
  for (const Case& c : {Case{{1, 2, 3}, {1, 2, 3}, 3, 0}, Case{{1, 2, 3}, {1, 2, 4}, 3, -1},
                        Case{{0x80, 0, 0}, {0x7F, 0, 0}, 3, 1}, Case{{1, 2, 9}, {1, 2, 3}, 2, 0},
                        Case{{0xFF, 0, 0}, {0x00, 0, 0}, 1, 1}}) {
    const int got = pc_dos_host_memcmp(c.a.data(), c.b.data(), c.count);
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << int{c.a[0]} << " against " << int{c.b[0]};
  }
}

TEST(CompilerRuntimeTest, MemchrFindsTheFirstMatchWithinTheCountOnly) {
  const std::array<std::uint8_t, 6> bytes = {'A', 0x00, '.', 0xFA, '.', 'Z'};
  struct Case {
    int value;
    std::size_t count;
    std::ptrdiff_t at;  // -1: not found
  };
  // The value is taken as unsigned char: -6 is FAh, 0x12E is '.'.
  for (const Case& c : {Case{'.', 6, 2}, Case{'.', 2, -1}, Case{'.', 3, 2}, Case{0, 6, 1},
                        Case{-6, 6, 3}, Case{0x12E, 6, 2}, Case{'Z', 5, -1}, Case{'A', 0, -1}}) {
    const void* got = pc_dos_host_memchr(bytes.data(), c.value, c.count);
    const void* want = c.at < 0 ? nullptr : bytes.data() + c.at;
    EXPECT_EQ(got, want) << "value " << c.value << " count " << c.count;
  }
}

// Edge values: both halves, the top bit (a divisor above 2^63 shifts a bit out of the
// remainder), powers of two and their neighbours, and a dividend below its divisor.
std::vector<U64> EdgeValues() {
  std::vector<U64> values = {1,
                             2,
                             3,
                             7,
                             10,
                             0xFFFFFFFFull,
                             0x100000000ull,
                             0x100000001ull,
                             0x7FFFFFFFFFFFFFFFull,
                             0x8000000000000000ull,
                             0x8000000000000001ull,
                             0xFFFFFFFFFFFFFFFFull,
                             0x123456789ABCDEF0ull,
                             0xFFFFFFFF00000000ull};
  for (int bit = 1; bit < 64; bit += 7) {
    values.push_back(U64{1} << bit);
    values.push_back((U64{1} << bit) - 1);
  }
  std::mt19937_64 random(20240607);
  for (int i = 0; i < 40; ++i) values.push_back(random() >> (i % 64));
  return values;
}

TEST(CompilerRuntimeTest, UnsignedDivisionMatchesTheHost) {
  const auto values = EdgeValues();
  for (U64 n : values) {
    for (U64 d : values) {
      if (d == 0) continue;
      U64 rest = 0;
      ASSERT_EQ(pc_dos_host___udivmoddi4(n, d, &rest), n / d) << n << " / " << d;
      ASSERT_EQ(rest, n % d) << n << " % " << d;
      ASSERT_EQ(pc_dos_host___udivdi3(n, d), n / d) << n << " / " << d;
      ASSERT_EQ(pc_dos_host___umoddi3(n, d), n % d) << n << " % " << d;
    }
  }
}

TEST(CompilerRuntimeTest, SignedDivisionTruncatesTowardZero) {
  std::vector<I64> values = {std::numeric_limits<I64>::min(), std::numeric_limits<I64>::max()};
  for (U64 v : EdgeValues()) {
    values.push_back(static_cast<I64>(v));
    values.push_back(-static_cast<I64>(v & 0x7FFFFFFFFFFFFFFFull));
  }
  for (I64 n : values) {
    for (I64 d : values) {
      if (d == 0 || (n == std::numeric_limits<I64>::min() && d == -1)) continue;
      I64 rest = 0;
      ASSERT_EQ(pc_dos_host___divmoddi4(n, d, &rest), n / d) << n << " / " << d;
      ASSERT_EQ(rest, n % d) << n << " % " << d;
      ASSERT_EQ(pc_dos_host___divdi3(n, d), n / d) << n << " / " << d;
      ASSERT_EQ(pc_dos_host___moddi3(n, d), n % d) << n << " % " << d;
    }
  }
}

}  // namespace
