// The display adapters of the PC, as KLAMPO names them on its check screen: found by the same
// probe as the title program's, which tells an MDA from a Hercules card by its status port.
#pragma once

#include <cstdint>

#include "pc/bytes.h"

namespace talv {

// "VGA colour", "EGA mono", "Hercules", ...; a second adapter beside the first after a "+",
// as in "VGA colour + MDA"; "none found" for a set without adapters.
pc::ScreenLine DisplayAdaptersName(std::uint8_t adapter_set);

}  // namespace talv
