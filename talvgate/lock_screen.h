// The first screen of a locked machine: a yellow box that says so, jumping to a new random
// place every 4 seconds until a key is pressed.
#pragma once

#include "runtime/runtime.h"
#include "talvgate/random_generator.h"

namespace talv {

// Returns once a key has been read; the key is consumed. Only one key is taken, once per
// period, and the buffer is never emptied.
void ShowLockScreen(rt::Runtime& rt, RandomGenerator& random);

}  // namespace talv
