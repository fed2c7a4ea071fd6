// The routines that g++ calls for our code where the 386 has no instruction: block moves,
// compares and searches, string length, 64-bit division. A DOS program links these; the host tests
// build the same source under prefixed names (the host's C library owns the plain ones).
#pragma once

#include <cstddef>
#include <cstdint>

#if __STDC_HOSTED__
#define PC_DOS_RUNTIME(name) pc_dos_host_##name
#else
#define PC_DOS_RUNTIME(name) name
#endif

extern "C" {
void* PC_DOS_RUNTIME(memcpy)(void* destination, const void* source, std::size_t count);
void* PC_DOS_RUNTIME(memmove)(void* destination, const void* source, std::size_t count);
void* PC_DOS_RUNTIME(memset)(void* destination, int value, std::size_t count);
int PC_DOS_RUNTIME(memcmp)(const void* a, const void* b, std::size_t count);
// std::string_view::find of a character calls it.
void* PC_DOS_RUNTIME(memchr)(const void* bytes, int value, std::size_t count);
std::size_t PC_DOS_RUNTIME(strlen)(const char* text);

std::uint64_t PC_DOS_RUNTIME(__udivmoddi4)(std::uint64_t n, std::uint64_t d,
                                           std::uint64_t* remainder);
std::int64_t PC_DOS_RUNTIME(__divmoddi4)(std::int64_t n, std::int64_t d, std::int64_t* remainder);
std::uint64_t PC_DOS_RUNTIME(__udivdi3)(std::uint64_t n, std::uint64_t d);
std::uint64_t PC_DOS_RUNTIME(__umoddi3)(std::uint64_t n, std::uint64_t d);
std::int64_t PC_DOS_RUNTIME(__divdi3)(std::int64_t n, std::int64_t d);
std::int64_t PC_DOS_RUNTIME(__moddi3)(std::int64_t n, std::int64_t d);
}
