// EXITCODE N: ends with errorlevel N (0..255), read from the command line.
#include <cstdint>

#include "pc/dos/program.h"

extern "C" int pc_dos_main() {
  const std::uint8_t length = pc::dos::CommandTailLength();
  unsigned value = 0;
  for (std::uint8_t i = 0; i < length; ++i) {
    const pc::FarPtr at{pc::dos::PspSegment(), static_cast<std::uint16_t>(pc::dos::kPspTail + i)};
    const std::uint8_t c = pc::dos::PeekByte(at);
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  }
  return static_cast<int>(value & 0xFF);
}
