// Why TALVSET refuses a new password: one that the lock cannot store or that no key can type
// at its prompt would shut the owner out.
#pragma once

#include "pc/bytes.h"

namespace talv {

inline constexpr pc::ByteView kTooLongReason = "A password can have at most 76 characters.";

// The reason, as the screen line that says it; empty when the password can be taken. At the
// console every byte came from a key; a script's line may hold bytes that no key gives.
pc::ScreenLine RefusalReason(pc::ByteView password, bool console);

}  // namespace talv
