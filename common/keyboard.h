// The programs' keyboard: the BIOS keyboard buffer, emptied directly, and a key waited for
// through the runtime.
#pragma once

#include "pc/pc.h"
#include "runtime/runtime.h"

namespace talv {

// Discards every key typed so far: head and tail both to the start of the standard buffer.
void FlushKeyboard(rt::Runtime& rt);

// Reads again and again, with no pause and no time limit, until a key code arrives. The buffer
// is not emptied first, so a key already waiting is taken at once.
pc::KeyCode WaitForKey(rt::Runtime& rt);

}  // namespace talv
