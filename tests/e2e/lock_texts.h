// What the lock and the login program show, as the end-to-end tests look for it on the screen.
#pragma once

#include "tests/support/lock_flow/lock_texts.h"

namespace e2e {

using talv::testing::lock_text::kDenied;
using talv::testing::lock_text::kLocked;
using talv::testing::lock_text::kLockedOut;
using talv::testing::lock_text::kPermitted;
using talv::testing::lock_text::kPrompt;
// talvlogin's line when the account's wrong passwords brought a lock-out.
inline constexpr char kTooManyWrong[] = "too many wrong passwords: logins of ";

}  // namespace e2e
