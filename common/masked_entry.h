// The masked entry of the password prompt: the field line, the star echo and the way keys are
// taken (the buffer emptied before each key, every key but ENTER appended as its key code,
// nothing edits). TALVSET asks with the same entry, so that whatever the lock accepts is typed
// there the same way.
#pragma once

#include <cstddef>

#include "common/password_text.h"
#include "pc/bytes.h"
#include "runtime/runtime.h"

namespace talv {

// The widest echo that has a column under the centring rule: 76 stars and two blanks.
inline constexpr std::size_t kMaxEchoStars = 76;

// Row 13, blinking bright white on black: byte 10h, 74 spaces, byte 11h from column 2.
void DrawEntryField(rt::Runtime& rt);

// One entry up to ENTER, which is not part of it. Every key counts: the echo stops growing at
// 76 stars, as at the lock's prompt.
void ReadMaskedEntry(rt::Runtime& rt, PasswordText& typed);

}  // namespace talv
