// The runtime's error number for a program file that DOS cannot start (function 4Bh), as the
// programs that start another report it.
#pragma once

#include <cstdint>

namespace talv {

// A missing file or path is "File not found", as the program was asked for by its name.
std::uint16_t ErrorNumberOfStart(std::uint16_t dos_error);

}  // namespace talv
