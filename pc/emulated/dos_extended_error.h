// What function 59h tells about a DOS error code: its class, the suggested action and where it
// happened, as DOS 3 and later classify them.
#pragma once

#include <cstdint>

#include "pc/dos_types.h"

namespace pc {

DosExtendedError ClassifyDosError(std::uint16_t code);

// The extended error code behind a critical-error code (19 write-protected, 21 not ready, ...).
inline constexpr std::uint16_t ExtendedCodeOfCritical(std::uint8_t critical_code) {
  return static_cast<std::uint16_t>(19 + critical_code);
}

}  // namespace pc
