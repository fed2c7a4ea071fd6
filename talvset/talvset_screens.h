// The screens of TALVSET, in the look of the lock's: its title and maker panels with a title
// line of our own, the blue asking screens with the lock's entry field, the notices, and the
// black confirmation screen.
#pragma once

#include "pc/bytes.h"
#include "runtime/runtime.h"

namespace talv {

// kFirstPassword asks for the new password when none is set yet.
enum class Question { kCurrentPassword, kFirstPassword, kNewPassword, kNewPasswordAgain };

// Leaves the entry field drawn, ready for the masked entry.
void DrawAskScreen(rt::Runtime& rt, Question question);

// Two lines of message; the key line (empty: none) tells what a key does.
void DrawNotice(rt::Runtime& rt, pc::ByteView first, pc::ByteView second, pc::ByteView key_line);

// kNoPassword: none was set, and an empty entry set none.
enum class Confirmation { kPasswordSet, kPasswordChanged, kPasswordRemoved, kNoPassword };

void DrawConfirmation(rt::Runtime& rt, Confirmation confirmation);
// Its two lines, for a script's standard output.
pc::ByteView ConfirmationHeadline(Confirmation confirmation);
pc::ByteView ConfirmationDetail(Confirmation confirmation);

inline constexpr pc::ByteView kContinueKeyLine = "Press any key to continue.";
inline constexpr pc::ByteView kEndKeyLine = "Press any key to end.";

}  // namespace talv
