// The runtime's wording of an error number, as its fatal error report shows it.
#pragma once

#include <cstdint>

#include "pc/bytes.h"

namespace talv {

// Every number that the file layer's tables can produce has its own text; any other number
// reads "Internal error".
pc::ByteView RuntimeErrorMessage(std::uint16_t error_number);

}  // namespace talv
