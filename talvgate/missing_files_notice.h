// The screen that the lock program shows instead of locking when its installation is
// incomplete. It always names all three needed files.
#pragma once

#include "runtime/runtime.h"

namespace talv {

// Draws the notice in the start-up colours, waits for a key and leaves the colour at 7 on 8.
void MissingFilesNotice(rt::Runtime& rt);

// The key prompt on row 24 in the current colour; returns once a key has been read.
void PressAnyKey(rt::Runtime& rt);

}  // namespace talv
