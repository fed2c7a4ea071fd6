// A 32-bit IEEE real (binary32) held as its bits, with the few operations that the clock's
// arithmetic needs, each rounded to nearest with ties to even, as the host's float rounds them.
// The programs run on a 386SX or 486SX as well, which have no coprocessor, so the arithmetic is
// done in integers, 32-bit wide wherever that suffices: a 386 does those in one instruction.
// Finite values only: neither the clock nor its differences make anything else.
#pragma once

#include <bit>
#include <cstdint>

namespace talv {

class Binary32 {
 public:
  constexpr Binary32() = default;  // +0

  static constexpr Binary32 FromBits(std::uint32_t bits) {
    Binary32 value;
    value.bits_ = bits;
    return value;
  }

  // numerator / denominator with one rounding: the float division of the two when both are
  // below 2^24, where a float holds them exactly. The denominator is 1 to 2^31.
  static constexpr Binary32 Quotient(std::uint32_t numerator, std::uint32_t denominator) {
    if (numerator == 0) return {};
    std::uint32_t quotient = numerator / denominator;
    std::uint32_t rest = numerator % denominator;
    int exponent = kBias + kExtended;  // so far the quotient's last bit is worth 1
    // One more bit of the quotient a step, until it has as many as the rounding needs.
    while (quotient < kExtendedLead) {
      rest <<= 1;
      quotient <<= 1;
      if (rest >= denominator) {
        rest -= denominator;
        quotient |= 1;
      }
      --exponent;
    }
    std::uint32_t dropped = rest;
    while (quotient >= 2 * kExtendedLead) {
      dropped |= quotient & 1;
      quotient >>= 1;
      ++exponent;
    }
    return Rounded(false, exponent, quotient | (dropped != 0 ? 1 : 0));
  }

  static constexpr Binary32 FromInteger(std::uint32_t value) { return Quotient(value, 1); }

  constexpr std::uint32_t bits() const { return bits_; }

  // The bits of the binary64 of the same value: the widening to double, which is exact.
  constexpr std::uint64_t WidenedBits() const {
    const std::uint64_t sign = static_cast<std::uint64_t>(bits_ & kSign) << 32;
    int exponent = static_cast<int>(bits_ >> kFractionBits) & kMaxExponent;
    std::uint32_t fraction = bits_ & kFractionMask;
    if (exponent == 0) {
      if (fraction == 0) return sign;
      // A subnormal float is a normal double: move its leading bit up to the hidden place.
      exponent = 1;
      while ((fraction & kHidden) == 0) {
        fraction <<= 1;
        --exponent;
      }
      fraction &= kFractionMask;
    }
    constexpr int kDoubleBias = 1023;
    constexpr int kDoubleFractionBits = 52;
    const auto wide_exponent = static_cast<std::uint64_t>(exponent - kBias + kDoubleBias);
    return sign | wide_exponent << kDoubleFractionBits |
           static_cast<std::uint64_t>(fraction) << (kDoubleFractionBits - kFractionBits);
  }

  friend constexpr Binary32 operator-(Binary32 value) { return FromBits(value.bits_ ^ kSign); }

  friend constexpr Binary32 operator+(Binary32 a, Binary32 b) {
    if (a.Magnitude() < b.Magnitude()) {
      const Binary32 larger = b;
      b = a;
      a = larger;
    }
    if (b.Magnitude() == 0) {
      // -0 only for -0 + -0; x + (-x) below is +0 too.
      return a.Magnitude() == 0 ? FromBits(a.bits_ & b.bits_) : a;
    }
    int exponent = a.Exponent();
    const std::uint32_t larger = a.Significand() << kExtraBits;
    std::uint32_t smaller = b.Significand() << kExtraBits;
    const int shift = exponent - b.Exponent();
    if (shift > kExtended) {
      smaller = 1;  // all of it below the last bit that counts, and not zero
    } else if (shift > 0) {
      const bool dropped = (smaller & ((std::uint32_t{1} << shift) - 1)) != 0;
      smaller = (smaller >> shift) | (dropped ? 1 : 0);
    }
    std::uint32_t sum = 0;
    if (a.Negative() == b.Negative()) {
      sum = larger + smaller;
      if (sum >= 2 * kExtendedLead) {
        sum = (sum >> 1) | (sum & 1);
        ++exponent;
      }
    } else {
      sum = larger - smaller;
      if (sum == 0) return {};
      // Up to the leading place, as far as the exponent goes: below that it is subnormal.
      int up = std::countl_zero(sum) - (31 - kExtended);
      if (up > exponent - 1) up = exponent - 1;
      if (up > 0) {
        sum <<= up;
        exponent -= up;
      }
    }
    return Rounded(a.Negative(), exponent, sum);
  }

  friend constexpr Binary32 operator-(Binary32 a, Binary32 b) { return a + -b; }

  friend constexpr bool operator<(Binary32 a, Binary32 b) { return a.Order() < b.Order(); }
  friend constexpr bool operator>=(Binary32 a, Binary32 b) { return !(a < b); }

 private:
  static constexpr std::uint32_t kSign = 0x80000000;
  static constexpr int kFractionBits = 23;
  static constexpr std::uint32_t kHidden = std::uint32_t{1} << kFractionBits;
  static constexpr std::uint32_t kFractionMask = kHidden - 1;
  static constexpr int kMaxExponent = 0xFF;
  static constexpr int kBias = 127;
  // Three bits below the last one kept, the lowest of them also standing for every bit below
  // it: enough to round a sum, a difference or a quotient as if it were exact.
  static constexpr int kExtraBits = 3;
  static constexpr int kExtended = kFractionBits + kExtraBits;
  static constexpr std::uint32_t kExtendedLead = std::uint32_t{1} << kExtended;

  constexpr bool Negative() const { return (bits_ & kSign) != 0; }
  constexpr std::uint32_t Magnitude() const { return bits_ & ~kSign; }
  // Subnormals have the exponent 1 and no hidden bit.
  constexpr int Exponent() const {
    const int field = static_cast<int>(bits_ >> kFractionBits) & kMaxExponent;
    return field == 0 ? 1 : field;
  }
  constexpr std::uint32_t Significand() const {
    const std::uint32_t fraction = bits_ & kFractionMask;
    return (bits_ & ~kSign) >= kHidden ? fraction | kHidden : fraction;
  }
  // Ordered as the values are, with -0 and +0 alike.
  constexpr std::int32_t Order() const {
    const auto magnitude = static_cast<std::int32_t>(Magnitude());
    return Negative() ? -magnitude : magnitude;
  }

  // The value significand * 2^(exponent - bias - 26), significand below 2^27 with its extra
  // bits, rounded to nearest, ties to even. A significand below 2^26 is subnormal (exponent 1).
  static constexpr Binary32 Rounded(bool negative, int exponent, std::uint32_t significand) {
    const std::uint32_t extra = significand & ((1U << kExtraBits) - 1);
    const std::uint32_t half = 1U << (kExtraBits - 1);
    significand >>= kExtraBits;
    if (extra > half || (extra == half && (significand & 1) != 0)) ++significand;
    if (significand == 2 * kHidden) {
      significand >>= 1;
      ++exponent;
    }
    const std::uint32_t sign = negative ? kSign : 0;
    if (exponent >= kMaxExponent) {
      return FromBits(sign | std::uint32_t{kMaxExponent} << kFractionBits);  // infinity
    }
    const auto field = static_cast<std::uint32_t>(significand >= kHidden ? exponent : 0);
    return FromBits(sign | field << kFractionBits | (significand & kFractionMask));
  }

  std::uint32_t bits_ = 0;
};

}  // namespace talv
