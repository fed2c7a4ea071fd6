// What the lock and the login program show, as the end-to-end tests look for it on the screen.
#pragma once

namespace e2e {

inline constexpr char kLockBox[] = "This System is  LOCKED!";
inline constexpr char kPrompt[] = "Enter your password to gain system access.";
inline constexpr char kDenied[] = "Access denied!  Please recheck your password and re-enter.";
inline constexpr char kLockedOut[] = "YOUR SYSTEM IS LOCKED OUT YOU MUST REBOOT!";
inline constexpr char kPermitted[] = "ACCESS PERMITTED.";
// talvlogin's line when the account's wrong passwords brought a lock-out.
inline constexpr char kTooManyWrong[] = "too many wrong passwords: logins of ";

}  // namespace e2e
