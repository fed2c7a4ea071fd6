#include "pc/dos/compiler_runtime.h"

// Built with -fno-tree-loop-distribute-patterns: otherwise g++ turns these loops back into
// calls of themselves.

extern "C" {

// The block moves are one string instruction each: a picture's runs and rows go through them,
// and on a 386 rep stosb and rep movsb take a few clocks a byte where a loop takes a dozen.
void* PC_DOS_RUNTIME(memcpy)(void* destination, const void* source, std::size_t count) {
#if defined(__i386__) || defined(__x86_64__)
  void* to = destination;
  asm volatile("rep movsb" : "+D"(to), "+S"(source), "+c"(count) : : "memory");
#else
  auto* to = static_cast<unsigned char*>(destination);
  const auto* from = static_cast<const unsigned char*>(source);
  while (count-- != 0) *to++ = *from++;
#endif
  return destination;
}

void* PC_DOS_RUNTIME(memmove)(void* destination, const void* source, std::size_t count) {
  auto* to = static_cast<unsigned char*>(destination);
  const auto* from = static_cast<const unsigned char*>(source);
  if (to < from) {
    while (count-- != 0) *to++ = *from++;
  } else if (to > from) {
    while (count-- != 0) to[count] = from[count];
  }
  return destination;
}

void* PC_DOS_RUNTIME(memset)(void* destination, int value, std::size_t count) {
#if defined(__i386__) || defined(__x86_64__)
  void* to = destination;
  asm volatile("rep stosb" : "+D"(to), "+c"(count) : "a"(value) : "memory");
#else
  auto* to = static_cast<unsigned char*>(destination);
  while (count-- != 0) *to++ = static_cast<unsigned char>(value);
#endif
  return destination;
}

int PC_DOS_RUNTIME(memcmp)(const void* a, const void* b, std::size_t count) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (std::size_t i = 0; i < count; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

void* PC_DOS_RUNTIME(memchr)(const void* bytes, int value, std::size_t count) {
  // The C library's signature: the caller's pointer, without its const.
  auto* at = static_cast<unsigned char*>(const_cast<void*>(bytes));
  const auto wanted = static_cast<unsigned char>(value);
  for (std::size_t i = 0; i < count; ++i) {
    if (at[i] == wanted) return at + i;
  }
  return nullptr;
}

std::size_t PC_DOS_RUNTIME(strlen)(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

// Shift and subtract, one quotient bit a step; a 32-bit pair takes the 386's own divide.
std::uint64_t PC_DOS_RUNTIME(__udivmoddi4)(std::uint64_t n, std::uint64_t d,
                                           std::uint64_t* remainder) {
  if ((n >> 32) == 0 && (d >> 32) == 0) {
    const auto n32 = static_cast<std::uint32_t>(n);
    const auto d32 = static_cast<std::uint32_t>(d);
    if (remainder != nullptr) *remainder = n32 % d32;
    return n32 / d32;
  }
  std::uint64_t quotient = 0;
  std::uint64_t rest = 0;
  for (int bit = 63; bit >= 0; --bit) {
    // Before the shift rest < d; a bit shifted out of the top makes it at least d, and the
    // subtraction below wraps back to the right value.
    const bool carry = (rest >> 63) != 0;
    rest = (rest << 1) | ((n >> bit) & 1);
    quotient <<= 1;
    if (carry || rest >= d) {
      rest -= d;
      quotient |= 1;
    }
  }
  if (remainder != nullptr) *remainder = rest;
  return quotient;
}

// Truncating division: the remainder takes the dividend's sign.
std::int64_t PC_DOS_RUNTIME(__divmoddi4)(std::int64_t n, std::int64_t d, std::int64_t* remainder) {
  const bool n_negative = n < 0;
  const bool d_negative = d < 0;
  const std::uint64_t n_magnitude =
      n_negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  const std::uint64_t d_magnitude =
      d_negative ? 0 - static_cast<std::uint64_t>(d) : static_cast<std::uint64_t>(d);
  std::uint64_t rest = 0;
  std::uint64_t quotient = PC_DOS_RUNTIME(__udivmoddi4)(n_magnitude, d_magnitude, &rest);
  if (n_negative != d_negative) quotient = 0 - quotient;
  if (n_negative) rest = 0 - rest;
  if (remainder != nullptr) *remainder = static_cast<std::int64_t>(rest);
  return static_cast<std::int64_t>(quotient);
}

std::uint64_t PC_DOS_RUNTIME(__udivdi3)(std::uint64_t n, std::uint64_t d) {
  return PC_DOS_RUNTIME(__udivmoddi4)(n, d, nullptr);
}

std::uint64_t PC_DOS_RUNTIME(__umoddi3)(std::uint64_t n, std::uint64_t d) {
  std::uint64_t rest = 0;
  PC_DOS_RUNTIME(__udivmoddi4)(n, d, &rest);
  return rest;
}

std::int64_t PC_DOS_RUNTIME(__divdi3)(std::int64_t n, std::int64_t d) {
  return PC_DOS_RUNTIME(__divmoddi4)(n, d, nullptr);
}

std::int64_t PC_DOS_RUNTIME(__moddi3)(std::int64_t n, std::int64_t d) {
  std::int64_t rest = 0;
  PC_DOS_RUNTIME(__divmoddi4)(n, d, &rest);
  return rest;
}

}  // extern "C"
