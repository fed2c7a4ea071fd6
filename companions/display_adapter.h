// Which display adapter the PC reports, as KLAMPO names it on its check screen.
#pragma once

#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

enum class DisplayAdapter { kVgaColour, kVgaMono, kEgaColour, kEgaMono, kCga, kMdaOrHercules };

// Asks the BIOS as a program does that cannot probe the hardware itself: the display
// combination first (VGA BIOSes answer it), then the EGA information, then the equipment word.
DisplayAdapter DetectDisplayAdapter(pc::Pc& pc);

pc::ByteView DisplayAdapterName(DisplayAdapter adapter);

}  // namespace talv
