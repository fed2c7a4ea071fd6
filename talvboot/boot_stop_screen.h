// The screen of a boot that gives no shell: what is wrong, and that the PC has to be repaired
// from a boot diskette. Then the machine halts, so that no key, held or typed, reaches anything.
#pragma once

#include "pc/bytes.h"
#include "runtime/runtime.h"

namespace talv {

// The line says what is wrong, in at most 64 characters.
[[noreturn]] void StopTheBoot(rt::Runtime& rt, pc::ByteView what_is_wrong);

}  // namespace talv
