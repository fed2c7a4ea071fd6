// The lock's title and maker panels with a title line of the companion program's own.
#pragma once

#include "pc/bytes.h"
#include "runtime/runtime.h"

namespace talv {

// Bright white on black like the lock's header, then the colour is left at 7 on 8 (light grey
// on black). The title line is 36 characters, for row 3 of the title panel.
void CompanionHeader(rt::Runtime& rt, pc::ByteView title_line);

}  // namespace talv
